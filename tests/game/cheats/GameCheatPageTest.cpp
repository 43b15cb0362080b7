// The game's cheat page over the real save record and content settings: choosing a day and
// stage (bad text changes nothing, the record and the feed's posts survive), adding money,
// and unlocking everything.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/cheats/ZentrileCheatContent.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/ContentKey.h"
#include "game/state/PlayerStorage.h"
#include "game/state/StorageSettings.h"
#include "game/state/UnlockContentManager.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

using namespace tw;
using namespace tw::cheats;

namespace {

// Starts every test from a saved game at level 5 with two feed posts and one unrelated key.
// Choosing a level treats the three differently: the record is rewritten, the posts are kept and
// the unrelated key is removed.
class GameCheatPageTest : public test::PlayerStorageFixture {
protected:
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        t = std::make_unique<test::TestEngine>();
        PlayerStorage::Initialize();
        // Index 5 is day 2, stage 3, and differs from every level the cases below choose, so a
        // call that did nothing cannot pass for one that worked.
        PlayerStorage::SetCurrentLevelIndex(5);
        PlayerStorage::SetHighScoreLevelIndex(5);
        PlayerStorage::SaveDataOnPoints();
        // Written through the prefix constant but read back further down as "instCellData_1", so
        // the tests also pin the key's spelling, which existing saves depend on.
        engine::Prefs::SetString(std::string(PlayerStorage::INSTAGRAM_CELL_KEY_PREFIX) + "1", "{\"likes\":12}");
        engine::Prefs::SetString(std::string(PlayerStorage::INSTAGRAM_CELL_KEY_PREFIX) + "2", "{\"likes\":30}");
        engine::Prefs::SetInt("tutorial_step_passed", 1);
    }
    void TearDown() override {
        t.reset();
        PlayerStorageFixture::TearDown();
    }
    bool Quit() { return t->engine().quitRequested(); }

    std::unique_ptr<test::TestEngine> t;
    ZentrileCheatContent page;
};

// The first six entries come from the base page and the last two from the game's page. The texts
// carry both the kind and the label, so a change of widget type fails here too.
TEST_F(GameCheatPageTest, ItsItemsFollowTheBaseItems) {
    std::vector<std::string> texts;
    for (const WidgetDataPtr& d : page.data) texts.push_back(d->ToString());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "CheatMenuSeparator.Data(Default)", "CheatMenuButton.Data(Unlock all)",
                         "CheatMenuButton.Data(Clear progress)", "CheatMenuSlider.Data(Alpha cheat button)",
                         "CheatMenuSlider.Data(Alpha cheat menu)", "CheatMenuSeparator.Data(Project)",
                         "CheatMenuInputField.Data(Choose level (DAY STAGE))", "CheatMenuButton.Data(Add 10K$)"}));
}

// Level is the zero-based index expected for a "DAY STAGE" text, with three stages to a day: (day
// - 1) * 3 + (stage - 1).
struct LevelCase {
    const char* name;
    const char* text;
    int level;  // -1: nothing changes
};

// The fixture is already a gtest test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ChooseLevelTest : public GameCheatPageTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ChooseLevelTest, SetsTheLevelKeepingTheRecordAndThePostsOrChangesNothing) {
    const LevelCase& c = GetParam();
    // Taken before the call so that rejected text can be compared with the exact previous state,
    // including the raw saved string. That catches a record rewritten with equal values in another
    // form, or a key deleted before the text was checked.
    const std::vector<std::string> keysBefore = engine::Prefs::Keys();
    const std::string recordBefore = engine::Prefs::GetString(PlayerStorage::PLAYER_DATA_KEY);
    const int giftsBefore = PlayerStorage::GiftsReceivedCount();

    page.OnLoadLevel(c.text);

    if (c.level < 0) {
        EXPECT_EQ(engine::Prefs::Keys(), keysBefore);
        EXPECT_EQ(engine::Prefs::GetString(PlayerStorage::PLAYER_DATA_KEY), recordBefore);
        EXPECT_EQ(PlayerStorage::CurrentLevelIndex(), 5);
        EXPECT_FALSE(Quit());
        return;
    }
    EXPECT_EQ(PlayerStorage::CurrentLevelIndex(), c.level);
    EXPECT_EQ(PlayerStorage::HighScoreLevelIndex(), c.level);
    // One gift is counted for each full day passed, by integer division: level 8 adds 2, level 3
    // adds 1 and level 0 adds none. They come on top of the gifts already in the record.
    EXPECT_EQ(PlayerStorage::GiftsReceivedCount(), giftsBefore + c.level / 3);
    EXPECT_FALSE(engine::Prefs::HasKey("tutorial_step_passed")) << "other keys go";
    EXPECT_EQ(engine::Prefs::GetString("instCellData_1"), "{\"likes\":12}") << "the posts stay";
    EXPECT_EQ(engine::Prefs::GetString("instCellData_2"), "{\"likes\":30}");
    // What was saved is what the next start reads.
    Restart();
    // Initialize reads the record back from the preferences, so this fails if the level was
    // changed in memory but not saved before the quit.
    PlayerStorage::Initialize();
    EXPECT_EQ(PlayerStorage::CurrentLevelIndex(), c.level);
    EXPECT_TRUE(Quit());
}

