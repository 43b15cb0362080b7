// Tray rows per day and stage (the stage's layout, the default rows' remaining keys, the
// shown keys only, then balanced) and the accessory slots open per stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/FlexibleHolderSettings.h"
#include "game/state/LevelsSettings.h"

using namespace tw;

namespace {

using Keys = std::vector<ContentKey>;
using K = ContentKey;

// The tests here build holder and level settings in memory and compare whole vectors, so order
// counts as much as content. The table-driven test isolates balancing by giving default rows only
// and showing every key. The next test adds stage layouts, doubled keys and hidden keys, so
// merging and filtering happen before the balance. The last one covers accessory slots, where a
// stage's entry takes slots away from a default list.
struct BalanceCase {
    const char* name;
    Keys front, back;
    Keys wantFront, wantBack;
};

class TrayBalanceTest : public ::testing::TestWithParam<BalanceCase> {};

// A default layout only: the rows come out balanced, keys keeping their order.
TEST_P(TrayBalanceTest, RowsAreBalanced) {
    const BalanceCase& c = GetParam();
    FlexibleHolderSettings f;
    // Only the defaults are filled, so day 3 stage 1 has no layout of its own and the numbers
    // passed below do not affect the rows.
    f.paintingSprayTrayDefault.frontContentOrder = c.front;
    f.paintingSprayTrayDefault.backContentOrder = c.back;
    // Showing the keys of both rows means the filter drops nothing, and any difference from the
    // input comes from balancing.
    Keys shown = c.front;
    shown.insert(shown.end(), c.back.begin(), c.back.end());
    const auto rows = f.GetSortedPaintingSprayHolder(3, 1, shown);
    EXPECT_EQ(rows.frontContentOrder, c.wantFront);
    EXPECT_EQ(rows.backContentOrder, c.wantBack);
}

// A front longer by one stays (F2B1), but a back longer by one gives a key up (F1B2), so an odd
// total leaves the extra key in front there. F4B1 ends as 2 and 3, because two keys move. Keys
// leaving the front come from its end; in F1B4 the back gives up Pink and White, the two behind
// its first key, and keeps Yellow and Brown.
INSTANTIATE_TEST_SUITE_P(
    Trays, TrayBalanceTest,
    ::testing::Values(
        BalanceCase{"F5B1", {K::Color_Red, K::Color_Pink, K::Color_White, K::Color_Brown, K::Color_Peach}, {K::Color_Yellow},
                    {K::Color_Red, K::Color_Pink, K::Color_White}, {K::Color_Yellow, K::Color_Brown, K::Color_Peach}},
        BalanceCase{"F4B1", {K::Color_Red, K::Color_Pink, K::Color_White, K::Color_Brown}, {K::Color_Yellow},
                    {K::Color_Red, K::Color_Pink}, {K::Color_Yellow, K::Color_White, K::Color_Brown}},
        BalanceCase{"F1B4", {K::Color_Red}, {K::Color_Yellow, K::Color_Pink, K::Color_White, K::Color_Brown},
                    {K::Color_Red, K::Color_Pink, K::Color_White}, {K::Color_Yellow, K::Color_Brown}},
        BalanceCase{"F2B1Unchanged", {K::Color_Red, K::Color_Pink}, {K::Color_Yellow}, {K::Color_Red, K::Color_Pink},
                    {K::Color_Yellow}},
        BalanceCase{"F1B2", {K::Color_Red}, {K::Color_Yellow, K::Color_Pink}, {K::Color_Red, K::Color_Pink}, {K::Color_Yellow}},
        BalanceCase{"Empty", {}, {}, {}, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TrayRowsTest, StageLayoutLeadsAndDefaultRowsFillInShownKeysOnly) {
    FlexibleHolderSettings f;
    f.paintingCanTrayDefault.frontContentOrder = {K::PaintingCan_Red, K::PaintingCan_Red, K::PaintingCan_Blue_Light};
    f.paintingCanTrayDefault.backContentOrder = {K::PaintingCan_Pink, K::PaintingCan_Yellow, K::PaintingCan_White};
    // Day 2 stage 1 puts the new pink can in front, though the default has it in the back.
    f.paintingCanTrays = {{2, 0, {K::PaintingCan_Brown}, {}}, {2, 1, {K::PaintingCan_Pink}, {}}};
    const Keys shown{K::PaintingCan_Red, K::PaintingCan_Blue_Light, K::PaintingCan_Pink, K::PaintingCan_Yellow};

    // Before balancing the front is Pink, Red, Blue_Light and the back only Yellow, since Pink is
    // already placed and White is hidden. At 3 against 1 the last front key moves behind Yellow,
    // giving 2 and 2.
    const auto day = f.GetSortedPaintingCanHolder(2, 1, shown);
    EXPECT_EQ(day.frontContentOrder, (Keys{K::PaintingCan_Pink, K::PaintingCan_Red}));
    EXPECT_EQ(day.backContentOrder, (Keys{K::PaintingCan_Yellow, K::PaintingCan_Blue_Light}))
        << "the doubled default key is taken once; the white can is not shown; the front's spare goes back";

    const auto none = f.GetSortedPaintingCanHolder(5, 0, shown);  // no layout: the default rows alone
    EXPECT_EQ(none.frontContentOrder, (Keys{K::PaintingCan_Red, K::PaintingCan_Blue_Light}));
    EXPECT_EQ(none.backContentOrder, (Keys{K::PaintingCan_Pink, K::PaintingCan_Yellow}));
    // Only the can trays were filled, so asking for spray rows with the same shown keys must give
    // an empty front.
    EXPECT_TRUE(f.GetSortedPaintingSprayHolder(2, 1, shown).frontContentOrder.empty()) << "spray rows are their own";
}

TEST(AccessorySlotsTest, ExclusionsRemoveOneEqualSlotEach) {
    using L = AccesoirLocation;
    LevelsSettings l;
    l.defaultAvailableAccesoirs = {L::TopHead, L::Eyes, L::Eyes, L::Mouth, L::Body};
    // Mouth survives in the first check, which shows that only the first entry for day 0 stage 0
    // is applied. That entry removes one of the two Eyes and the single Body, and the remaining
    // slots keep their order.
    l.gameLevels = {{0, 0, {L::Eyes, L::Body}}, {0, 0, {L::Mouth}}, {1, 2, {L::Glasses}}};
    EXPECT_EQ(l.GetAvailableAccesoirLocations(0, 0), (std::vector<L>{L::TopHead, L::Eyes, L::Mouth}))
        << "a doubled default Eyes loses one; the second entry for the stage is not used";
    EXPECT_EQ(l.GetAvailableAccesoirLocations(1, 2), l.defaultAvailableAccesoirs) << "excluding a closed slot changes nothing";
    // A stage with no entry gets the full default list, doubled Eyes included.
    EXPECT_EQ(l.GetAvailableAccesoirLocations(4, 0), l.defaultAvailableAccesoirs);
}

}  // namespace
