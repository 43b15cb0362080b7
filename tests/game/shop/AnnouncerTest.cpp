/*
 * Boots the shop with a saved list of content keys and examines the announcer that presents them.
 * The list has to be saved before Boot, and each test then waits for isWaitingForInput before it
 * looks at the tiles. tapThroughAnnouncer is turned off so that the tests do the tapping
 * themselves. Between them they cover tile layout, the closing tap, name lengths and hiding the
 * tiles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shop/AnnouncerController.h"
#include "game/state/ContentKeysData.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIHubLinks.h"
#include "tests/game/shop/ShopFixture.h"

namespace tw {
namespace {

class AnnouncerTest : public test::ShopFixture {
protected:
    // The first `count` keys that have a display entry, in the asset's order.
    static std::vector<ContentKey> KeysWithEntries(int count) {
        const auto* data = engine::Assets::TryLoad<ContentKeysData>(ContentKeysData::ResourcePath);
        std::vector<ContentKey> keys;
        // A missing asset gives an empty list. The index isn't checked against the number of
        // entries, so count must stay within the asset; the largest used here is 8.
        for (int i = 0; data && i < count; ++i) keys.push_back(data->data[i].contentKey);
        return keys;
    }
};

// After a finished level the shop opens with the announcer: tiles by count, a tap before it is
// ready does nothing, the tap afterwards clears the saved list and the shop carries on.
TEST_F(AnnouncerTest, TilesByCountThenOneTapClearsTheList) {
    using Constraint = engine::ui::GridLayoutGroup::Constraint;
    struct Case {
        int keys;  // keys with a display entry (0: one key that has none)
        size_t tiles;
        float scale;
        Constraint constraint;
        engine::vec2 spacing;
        // True when the last tile is expected to sit at the centre offset, as with 3 or 5 keys,
        // where it is left without a partner. A single tile doesn't use the offset.
        bool lastCentred;
    };
    // The rows cover each change of layout. Two keys are constrained by rows at scale 0.6, while
    // three or more are constrained by columns at 0.5. Eight keys still give six tiles, so the
    // last row tests the upper limit.
    const Case cases[] = {
        {0, 0, 0.0f, Constraint::Flexible, {0, 0}, false},
        {1, 1, 1.0f, Constraint::Flexible, {50, 50}, false},
        {2, 2, 0.6f, Constraint::FixedRowCount, {50, 210}, false},
        {3, 3, 0.5f, Constraint::FixedColumnCount, {50, 50}, true},
        {5, 5, 0.5f, Constraint::FixedColumnCount, {50, 50}, true},
        {6, 6, 0.5f, Constraint::FixedColumnCount, {50, 50}, false},
        {8, 6, 0.5f, Constraint::FixedColumnCount, {50, 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys << " keys");
        // googletest calls SetUp once per test, not once per row, so each row tears down the
        // running shop and builds a new one. Without this, a row would start with the state left
        // by the one before.
        TearDown();
        SetUp();
        tapThroughAnnouncer = false;
        SaveAfterLevels(1, 1);
        // The zero row saves a key without a display entry instead of an empty list. The list is
        // then still filled when the early tap is checked, and emptying it later proves that the
        // second tap worked.
        PlayerStorage::SetAnnouncerContentKeys(c.keys == 0 ? std::vector<ContentKey>{ContentKey::None}
                                                           : KeysWithEntries(c.keys));
        Boot();
        AnnouncerController* announcer = AnnouncerController::Instance();
        ASSERT_NE(announcer, nullptr);
        // Fading in: an early tap is ignored.
        t->Seconds(0.3);
        t->Pointer().TapNamed("Announcer");
        t->PlayInput();
        ASSERT_TRUE(RunUntil([&] { return announcer->isWaitingForInput; }, 5.0));
        EXPECT_FALSE(PlayerStorage::AnnouncerContentKeys().empty()) << "the early tap did nothing";
        // No customer yet: the shop is held back until the announcer is dismissed.
        EXPECT_EQ(CurrentCustomer(), nullptr);
        EXPECT_EQ(announcer->contentNameText->text(), "Unlocked!");
        ASSERT_EQ(announcer->instantiatedContent.size(), c.tiles);
        // With no tiles there is no first or last element to read, so the layout values in the
        // zero row go unchecked.
        if (c.tiles > 0) {
            EXPECT_FLOAT_EQ(announcer->instantiatedContent[0]->transform().localScale().x, c.scale);
            EXPECT_EQ(announcer->contentGridLayoutGroup->constraint, c.constraint);
            EXPECT_EQ(announcer->contentGridLayoutGroup->spacing, c.spacing);
            // The offset is on the tile's first child, not on the tile itself. Comparing the
            // outcome with lastCentred tests both directions: an even row fails if its last tile
            // is shifted.
            const float lastX = announcer->instantiatedContent.back()->transform().children()[0]->localPosition().x;
            EXPECT_EQ(lastX == AnnouncerContent::kCenterOffset, c.lastCentred);
        }
        t->Pointer().TapNamed("Announcer");
        t->PlayInput();
        ASSERT_TRUE(RunUntil([] { return PlayerStorage::AnnouncerContentKeys().empty(); }, 2.0));
        // The list is cleared first and the customer comes later, so the two waits are separate.
        // The panel and tiles are checked only after both.
        ASSERT_TRUE(RunUntil([&] { return CurrentCustomer() != nullptr; }, 5.0)) << "the shop carried on";
        EXPECT_FALSE(announcer->announcerParrent->activeSelf());
        EXPECT_TRUE(announcer->instantiatedContent.empty());
    }
}

// The longest names of the catalogue stay inside their tiles (six tiles, the smallest).
TEST_F(AnnouncerTest, EveryNameFitsItsTile) {
    const auto* data = engine::Assets::TryLoad<ContentKeysData>(ContentKeysData::ResourcePath);
    ASSERT_NE(data, nullptr);
    // A copy, because sorting must not reorder the loaded asset.
    std::vector<DataRelatedToContentKey> entries = data->data;
    // Length is counted by size(), not by drawn width. The stable sort keeps names of equal length
    // in asset order, so the choice is the same on every run.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.name.size() > b.name.size(); });
    std::vector<ContentKey> longest;
    // Six is the most tiles the announcer shows; further keys would get no tile and break the
    // count check below.
    for (size_t i = 0; i < entries.size() && i < 6; ++i) longest.push_back(entries[i].contentKey);
    tapThroughAnnouncer = false;
    SaveAfterLevels(1, 1);
    PlayerStorage::SetAnnouncerContentKeys(longest);
    Boot();
    AnnouncerController* announcer = AnnouncerController::Instance();
    ASSERT_NE(announcer, nullptr);
    ASSERT_TRUE(RunUntil([&] { return announcer->isWaitingForInput; }, 5.0));
    ASSERT_EQ(announcer->instantiatedContent.size(), longest.size());
    for (const auto& tile : announcer->instantiatedContent) {
        engine::ui::Text* name = tile->nameText.get();
        ASSERT_NE(name, nullptr);
        SCOPED_TRACE(name->text());
        const engine::Rect room = name->GetComponent<engine::ui::RectTransform>()->rect();
        const engine::ui::TextLayout& shown = name->layout();
        // Checked apart from the size, because a shortened text could fit its room and still have
        // lost part of the name.
        EXPECT_FALSE(shown.truncated);
        EXPECT_LE(shown.size.x, room.width);
        EXPECT_LE(shown.size.y, room.height);
    }
}

TEST_F(AnnouncerTest, TilesHideWhileTheNoConnectionPanelIsUp) {
    tapThroughAnnouncer = false;
    SaveAfterLevels(1, 1);
    PlayerStorage::SetAnnouncerContentKeys(KeysWithEntries(2));
    Boot();
    AnnouncerController* announcer = AnnouncerController::Instance();
    ASSERT_TRUE(RunUntil([&] { return announcer->isWaitingForInput; }, 5.0));
    // The hook has to be set before it is called; asserting it here stops the test cleanly if the
    // announcer didn't register one.
    ASSERT_TRUE(UIHubLinks::Current().setScaleAnnouncer);
    UIHubLinks::Current().setScaleAnnouncer(true);
    // Hiding works through scale: true shrinks the tiles' parent to 0 and false brings it back to
    // 1, with no need to rebuild the tiles.
    EXPECT_EQ(announcer->announcerContentParent->localScale(), engine::vec3(0.0f));
    UIHubLinks::Current().setScaleAnnouncer(false);
    EXPECT_EQ(announcer->announcerContentParent->localScale(), engine::vec3(1.0f));
}

}  // namespace
}  // namespace tw
