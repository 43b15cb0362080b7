/*
 * Checks the geometry that UI images produce by reading the canvas draw list directly. Tests set
 * up an image, call Draw, and compare vertex positions, colours, clip data or the total triangle
 * area. The screen centre is at (540, 960), so an image at (0, 0) measuring 200x100 starts at
 * (440, 910). The last test goes through the renderer instead, with a backend that records what it
 * is asked to draw.
 */
#include "UiTestUtil.h"

#include "engine/render/NullBackend.h"
#include "engine/render/RenderService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Area of the draw list's triangles (screen pixels).
float Area(const render::DrawList2D& l) {
    float a = 0.0f;
    // Writing the bound as i + 2 < size keeps an empty list out of the loop, where size - 2 would
    // wrap round to a huge unsigned number.
    for (size_t i = 0; i + 2 < l.indices.size(); i += 3) {
        const vec2 p0 = l.vertices[l.indices[i]].position, p1 = l.vertices[l.indices[i + 1]].position,
                   p2 = l.vertices[l.indices[i + 2]].position;
        // Half the cross product of two edges is the triangle's area, and fabs makes the winding
        // irrelevant. A 200x100 quad gives two triangles of 10000 each, 20000 in all. Overlapping
        // triangles would be counted twice.
        a += std::fabs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
    }
    return a;
}

class ImageTest : public tw::test::UiFixture {
protected:
    // Pending layout and graphic changes have to be brought up to date before the list is filled,
    // since no frame runs here. Each call returns a fresh list, so a test can change an image and
    // draw again.
    render::DrawList2D Draw() {
        Canvas::ForceUpdateCanvases();
        render::DrawList2D list;
        canvas->FillDrawList(list);
        return list;
    }
};

TEST_F(ImageTest, PlainImageIsOneColouredQuad) {
    Image* img = MakeImage("Panel", nullptr, {0, 0}, {200, 100});
    img->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    const auto list = Draw();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.vertices[0].position, vec2(440, 910));
    EXPECT_EQ(list.vertices[2].position, vec2(640, 1010));
    // 0.5 * 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(list.vertices[0].color, Color32(255, 128, 0, 255));
    EXPECT_EQ(list.commands[0].texture, ProceduralSprites::White()->texture);  // the atlas's white picture
}

struct FillCase {
    Image::FillMethod method;
    // The meaning depends on the method: a side for Horizontal and Vertical, a starting edge for
    // Radial360.
    int origin;
    float amount;
    float expectedArea;  // of a 200x100 image
};

class FillTable : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTable, FillsThatShareOfTheRectangle) {
    Image* img = MakeImage("Bar", nullptr, {0, 0}, {200, 100});
    img->type = Image::Type::Filled;
    img->fillMethod = GetParam().method;
    img->fillOrigin = GetParam().origin;
    img->SetFillAmount(GetParam().amount);
    // Area is enough to compare because each method covers the share in a different shape. The
    // tolerance is one square pixel.
    EXPECT_NEAR(Area(Draw()), GetParam().expectedArea, 1.0f);
}

// The full image is 20000, so each area is the amount times that: 0.1 from the bottom gives 2000.
// A quarter turn from the bottom centre sweeps a 100x50 quarter of the rectangle, 5000. The last
// row asks for 7 and gets the full area, so amounts above 1 are held at 1, and an amount of 0
// draws no area.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTable,
    ::testing::Values(FillCase{Image::FillMethod::Horizontal, Image::Left, 0.5f, 10000},
                      FillCase{Image::FillMethod::Horizontal, Image::Right, 0.25f, 5000},
                      FillCase{Image::FillMethod::Vertical, Image::Bottom, 0.1f, 2000},
                      FillCase{Image::FillMethod::Radial360, Image::RadialBottom, 0.25f, 5000},
                      FillCase{Image::FillMethod::Radial360, Image::RadialTop, 0.5f, 10000},
                      FillCase{Image::FillMethod::Radial360, Image::RadialLeft, 1.0f, 20000},
                      FillCase{Image::FillMethod::Radial360, Image::RadialRight, 0.0f, 0},
                      FillCase{Image::FillMethod::Horizontal, Image::Left, 7.0f, 20000}));

