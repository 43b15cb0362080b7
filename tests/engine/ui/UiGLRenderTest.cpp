// Offscreen GL: a canvas drawn by the real backend, checked by pixel colours (skipped when
// there is no OpenGL context).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/AppHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiGLRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        host_ = std::make_unique<platform::AppHost>();
        platform::HostConfig cfg;
        cfg.mode = platform::Mode::Offscreen;
        cfg.width = 540;
        cfg.height = 960;
        if (!host_->Init(cfg, error_)) host_.reset();
    }
    static void TearDownTestSuite() { host_.reset(); }
    void SetUp() override {
        if (!host_) GTEST_SKIP() << "no offscreen OpenGL context: " << error_;
        Screen::SetSize(540, 960);
        host_->Attach(t.engine());
        auto* cam = t.Create("Camera")->AddComponent<render::Camera>();
        cam->SetBackgroundColor(Color(0.2f, 0.6f, 0.3f, 1.0f));
    }
    void TearDown() override {
        if (host_) host_->Detach();
        Screen::SetSize(w_, h_);
    }
    render::Image Frame() {
        t.Frames(1);
        render::Image img = t->Service<render::RenderService>().Screenshot();
        if (const char* out = std::getenv("TW_UI_SCREENSHOT")) render::WritePng(img, out);
        return img;
    }
    RectTransform* Rect(GameObject* go) { return go->GetComponent<RectTransform>(); }

    int w_ = Screen::width(), h_ = Screen::height();
    tw::test::TestEngine t;
    static inline std::unique_ptr<platform::AppHost> host_;
    static inline std::string error_;
};

TEST_F(UiGLRenderTest, RoundedButtonWithOutlinedLabel) {
    GameObject* canvas = Canvas::Create("Canvas");  // 1080x1920 reference at half scale
    GameObject* button = RectTransform::CreateUIObject("Button", &canvas->transform());
    Rect(button)->SetSizeDelta({600, 200});
    Rect(button)->SetAnchoredPosition({0, -300});
    auto* face = button->AddComponent<Image>();
    face->SetSprite(ProceduralSprites::RoundedRect(48, 16));
    face->type = Image::Type::Sliced;
    face->SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    GameObject* label = RectTransform::CreateUIObject("Label", &canvas->transform());
    Rect(label)->SetSizeDelta({1000, 400});
    Rect(label)->SetAnchoredPosition({0, 300});
    auto* text = label->AddComponent<Text>();
    text->SetText("T");
    text->SetFontSize(300);
    text->alignment = TextAnchor::MiddleCenter;
    text->outlineWidth = 8;
    text->outlineColor = Color(0.1f, 0.0f, 0.3f, 1.0f);

    const render::Image img = Frame();
    ASSERT_EQ(img.width, 540);
    // Button: 300x100 pixels centred 150 below the screen centre: rows 580..680 from the top.
    const Color32 faceColor = img.GetPixel(270, 610);
    EXPECT_NEAR(faceColor.r, 255, 3);
    EXPECT_NEAR(faceColor.g, 128, 3);
    EXPECT_NEAR(faceColor.b, 0, 3);
    // Its darker base shows along the bottom edge.
    const Color32 edge = img.GetPixel(270, 676);
    EXPECT_LT(edge.r, 215);
    EXPECT_GT(edge.r, 120);
    // Rounded corner: the very corner shows the camera's clear colour.
    EXPECT_LT(img.GetPixel(121, 581).r, 100);

    // The "T" above the button: its bar is at the top, so a row near the top of the letter has
    // far more white than a row near the bottom, where only the stem is.
    int top = -1, bottom = -1;
    for (int y = 0; y < 960 && top < 0; ++y)
        for (int x = 0; x < 540; ++x)
            if (img.GetPixel(x, y).r > 240 && img.GetPixel(x, y).g > 240) {
                top = y;
                break;
            }
    for (int y = 959; y >= 0 && bottom < 0; --y)
        for (int x = 0; x < 540; ++x)
            if (img.GetPixel(x, y).r > 240 && img.GetPixel(x, y).g > 240 && img.GetPixel(x, y).b > 240) {
                bottom = y;
                break;
            }
    ASSERT_GE(top, 0);
    ASSERT_GT(bottom, top + 40);
    auto whiteIn = [&](int y) {
        int n = 0;
        for (int x = 0; x < 540; ++x) n += img.GetPixel(x, y).r > 240 && img.GetPixel(x, y).b > 240;
        return n;
    };
    EXPECT_GT(whiteIn(top + 5), 3 * whiteIn(bottom - 5));
    // The outline: dark pixels right above the bar.
    bool dark = false;
    for (int x = 0; x < 540; ++x) {
        const Color32 c = img.GetPixel(x, top - 2);
        dark = dark || (c.r < 60 && c.b > 40 && c.g < 40);
    }
    EXPECT_TRUE(dark);
}

}  // namespace
