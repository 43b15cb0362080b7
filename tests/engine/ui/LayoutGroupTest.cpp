/*
 * Checks where horizontal, vertical and grid layout groups place their children. Every test adds a
 * layout component to the same 500x300 group, creates children under it and compares their boxes,
 * measured from the group's top-left corner with y pointing down. Reading a box forces the layout
 * first, so the tests need no frames and can change a setting between two reads.
 */
#include "UiTestUtil.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 500x300 group centred on the screen: its top-left corner is at screen (290, 1110).
class LayoutGroupTest : public tw::test::UiFixture {
protected:
    void SetUp() override { group = MakeRect("Group", nullptr, {0, 0}, {500, 300}); }
    // The children start at the same spot, so any spread between them comes from the layout group.
    // Names run C0, C1 and so on, and show up in failure messages.
    std::vector<RectTransform*> Children(int n, vec2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) {
            std::string name = "C";
            name += std::to_string(i);
            out.push_back(MakeRect(name, &group->transform(), {0, 0}, size));
        }
        return out;
    }
    // Child rectangle relative to the group's top-left corner, y down: {x, y, w, h}.
    static vec4 FromTopLeft(RectTransform* r) {
        Canvas::ForceUpdateCanvases();
        const Rect s = r->ScreenRect();
        // Screen rectangles have y pointing up, so the distance from the top is 1110 minus the
        // upper edge. A child whose left edge is at 300 and upper edge at 1090 gives x = 10 and y
        // = 20.
        return {s.x - 290.0f, 1110.0f - s.yMax(), s.width, s.height};
    }
    static void ExpectBox(RectTransform* r, vec4 expected) {
        const vec4 got = FromTopLeft(r);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], expected[i], 1e-3f) << r->gameObject().name() << " component " << i;
    }
    RectTransform* group = nullptr;
};

TEST_F(LayoutGroupTest, HorizontalRowWithPaddingAndSpacing) {
    auto* h = group->gameObject().AddComponent<HorizontalLayoutGroup>();
    // The first two values are the horizontal sides and the last two the vertical ones, as the
    // expected x = 10 and y = 20 show. Each next child starts 100 + 5 further on: 10, 115, 220.
    h->padding = {10, 10, 20, 20};
    h->spacing = 5;
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = false;
    auto c = Children(3, {100, 50});
    ExpectBox(c[0], {10, 20, 100, 50});
    ExpectBox(c[1], {115, 20, 100, 50});
    ExpectBox(c[2], {220, 20, 100, 50});
}

TEST_F(LayoutGroupTest, AlignmentMovesTheRowAndTheCrossAxis) {
    auto* h = group->gameObject().AddComponent<HorizontalLayoutGroup>();
    h->childForceExpandWidth = false;
    h->childAlignment = TextAnchor::MiddleCenter;
    auto c = Children(2, {100, 50});
    // The row is 200 wide, which leaves 300 over, and half of that puts the first child at 150.
    // Across the row it is (300 - 50) / 2 = 125.
    ExpectBox(c[0], {150, 125, 100, 50});
    ExpectBox(c[1], {250, 125, 100, 50});
    h->childAlignment = TextAnchor::LowerRight;
    // At the lower right the last child ends at the group's corner: 500 - 100 = 400 and 300 - 50 =
    // 250.
    ExpectBox(c[1], {400, 250, 100, 50});
}

TEST_F(LayoutGroupTest, ControlledSizesShareTheRow) {
    auto* h = group->gameObject().AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = true;
    h->childControlHeight = true;
    h->spacing = 20;
    auto c = Children(3, {10, 10});
    // (500 - 2 * 20) / 3 each, full height.
    const float w = 460.0f / 3.0f;
    ExpectBox(c[0], {0, 0, w, 300});
    // Two steps of 153.33 + 20 put the third child at 346.67. The 10x10 the children were made
    // with plays no part once the group controls both sizes.
    ExpectBox(c[2], {2 * (w + 20), 0, w, 300});
}

