// The order and rows of the sticker and accessory trays.
#include <gtest/gtest.h>

#include <map>

#include "game/workshop/FlexibleAccessoriesHolder.h"
#include "game/workshop/FlexibleStickersHolder.h"

namespace tw::test {
namespace {

using K = ContentKey;
using L = AccesoirLocation;

// A small catalogue of accessories: three eyes (one the reward box), two mouths, a hat.
FlexibleAccessoriesHolder::LocationOf Catalogue() {
    // The slot comes from this map and not from the key's name: Accesoir_Hat_9 counts as eyes and
    // Accesoir_Body_7 as a mouth. A sorter that went by names would fail.
    static const std::map<K, L> slots = {
        {K::Accesoir_RewardBox, L::Eyes}, {K::Accesoir_Glasses_2, L::Eyes}, {K::Accesoir_Hat_9, L::Eyes},
        {K::Accesoir_Body_7, L::Mouth},   {K::Accesoir_Hat_12, L::Mouth},   {K::Accesoir_Hat_2, L::TopHead},
    };
    // An empty result stands for a key without a model. The map is static, so the returned
    // function can outlive this call.
    return [](K k) -> std::optional<L> {
        auto it = slots.find(k);
        return it == slots.end() ? std::nullopt : std::optional<L>(it->second);
    };
}

// Entries fill the tray two to a column, which explains the padding: a group of odd size gets one
// spacer, and a divider is two borders, one for each row.
TEST(FlexibleAccessoriesHolderTest, GroupsOpenSlotsWithSpacersBordersAndPlates) {
    const K sp = K::Spacer, b = K::Border;
    struct Case {
        const char* name;
        std::vector<K> keys;
        std::vector<L> open;
        std::vector<K> tray;
        std::vector<int> plates;
    };
    // In the third case one eye plus a spacer fills a column, two borders fill the next and the
    // hat plus a spacer the last. An empty key list is a case of its own: it gives five plates
    // with four dividers between them, 4 x 2 = 8 borders, although no slot is open. Keys without
    // an open slot give nothing.
    const Case cases[] = {
        {"eyes and mouths open",
         {K::Accesoir_Glasses_2, K::Accesoir_Body_7, K::Accesoir_Hat_9, K::Accesoir_Hat_12, K::Accesoir_RewardBox},
         {L::Eyes, L::Mouth},
         {K::Accesoir_Glasses_2, K::Accesoir_Hat_9, K::Accesoir_RewardBox, sp, b, b, K::Accesoir_Body_7,
          K::Accesoir_Hat_12},
         {1, 2}},
        {"reward box stays last among the eyes",
         {K::Accesoir_RewardBox, K::Accesoir_Glasses_2, K::Accesoir_Hat_9},
         {L::Eyes},
         {K::Accesoir_Glasses_2, K::Accesoir_Hat_9, K::Accesoir_RewardBox, sp},
         {1}},
        {"top of the head open keeps the last divider", {K::Accesoir_Hat_2, K::Accesoir_Hat_9}, {L::Eyes, L::TopHead},
         {K::Accesoir_Hat_9, sp, b, b, K::Accesoir_Hat_2, sp},
         {1, 5}},
        {"no slot open", {K::Accesoir_Hat_2, K::Accesoir_Hat_9}, {}, {}, {}},
        {"no keys", {}, {}, {b, b, b, b, b, b, b, b}, {1, 2, 3, 4, 5}},
        {"a key without model is skipped", {K::Accesoir_Hat_9, K::Accesoir_Hat_16}, {L::Eyes}, {K::Accesoir_Hat_9, sp},
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sorted = FlexibleAccessoriesHolder::SortContentKey(c.keys, c.open, Catalogue());
        EXPECT_EQ(sorted.keys, c.tray);
        EXPECT_EQ(sorted.additionalImagesIndex, c.plates);
    }
    const auto eyesAndMouths = FlexibleAccessoriesHolder::SortContentKey(
        {K::Accesoir_Glasses_2, K::Accesoir_Body_7, K::Accesoir_Hat_9, K::Accesoir_Hat_12, K::Accesoir_RewardBox},
        {L::Eyes, L::Mouth}, Catalogue());
    // Eight entries in two rows make four columns.
    EXPECT_FLOAT_EQ(eyesAndMouths.Columns(), 4.0f);
}

TEST(FlexibleStickersHolderTest, FreeThenOffersThenOwnedThenPricedInAlternatingRows) {
    const std::vector<K> owned = {K::Sticker_20};
    // The order is priced, video offer, owned, mission reward. Sticker_20 is both priced and
    // owned, and owned must win; the last test is left empty, which Sort has to accept.
    FlexibleStickersHolder::Ownership own{
        [](K k) { return k == K::Sticker_20 || k == K::Sticker_1; },  // priced
        [](K k) { return k == K::Sticker_25; },                         // video offer
        [owned](K k) { return std::find(owned.begin(), owned.end(), k) != owned.end(); },
        {},  // no mission rewards
    };
    // 2 and 3 are free and keep their given order, 25 is the offer, 20 is owned, and 1 is priced
    // and not owned.
    const std::vector<K> sorted =
        FlexibleStickersHolder::Sort({K::Sticker_1, K::Sticker_20, K::Sticker_25, K::Sticker_2, K::Sticker_3}, own);
    EXPECT_EQ(sorted, (std::vector<K>{K::Sticker_2, K::Sticker_3, K::Sticker_25, K::Sticker_20, K::Sticker_1}));

    // Places are dealt in turn, beginning with the bottom row: entries 0, 2 and 4 go below, 1 and
    // 3 above. No filter is passed, so each key counts as having a model.
    const auto rows = FlexibleStickersHolder::Place(sorted, nullptr);
    EXPECT_EQ(rows.bottom, (std::vector<K>{K::Sticker_2, K::Sticker_25, K::Sticker_1}));
    EXPECT_EQ(rows.top, (std::vector<K>{K::Sticker_3, K::Sticker_20}));
    EXPECT_EQ(rows.columns, 3);
    // A sticker without a model does not advance the rows; the tray still counts it.
    const auto skipped = FlexibleStickersHolder::Place(sorted, [](K k) { return k != K::Sticker_3; });
    EXPECT_EQ(skipped.bottom, (std::vector<K>{K::Sticker_2, K::Sticker_20}));
    EXPECT_EQ(skipped.top, (std::vector<K>{K::Sticker_25, K::Sticker_1}));
    EXPECT_EQ(skipped.columns, 3);
}

// A mission's reward not won yet is locked on the tray: it must not take the first places
// (the sticker hint's hand points there), even ahead of the priced ones.
TEST(FlexibleStickersHolderTest, AMissionRewardNotYetWonWaitsAtTheFarEnd) {
    const auto reward = [](K k) { return k == K::Sticker_30 || k == K::Sticker_31; };
    const auto priced = [](K k) { return k == K::Sticker_20; };
    const auto video = [](K k) { return k == K::Sticker_25; };
    struct Case {
        const char* name;
        std::vector<K> owned, keys, tray;
    };
    // In the first case 3 is free, 25 an offer, 2 owned and 20 priced; 30 and 31 are rewards not
    // won and follow in their given order. In the second, 30 has been won, so it stands with 2
    // among the owned while 31 still waits at the end.
    const Case cases[] = {
        {"LockedRewardsAfterEverythingElse", {K::Sticker_2},
         {K::Sticker_30, K::Sticker_20, K::Sticker_31, K::Sticker_25, K::Sticker_2, K::Sticker_3},
         {K::Sticker_3, K::Sticker_25, K::Sticker_2, K::Sticker_20, K::Sticker_30, K::Sticker_31}},
        {"AWonRewardSitsWithTheOwned", {K::Sticker_30, K::Sticker_2},
         {K::Sticker_31, K::Sticker_30, K::Sticker_3, K::Sticker_2},
         {K::Sticker_3, K::Sticker_30, K::Sticker_2, K::Sticker_31}},
        {"OnlyLockedRewardsKeepTheirOrder", {}, {K::Sticker_31, K::Sticker_30}, {K::Sticker_31, K::Sticker_30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto owned = c.owned;
        // The owned test carries its own copy of the list, and the reward test is filled in this
        // time.
        const FlexibleStickersHolder::Ownership own{
            priced, video, [owned](K k) { return std::find(owned.begin(), owned.end(), k) != owned.end(); }, reward};
        EXPECT_EQ(FlexibleStickersHolder::Sort(c.keys, own), c.tray);
    }
}

}  // namespace
}  // namespace tw::test