TEST_F(ImageTest, HorizontalFillFromTheLeftCropsTheTextureToo) {
    Image* img = MakeImage("Bar", nullptr, {0, 0}, {200, 100});
    const SpritePtr circle = ProceduralSprites::Circle(64);
    img->SetSprite(circle);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->SetFillAmount(0.5f);
    const auto list = Draw();
    ASSERT_EQ(list.vertices.size(), 4u);
    // Vertex 1 is on the right edge, which moves from 640 to 540 at half fill. The texture
    // coordinate has to stop at pixel 32 of 64 as well, or the whole circle would be squeezed into
    // half the width.
    EXPECT_FLOAT_EQ(list.vertices[1].position.x, 540.0f);
    EXPECT_FLOAT_EQ(list.vertices[1].uv.x, circle->UvAt({32.0f, 0.0f}).x);  // half of the sprite's own pixels
}

TEST_F(ImageTest, SlicedButtonKeepsItsCornersWhenStretched) {
    Image* img = MakeImage("Button", nullptr, {0, 0}, {600, 200});
    img->SetSprite(ProceduralSprites::RoundedRect(40, 12));
    img->type = Image::Type::Sliced;
    const auto list = Draw();
    // Three columns by three rows make nine pieces of four vertices each, because slices share no
    // vertices.
    ASSERT_EQ(list.vertices.size(), 9u * 4u);
    // The bottom-left corner piece is the sprite's border size: 40 wide, 52 high.
    EXPECT_EQ(list.vertices[0].position, vec2(240, 860));
    // The piece starts at (540 - 300, 960 - 100) = (240, 860) and adds 40 and 52. The 52 is the
    // radius of 40 plus the base of 12, unchanged by the stretch.
    EXPECT_EQ(list.vertices[2].position, vec2(280, 912));
    EXPECT_NEAR(Area(list), 600.0f * 200.0f, 1.0f);
}

TEST_F(ImageTest, FilledSlicedSpriteRevealsItsSlicesPartWay) {
    Image* img = MakeImage("Bar", nullptr, {0, 0}, {600, 100});
    img->SetSprite(ProceduralSprites::RoundedRect(40));
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->SetFillAmount(0.5f);
    const auto list = Draw();
    // Left and middle columns (six slices), the middle one cut at the fill.
    ASSERT_EQ(list.vertices.size(), 6u * 4u);
    float maxX = 0.0f;
    for (const auto& v : list.vertices) maxX = std::max(maxX, v.position.x);
    EXPECT_FLOAT_EQ(maxX, 540.0f);
    EXPECT_EQ(list.vertices[0].position, vec2(240, 910));  // the rounded corner keeps its size
    EXPECT_EQ(list.vertices[2].position, vec2(280, 950));
    EXPECT_NEAR(Area(list), 300.0f * 100.0f, 1.0f);
}

TEST_F(ImageTest, RoundedButtonSpriteIsDarkerAlongItsBottomEdge) {
    SpritePtr s = ProceduralSprites::RoundedRect(20, 8, 0.6f);
    const render::Texture2D& t = *s->texture;
    // Pixels of the sprite, wherever it sits in its texture.
    const int x0 = static_cast<int>(s->rect.x), y0 = static_cast<int>(s->rect.y);
    const int w = static_cast<int>(s->rect.width), h = static_cast<int>(s->rect.height);
    auto at = [&](int x, int y) { return t.GetPixel(x0 + x, y0 + y); };
    // The middle column stays clear of the rounded corners, so the readings along it show the
    // shading alone.
    const int cx = w / 2;
    EXPECT_EQ(at(cx, h / 2), Color32(255, 255, 255, 255));
    // Row 3 lies within the 8 pixel base, whose shade of 0.6 gives 0.6 * 255 = 153. Row 0 is the
    // bottom of the sprite.
    EXPECT_NEAR(at(cx, 3).r, 153, 2);  // the base band
    EXPECT_EQ(at(cx, 3).a, 255);
    EXPECT_EQ(at(0, 0).a, 0);                                   // rounded corner
    EXPECT_EQ(s, ProceduralSprites::RoundedRect(20, 8, 0.6f));  // cached
}

TEST_F(ImageTest, NativeSizeAndPreservedAspect) {
    Image* img = MakeImage("Icon", nullptr, {0, 0}, {10, 10});
    img->SetSprite(Sprite::Create(std::make_shared<render::Texture2D>(64, 32)));
    img->SetNativeSize();
    EXPECT_EQ(img->GetComponent<RectTransform>()->size(), vec2(64, 32));
    img->GetComponent<RectTransform>()->SetSizeDelta({200, 200});
    // The 64x32 sprite is twice as wide as high, so inside the 200x200 rect it is fitted to
    // 200x100.
    img->preserveAspect = true;
    const auto list = Draw();
    EXPECT_NEAR(Area(list), 200.0f * 100.0f, 1.0f);
}