TEST_F(LayoutGroupTest, InactiveChildrenTakeNoRoom) {
    auto* v = group->gameObject().AddComponent<VerticalLayoutGroup>();
    v->childForceExpandHeight = false;
    v->spacing = 10;
    auto c = Children(3, {80, 40});
    c[1]->gameObject().SetActive(false);
    ExpectBox(c[0], {0, 0, 80, 40});
    // C2 follows C0 directly at 40 + 10 = 50. The hidden child costs neither its height nor a
    // second spacing.
    ExpectBox(c[2], {0, 50, 80, 40});
}

TEST_F(LayoutGroupTest, VerticalColumnOfPreferredSizesShrinksToFit) {
    auto* v = group->gameObject().AddComponent<VerticalLayoutGroup>();
    v->childControlHeight = true;
    v->childForceExpandHeight = false;
    auto c = Children(2, {80, 40});
    for (auto* r : c)
        r->gameObject().AddComponent<Image>()->SetSprite(
            Sprite::Create(std::make_shared<render::Texture2D>(10, 200)));
    // Two sprites 200 high in a 300 high group: both shrink to 150.
    ExpectBox(c[0], {0, 0, 80, 150});
    ExpectBox(c[1], {0, 150, 80, 150});
}

struct GridCase {
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    vec2 thirdChild;  // top-left of child 2, relative to the group's top-left
};

class GridTable : public LayoutGroupTest, public ::testing::WithParamInterface<GridCase> {};

// The children are made 1x1, so the checks on width and height prove that the grid sets the cell
// size. Child 2 is looked at because it is on the first row or the second, depending on the column
// count.
TEST_P(GridTable, PlacesCellsRowByRow) {
    auto* g = group->gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 10};
    g->constraint = GetParam().constraint;
    g->constraintCount = GetParam().count;
    g->startCorner = GetParam().corner;
    auto c = Children(5, {1, 1});
    const vec4 box = FromTopLeft(c[2]);
    EXPECT_NEAR(box.x, GetParam().thirdChild.x, 1e-3f);
    EXPECT_NEAR(box.y, GetParam().thirdChild.y, 1e-3f);
    EXPECT_NEAR(box.z, 100, 1e-3f);
    EXPECT_NEAR(box.w, 80, 1e-3f);
}

// Steps are 110 across and 90 down. With two columns child 2 opens the second row, at (0, 90), and
// from the right it moves to x = 110. From the lower left, five children in two columns make three
// rows, and the second from the bottom is the middle one, again 90. With three columns there are
// two rows and child 2 ends the bottom one, at (220, 90).
INSTANTIATE_TEST_SUITE_P(
    Grids, GridTable,
    ::testing::Values(
        // As many columns as fit: 500 holds four 110-wide steps.
        GridCase{GridLayoutGroup::Constraint::Flexible, 0, GridLayoutGroup::Corner::UpperLeft, {220, 0}},
        GridCase{
            GridLayoutGroup::Constraint::FixedColumnCount, 2, GridLayoutGroup::Corner::UpperLeft, {0, 90}},
        GridCase{
            GridLayoutGroup::Constraint::FixedColumnCount, 2, GridLayoutGroup::Corner::UpperRight, {110, 90}},
        GridCase{
            GridLayoutGroup::Constraint::FixedColumnCount, 2, GridLayoutGroup::Corner::LowerLeft, {0, 90}},
        GridCase{GridLayoutGroup::Constraint::FixedColumnCount,
                 3,
                 GridLayoutGroup::Corner::LowerLeft,
                 {220, 90}}));

TEST_F(LayoutGroupTest, GridReportsItsShape) {
    auto* g = group->gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 10};
    // The result is columns, then rows. Nine children in four columns need three rows, the last
    // one holding a single child.
    EXPECT_EQ(g->GridSize(*group, 9), ivec2(4, 3));
    g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    g->constraintCount = 2;
    // With the rows fixed at two the columns are rounded up: 9 / 2 gives 5.
    EXPECT_EQ(g->GridSize(*group, 9), ivec2(5, 2));
    // No children means no columns and no rows, even though the constraint still asks for two
    // rows.
    EXPECT_EQ(g->GridSize(*group, 0), ivec2(0, 0));
}

}  // namespace
