/*
 * Checks where rectangles end up on screen for given anchors, pivots, offsets and sizes, and how
 * the canvas scale follows the screen size. Tests set the layout values, let the canvas update
 * through ForceUpdateCanvases or a frame, and then compare screen rectangles in pixels, counted
 * from the bottom-left corner. With the fixture's 1080x1920 screen the scale is 1 and the canvas
 * centre is at (540, 960), which the expected numbers build on. The scaler tests at the end need
 * no canvas and call ScaleFor directly.
 */
#include "UiTestUtil.h"

#include "engine/ui/CanvasScaler.h"

using namespace engine;
using namespace engine::ui;

namespace {

class RectTransformTest : public tw::test::UiFixture {
protected:
    // Compares the corner and the size separately, so a failure tells whether placement or sizing
    // went wrong. The tolerance of a thousandth absorbs float rounding.
    static void ExpectRect(const Rect& r, float x, float y, float w, float h) {
        EXPECT_NEAR(r.x, x, 1e-3f);
        EXPECT_NEAR(r.y, y, 1e-3f);
        EXPECT_NEAR(r.width, w, 1e-3f);
        EXPECT_NEAR(r.height, h, 1e-3f);
    }
};

TEST_F(RectTransformTest, CanvasCoversTheScreenInReferenceUnits) {
    ExpectRect(canvasObject->GetComponent<RectTransform>()->ScreenRect(), 0, 0, 1080, 1920);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

struct AnchorCase {
    vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // The parent is centred on the canvas, so its corner is (540 - 200, 960 - 100).
    Rect expectedScreen;  // in a 400x200 parent whose bottom-left is at screen (340, 860)
};

class AnchorTable : public RectTransformTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTable, PlacesAgainstTheParent) {
    const AnchorCase& c = GetParam();
    RectTransform* parent = MakeRect("Parent", nullptr, {0, 0}, {400, 200});
    RectTransform* child = MakeRect("Child", &parent->transform(), {0, 0}, {0, 0});
    // The setters run after the child has its parent, and the offset and size are set last. They
    // are read relative to the anchors, so the same numbers mean another rectangle once the
    // anchors differ.
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetAnchoredPosition(c.anchoredPosition);
    child->SetSizeDelta(c.sizeDelta);
    Canvas::ForceUpdateCanvases();
    const Rect r = child->ScreenRect();
    ExpectRect(r, c.expectedScreen.x, c.expectedScreen.y, c.expectedScreen.width, c.expectedScreen.height);
}

// In the third case the anchor is the parent's top-right corner (740, 1060). The offset of -5 puts
// the pivot at (735, 1055), and as the pivot is the child's own top-right corner, taking off
// 100x50 gives (635, 1005). In the stretched case sizeDelta is added to the parent's size: 400 -
// 20 by 200 - 20 gives 380x180.
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTable,
    ::testing::Values(
        // centre, fixed size
        AnchorCase{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        // bottom-left corner, pivot bottom-left, offset
        AnchorCase{{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {350, 880, 100, 50}},
        // top-right corner, pivot top-right
        AnchorCase{{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {635, 1005, 100, 50}},
        // full stretch with 10 inset on every side
        AnchorCase{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {350, 870, 380, 180}},
        // stretch across the top band
        AnchorCase{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {340, 1020, 400, 40}}));

TEST_F(RectTransformTest, StretchAnchorsFollowTheParentWhenItResizes) {
    RectTransform* parent = MakeRect("Parent", nullptr, {0, 0}, {400, 200});
    RectTransform* fill = MakeRect("Fill", &parent->transform(), {0, 0}, {-20, -20});
    fill->SetAnchors({0, 0}, {1, 1});
    RectTransform* pinned = MakeRect("Pinned", &parent->transform(), {0, 0}, {50, 50});
    pinned->SetAnchors({1, 0}, {1, 0});
    pinned->SetPivot({1, 0});
    // The children are not touched after this. Fill must become 600 - 20 by 300 - 20, and Pinned
    // must keep its size and move with the parent's bottom-right corner, which is now at (840,
    // 810).
    parent->SetSizeDelta({600, 300});
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(fill->rect().width, 580, 1e-3f);
    EXPECT_NEAR(fill->rect().height, 280, 1e-3f);
    ExpectRect(pinned->ScreenRect(), 540 + 300 - 50, 960 - 150, 50, 50);
}

TEST_F(RectTransformTest, ScreenResizeKeepsTheReferenceWidthWhenMatchingWidth) {
    RectTransform* band = MakeRect("Band", nullptr, {0, 0}, {0, 100});
    band->SetAnchors({0, 0}, {1, 0});
    band->SetPivot({0.5f, 0});
    // Half the reference width gives a scale of 540 / 1080 = 0.5, and the canvas height becomes
    // 1200 / 0.5 = 2400 units. The band is still 1080x100 in units, which is 540x50 in pixels.
    tw::test::ScreenSizeScope small(540, 1200);
    eng.Frames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_NEAR(canvas->size().x, 1080, 1e-3f);
    EXPECT_NEAR(canvas->size().y, 2400, 1e-3f);
    ExpectRect(band->ScreenRect(), 0, 0, 540, 50);
}

TEST_F(RectTransformTest, WorldPositionIsInScreenPixelsAndMovesAreKept) {
    RectTransform* r = MakeRect("Box", nullptr, {100, 200}, {50, 50});
    EXPECT_NEAR(r->transform().position().x, 640, 1e-3f);
    EXPECT_NEAR(r->transform().position().y, 1160, 1e-3f);
    // A move of the transform (a tween, say) becomes the anchored position.
    r->transform().SetPosition({700, 1000, 0});
    // The anchored position is read after a frame has run. From the centre (540, 960), the new
    // position (700, 1000) is an offset of (160, 40).
    eng.Frames(1);
    EXPECT_NEAR(r->anchoredPosition().x, 160, 1e-3f);
    EXPECT_NEAR(r->anchoredPosition().y, 40, 1e-3f);
    EXPECT_NEAR(r->ScreenRect().center().x, 700, 1e-3f);
}

TEST_F(RectTransformTest, BuiltWhileInactiveKeepsItsSettingsWhenShown) {
    RectTransform* panel = MakeRect("Panel", nullptr, {0, 0}, {400, 400});
    panel->SetPivot({0, 1});
    // Item is created and set up entirely under an inactive parent. Activation must not reset
    // those values, and its width then comes from the stretch: 400 - 10 = 390.
    panel->gameObject().SetActive(false);
    RectTransform* item = MakeRect("Item", &panel->transform(), {0, 0}, {0, 0});
    item->SetAnchors({0, 0}, {1, 0});
    item->SetAnchoredPosition({5, 30});
    item->SetSizeDelta({-10, 60});
    panel->gameObject().SetActive(true);
    eng.Frames(1);
    EXPECT_EQ(item->anchoredPosition(), vec2(5, 30));
    EXPECT_NEAR(item->rect().width, 390, 1e-3f);
}

TEST_F(RectTransformTest, AnObjectPlacedBeforeItsRectTransformKeepsItsPlace) {
    GameObject* go = GameObject::Create("Late", &canvasObject->transform());
    go->transform().SetLocalPosition({-100, 250, 0});
    // Adding the component to an already placed object must take the local position over as the
    // anchored position at once, before any frame runs, rather than reset it to zero.
    auto* rt = go->AddComponent<RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), vec2(-100, 250));
    eng.Frames(1);
    EXPECT_NEAR(rt->ScreenRect().center().x, 440, 1e-3f);
    EXPECT_NEAR(rt->ScreenRect().center().y, 1210, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointToLocalUndoesScale) {
    RectTransform* r = MakeRect("Box", nullptr, {0, 0}, {100, 100});
    r->transform().SetLocalScale({2, 2, 1});
    vec2 local;
    // The point is 40 right of and 60 below the centre in pixels. Dividing by the scale of 2 gives
    // (20, -30) in the rectangle's own units.
    ASSERT_TRUE(r->ScreenPointToLocal(ScreenAt({40, -60}), local));
    EXPECT_NEAR(local.x, 20, 1e-3f);
    EXPECT_NEAR(local.y, -30, 1e-3f);
    // A scale of zero has no inverse, so no local point exists and the call has to report failure
    // instead of dividing by zero.
    r->transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(r->ScreenPointToLocal(ScreenAt({40, -60}), local));
}

TEST_F(RectTransformTest, BadValuesAreIgnored) {
    RectTransform* r = MakeRect("Box", nullptr, {10, 10}, {100, 100});
    // One bad component rejects the whole vector: the 0 beside NAN and the 5 beside INFINITY are
    // not taken over either.
    r->SetAnchoredPosition({NAN, 0});
    r->SetSizeDelta({INFINITY, 5});
    EXPECT_EQ(r->anchoredPosition(), vec2(10, 10));
    EXPECT_EQ(r->sizeDelta(), vec2(100, 100));
}

struct ScaleCase {
    ivec2 screen;
    float match;
    float expected;
};

class CanvasScalerTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerTable, ScalesWithTheScreen) {
    CanvasScaler s;
    s.matchWidthOrHeight = GetParam().match;
    EXPECT_NEAR(s.ScaleFor(GetParam().screen), GetParam().expected, 1e-4f);
}

// With match 0 the width decides and with match 1 the height does: 2400 / 1920 = 1.25. For 540x960
// both ratios are 0.5, so the match value makes no difference. An empty screen gives 1, which
// keeps a zero scale out of later divisions.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerTable,
    ::testing::Values(ScaleCase{{1080, 1920}, 0.0f, 1.0f}, ScaleCase{{540, 960}, 0.5f, 0.5f},
                      ScaleCase{{1080, 2400}, 0.0f, 1.0f}, ScaleCase{{1080, 2400}, 1.0f, 1.25f},
                      // halfway in log space: sqrt(1 * 1.25)
                      ScaleCase{{1080, 2400}, 0.5f, 1.118034f}, ScaleCase{{0, 0}, 0.0f, 1.0f}));

TEST(CanvasScalerTest, ConstantPixelSizeUsesItsFactor) {
    CanvasScaler s;
    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.scaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(s.ScaleFor({100, 100}), 2.0f);
    // A factor of zero would shrink the canvas to nothing, so ScaleFor falls back to 1.
    s.scaleFactor = 0.0f;
    EXPECT_FLOAT_EQ(s.ScaleFor({100, 100}), 1.0f);
}

}  // namespace