// "3 3" gives 2 * 3 + 2 = 8. The rejected texts show how strict the format is: exactly two
// unsigned numbers with one space between them and nothing after, day at least 1 and stage 1 to 3.
// "99999999999" does not fit an int and has to be refused, not wrapped or thrown on.
INSTANTIATE_TEST_SUITE_P(
    Texts, ChooseLevelTest,
    ::testing::Values(LevelCase{"Day1Stage1", "1 1", 0}, LevelCase{"Day2Stage1", "2 1", 3},
                      LevelCase{"Day3Stage3", "3 3", 8}, LevelCase{"DayZero", "0 1", -1},
                      LevelCase{"StageFour", "1 4", -1}, LevelCase{"StageZero", "1 0", -1},
                      LevelCase{"OneNumber", "5", -1}, LevelCase{"Words", "a b", -1},
                      LevelCase{"TooBig", "99999999999 1", -1}, LevelCase{"Negative", "-1 1", -1},
                      LevelCase{"TwoSpaces", "2  1", -1}, LevelCase{"Trailing", "2 1 ", -1},
                      LevelCase{"Signed", "+2 1", -1}, LevelCase{"Empty", "", -1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GameCheatPageTest, ChoosingALevelUnlocksItsContentForTheAnnouncer) {
    // The progress query counts from zero, so (2, 1) is the same point as the "3 2" typed below.
    // The list is taken before the level changes and asserted non-empty, as the loop would
    // otherwise check nothing.
    const std::vector<ContentKey> due = UnlockContentManager::GetUnlockedContentByProgress(2, 1);
    ASSERT_FALSE(due.empty()) << "the settings unlock something by day 3";
    page.OnLoadLevel("3 2");
    for (ContentKey key : due) {
        // Either state will do, since an item already owned is past being merely unlocked. It must
        // be in the announcer's list in both cases.
        EXPECT_TRUE(PlayerStorage::IsContentUnlocked(key) || PlayerStorage::IsContentObtained(key))
            << ContentKeyName(key);
        const auto& announcer = PlayerStorage::AnnouncerContentKeys();
        EXPECT_NE(std::find(announcer.begin(), announcer.end(), key), announcer.end()) << ContentKeyName(key);
    }
}

// Compares with the values read beforehand, so it does not depend on the starting balance. Money
// is a float and the mission counter an int, and both must grow by the same amount.
TEST_F(GameCheatPageTest, AddMoneyAddsTenThousandAndCountsForTheMission) {
    const float money = PlayerStorage::Money();
    const int mission = PlayerStorage::ProgressMissionEarnMoney();
    page.OnAddMoney();
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), money + 10000.0f);
    EXPECT_EQ(PlayerStorage::ProgressMissionEarnMoney(), mission + 10000);
}

TEST_F(GameCheatPageTest, UnlockAllOwnsEveryCatalogueItemAndEachPaintCan) {
    page.OnUnlockAll();
    // The expected items are read from the same settings asset the game uses, so content added to
    // these four lists is covered without touching the test.
    const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
    ASSERT_NE(storage, nullptr);
    for (const auto& toy : storage->allToysData) EXPECT_TRUE(PlayerStorage::IsContentObtained(toy.key)) << ContentKeyName(toy.key);
    for (const auto& can : storage->allCanPainters)
        EXPECT_TRUE(PlayerStorage::IsContentObtained(can.contentKey)) << ContentKeyName(can.contentKey);
    for (const auto& spray : storage->allPainters)
        EXPECT_TRUE(PlayerStorage::IsContentObtained(spray.contentKey)) << ContentKeyName(spray.contentKey);
    for (const auto& sticker : storage->allSticker)
        EXPECT_TRUE(PlayerStorage::IsContentObtained(sticker.contentKey)) << ContentKeyName(sticker.contentKey);
}

}  // namespace