TEST_F(ImageTest, CanvasGroupAlphaMultipliesAndFullyTransparentIsSkipped) {
    RectTransform* panel = MakeRect("Panel", nullptr, {0, 0}, {100, 100});
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    RectTransform* inner = MakeRect("Inner", &panel->transform(), {0, 0}, {100, 100});
    inner->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* img = MakeImage("Leaf", &inner->transform(), {0, 0}, {50, 50});
    img->SetAlpha(0.8f);
    auto list = Draw();
    ASSERT_EQ(list.vertices.size(), 4u);
    // The product is 0.2, and 0.2 * 255 is 51. Both groups count, not just the nearest one.
    EXPECT_EQ(list.vertices[0].color.a, 51);  // 0.5 * 0.5 * 0.8
    group->SetAlpha(0.0f);
    // At alpha 0 the image leaves no vertices behind, not even invisible ones.
    EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(ImageTest, SiblingOrderIsDrawOrder) {
    Image* a = MakeImage("A", nullptr, {0, 0}, {10, 10});
    Image* b = MakeImage("B", nullptr, {0, 0}, {10, 10});
    a->SetColor(Color::red());
    b->SetColor(Color::blue());
    // Vertex 0 belongs to whatever is drawn first, at the back. Once A becomes the last sibling,
    // B's blue takes that place.
    EXPECT_EQ(Draw().vertices[0].color, Color32(255, 0, 0, 255));
    a->transform().SetAsLastSibling();
    EXPECT_EQ(Draw().vertices[0].color, Color32(0, 0, 255, 255));
}

TEST_F(ImageTest, MaskedChildrenCarryTheClipRectangleAndHiddenOnesAreCulled) {
    RectTransform* viewport = MakeRect("Viewport", nullptr, {0, 0}, {200, 200});
    viewport->gameObject().AddComponent<RectMask2D>();
    // The viewport reaches from -100 to 100. Visible spans y 0 to 100 and fits, while Outside
    // spans 450 to 550 and shares nothing with it, so only one quad remains.
    MakeImage("Visible", &viewport->transform(), {0, 50}, {100, 100});
    MakeImage("Outside", &viewport->transform(), {0, 500}, {100, 100});
    const auto list = Draw();
    ASSERT_EQ(list.vertices.size(), 4u);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(list.commands[0].clip);
    // The clip rectangle is in screen pixels: 540 - 100 = 440.
    EXPECT_EQ(list.commands[0].clipRect.x, 440);
    EXPECT_EQ(list.commands[0].clipRect.width, 200);
}

// Keeps the first vertex colour of every 2D list the renderer draws.
struct Recording2D : render::NullBackend {
    std::vector<Color32>* firstColors;
    explicit Recording2D(std::vector<Color32>* out) : firstColors(out) {}
    void Draw2D(const render::DrawList2D& list, ivec2) override {
        // An empty list is recorded as transparent black, so a list that was sent without content
        // still shows up in the result.
        firstColors->push_back(list.vertices.empty() ? Color32(0, 0, 0, 0) : list.vertices[0].color);
    }
};

TEST_F(ImageTest, CanvasesReachTheRendererInSortingOrder) {
    std::vector<Color32> drawn;
    auto& render = eng->Service<render::RenderService>();
    render.SetBackend(std::make_unique<Recording2D>(&drawn));
    // The canvas with the higher order is created and filled first, so a pass cannot come from the
    // order of creation.
    GameObject* top = Canvas::Create("Top", 5);
    MakeImage("TopImage", &top->transform(), {0, 0}, {10, 10})->SetColor(Color::green());
    MakeImage("BaseImage", nullptr, {0, 0}, {10, 10})->SetColor(Color::red());
    // Another overlay between the two canvases.
    render.AddOverlayProvider(3, [](render::DrawList2D& l, ivec2) {
        const vec2 p[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Only the colour is recorded, so the size and place of this quad do not matter.
        l.AddQuad(p, p, Color32(0, 0, 255, 255));
    });
    eng.Frames(1);
    EXPECT_EQ(drawn, (std::vector<Color32>{{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 255, 0, 255}}));
    drawn.clear();
    top->SetActive(false);
    eng.Frames(1);
    // The hidden canvas sends no list at all. An empty one would have appeared as a third,
    // transparent entry.
    EXPECT_EQ(drawn, (std::vector<Color32>{{255, 0, 0, 255}, {0, 0, 255, 255}}));
}

}  // namespace
