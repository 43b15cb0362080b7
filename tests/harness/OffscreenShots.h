#pragma once
// The offscreen GL host and picture writing shared by the screenshot suites.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include "engine/core/Engine.h"
#include "engine/platform/AppHost.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace tw::test {

// The size of every picture the suites take.
inline constexpr int kShotWidth = 540, kShotHeight = 960;

// A 540x960 offscreen host, or none (with the reason in error) where no GL context opens.
std::unique_ptr<engine::platform::AppHost> OpenOffscreenHost(std::string& error);

// The engine's current picture written as <folder>/<name>; the folder is $envVar or the
// test temporary folder. The written path is printed.
engine::render::Image WriteScreenshot(engine::Engine& engine, const char* envVar, const std::string& name);

// When a screenshot suite's host draws: every frame of the test, or only for its pictures
// (the game plays headless in between, which is faster in software GL).
enum class OffscreenDrawing { EveryFrame, PicturesOnly };

// A screenshot suite over `Base`, a fixture whose SetUp makes the test's engine `t`: one
// offscreen host for the whole suite (its tests are skipped where no GL context opens),
// drawing the test's engine at 540x960; the screen size is put back after the test.
// Pictures go to $shotsVar (default: the test temporary folder).
template <class Base>
class OffscreenSuite : public Base {
public:
    static void SetUpTestSuite() { host_ = OpenOffscreenHost(hostError_); }
    static void TearDownTestSuite() { host_.reset(); }

protected:
    explicit OffscreenSuite(const char* shotsVar, OffscreenDrawing drawing = OffscreenDrawing::EveryFrame)
        : shotsVar_(shotsVar), drawing_(drawing) {}

    void SetUp() override {
        if (!host_) GTEST_SKIP() << "no offscreen OpenGL context: " << hostError_;
        Base::SetUp();
        if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
        engine::Screen::SetSize(kShotWidth, kShotHeight);
        if (drawing_ == OffscreenDrawing::EveryFrame) AttachHost();
    }
    void TearDown() override {
        if (!host_) return;  // nothing was set up
        DetachHost();
        engine::Screen::SetSize(screenW_, screenH_);
        Base::TearDown();
    }

    // The host draws the test's engine from the next frame on, or stops drawing it.
    void AttachHost() {
        if (attached_) return;
        host_->Attach(this->t->engine());
        attached_ = true;
    }
    void DetachHost() {
        if (!attached_) return;
        host_->Detach();
        attached_ = false;
    }

    // One more frame drawn (two from a headless game: the host takes over, then draws), then
    // the picture written as `name`. The host goes on drawing after it.
    engine::render::Image Shot(const std::string& name) {
        if (drawing_ == OffscreenDrawing::PicturesOnly) {
            AttachHost();
            this->t->Frames(1);
        }
        this->t->Frames(1);
        return WriteScreenshot(this->t->engine(), shotsVar_, name);
    }
    // Where a UI element's middle lands in a picture (rows counted from the top).
    static engine::ivec2 PixelOf(const engine::GameObject& go) {
        const engine::vec2 c = go.GetComponent<engine::ui::RectTransform>()->ScreenRect().center();
        return {static_cast<int>(c.x), kShotHeight - 1 - static_cast<int>(c.y)};
    }

    static inline std::unique_ptr<engine::platform::AppHost> host_;
    static inline std::string hostError_;

private:
    const char* shotsVar_;
    OffscreenDrawing drawing_;
    bool attached_ = false;
    int screenW_ = engine::Screen::width(), screenH_ = engine::Screen::height();
};

}  // namespace tw::test
