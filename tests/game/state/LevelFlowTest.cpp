/*
 * Runs the level loop, from the start of an order to the completed level, on a real engine
 * instance with the game registered. The tests put an order into the manager's currentOrder, call
 * LevelStarted or LevelCompleted on the game, and read the outcome from the live level, the
 * GameConfig, the preferences and PlayerStorage. The save record is static and shared by the rows
 * of a table, so table tests compare counters before and after a call. Levels count three to a
 * day: level 5 is day 1, stage 2.
 */
#include <gtest/gtest.h>

#include <climits>

#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "game/boot/GameBoot.h"
#include "game/framework/ResourceAsset.h"
#include "game/shop/CustomersSettings.h"
#include "game/state/UnlockContentManager.h"
#include "game/shop/ShopController.h"
#include "game/state/GameConfig.h"
#include "game/state/GameManager.h"
#include "game/state/LevelPrefab.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/StorageSettings.h"
#include "game/state/UnlockContentSettings.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

class LevelFlowTest : public tw::test::PlayerStorageFixture {
protected:
    void SetUp() override {
        // The base comes first because it puts the in-memory preferences in place before
        // PlayerStorage::Initialize runs on them. Adding the manager already builds the shop
        // level, so a test body starts with a live level.
        PlayerStorageFixture::SetUp();
        t = std::make_unique<tw::test::TestEngine>();
        RegisterGame(t->engine(), {});
        PlayerStorage::Initialize();
        manager = engine::GameObject::Create("LevelPrefabManager")->AddComponent<LevelPrefabManager>();
        game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // This static flag outlives the engine, and LevelCompleted turns it on. Without the reset,
        // a value from an earlier test would show through.
        ShopController::isFortuneWheelReady = false;
    }
    void TearDown() override {
        // The engine and its objects go first, while the preference store is still in place; the
        // base then takes the store away.
        t.reset();
        PlayerStorageFixture::TearDown();
    }
    // Gives an empty string when no level is live, so a missing level shows as a failed comparison
    // and not as a null access.
    std::string LiveTemplate() const {
        return manager->CurrentLevelPrefab() ? manager->CurrentLevelPrefab()->templateName : "";
    }

    std::unique_ptr<tw::test::TestEngine> t;
    // Both objects belong to the engine, so these pointers are dead once t is reset.
    LevelPrefabManager* manager = nullptr;
    GameManager* game = nullptr;
};

TEST_F(LevelFlowTest, EnablingTheManagerCreatesTheShopLevel) { EXPECT_EQ(LiveTemplate(), "ShopLevel"); }

TEST_F(LevelFlowTest, OrdersPickTheirStationListAndWorkshopTemplate) {
    // Each station list names itself, so the one picked shows.
    LevelsData* levels = ResourceAsset<LevelsData>(GameManager::LevelsDataPath).Mutable();  // this engine's copy
    ASSERT_NE(levels, nullptr);
    for (size_t i = 0; i < levels->levelsData.size(); ++i) levels->levelsData[i].spots = {"List" + std::to_string(i)};
    const GameConfig* config = SingletonScriptableObject<GameConfig>::Instance();
    ASSERT_NE(config, nullptr);
    struct Case {
        CustomersOrder::OrderType type;
        ContentKey toy;  // Brumple has one mesh part, Flurrow three
        std::string list;
        int templateIndex;
        std::string expected;
    };
    // In these rows an order that is not a repair takes list 0 and template 0, whatever the toy. A
    // repair takes template 1, and its list follows the number of mesh parts: one part gives list
    // 3, three parts give list 4.
    const Case cases[] = {
        {CustomersOrder::OrderType::ToyOrder, ContentKey::Toy_Brumple, "List0", 0, "WorkshopNewToyLevel"},
        {CustomersOrder::OrderType::ToyRepair, ContentKey::Toy_Brumple, "List3", 1, "WorkshopRepairLevel"},
        {CustomersOrder::OrderType::AuctionInvite, ContentKey::Toy_Flurrow, "List0", 0, "WorkshopNewToyLevel"},
        {CustomersOrder::OrderType::ToyRepair, ContentKey::Toy_Flurrow, "List4", 1, "WorkshopRepairLevel"},
        {CustomersOrder::OrderType::PromotionOrder, ContentKey::Toy_Flurrow, "List0", 0, "WorkshopNewToyLevel"},
    };
    for (const Case& c : cases) {
        manager->currentOrder.orderType = c.type;
        manager->currentOrder.toyKey = c.toy;
        // The handle turns false when its object is destroyed. No frame runs between the level
        // start and the check below, so a root whose destruction was put off would still be seen.
        engine::Ref<LevelPrefab> previous(manager->CurrentLevelPrefab());
        game->LevelStarted(false);
        config = SingletonScriptableObject<GameConfig>::Instance();  // the copy the level start wrote
        const std::string what = std::to_string(static_cast<int>(c.type)) + " " + ContentKeyName(c.toy);
        EXPECT_EQ(game->currentLevelData.spots, std::vector<std::string>{c.list}) << what;
        EXPECT_EQ(config->Levels.CurrentLevelPrefabIndex, c.templateIndex) << what;
        EXPECT_EQ(LiveTemplate(), c.expected) << what;
        EXPECT_FALSE(previous) << "the previous level root goes at once";
    }
}

TEST_F(LevelFlowTest, LevelChangesLeaveNoSubscriptionBehind) {
    manager->currentOrder.orderType = CustomersOrder::OrderType::ToyOrder;
    manager->currentOrder.toyKey = ContentKey::Toy_Brumple;
    game->LevelStarted(false);
    // The baseline is taken with a workshop level live. The loop swaps between workshop and shop,
    // and the last LevelStarted returns to the same kind of level, so the two counts are
    // comparable and a handler left behind by a change would show as a surplus.
    const size_t held = manager->subscriptionCount();
    for (int i = 0; i < 5; ++i) {
        game->LevelStarted(false);
        manager->CreateCurrentLevel("ShopLevel");
    }
    game->LevelStarted(false);
    EXPECT_EQ(manager->subscriptionCount(), held);
}

TEST_F(LevelFlowTest, LowMemoryIsLoggedAndUnusedAssetsGo) {
    int released = 0;
    const int cache = engine::Resources::AddCache("test", [&] { return static_cast<size_t>(++released); });
    engine::LogCapture logs;
    engine::platform::Application::ReportLowMemory();
    EXPECT_TRUE(logs.Contains("Custom low memory error"));
    EXPECT_EQ(released, 1);
    manager->CreateCurrentLevel("ShopLevel");  // every level change asks too
    EXPECT_EQ(released, 2);
    // With the manager inactive the same report releases nothing, which shows that the first
    // release came through the manager's subscription and not from the engine alone.
    manager->gameObject().SetActive(false);
    engine::platform::Application::ReportLowMemory();
    EXPECT_EQ(released, 2) << "a disabled manager no longer listens";
    // The callback refers to the local counter, so it has to be gone before the test body ends and
    // teardown starts.
    engine::Resources::RemoveCache(cache);
}

// Each row completes one level and compares the counters with their values just before. Level 2 is
// the last stage of day 0, so it becomes 3 and the day counter rises by one. The promotion order
// leaves level 4 at 4, counts as a repair and still moves the customer queue. The auction rows
// change neither the order and repair counts nor the queue. The created-toy progress rises by one
// in every row.
TEST_F(LevelFlowTest, CompletionBookkeepingTable) {
    struct Case {
        const char* name;
        int level;
        CustomersOrder::OrderType order;
        int expectedLevel;
        int ordersDelta, repairsDelta, dayCompletedDelta, queueDelta;
    };
    // Day plans shipped: first day AuctionInvite, ToyOrder, ToyRepair; later days ToyOrder, ToyRepair, AuctionInvite.
    const Case cases[] = {
        {"day 0 stage 0 first auction", 0, CustomersOrder::OrderType::AuctionInvite, 1, 0, 0, 0, 0},
        {"day 0 stage 1 order", 1, CustomersOrder::OrderType::ToyOrder, 2, 1, 0, 0, 1},
        {"day 0 stage 2 repair starts day 1", 2, CustomersOrder::OrderType::ToyRepair, 3, 0, 1, 1, 1},
        {"day 1 stage 2 auction", 5, CustomersOrder::OrderType::AuctionInvite, 6, 0, 0, 1, 0},
        {"promotion keeps the level", 4, CustomersOrder::OrderType::PromotionOrder, 4, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        PlayerStorage::SetCurrentLevelIndex(c.level);
        manager->currentOrder.orderType = c.order;
        const int orders = PlayerStorage::LoadedData().OrdersCompletedCount;
        const int repairs = PlayerStorage::LoadedData().RepairsCompletedCount;
        const int days = PlayerStorage::ProgressMissionDayComleted();
        const int toys = PlayerStorage::ProgressMissionCreateToy();
        const int queue = engine::Prefs::GetInt(CustomersSettings::NextShopCustomerIndexKey);
        game->LevelCompleted();
        EXPECT_EQ(PlayerStorage::CurrentLevelIndex(), c.expectedLevel) << c.name;
        EXPECT_EQ(PlayerStorage::LoadedData().OrdersCompletedCount - orders, c.ordersDelta) << c.name;
        EXPECT_EQ(PlayerStorage::LoadedData().RepairsCompletedCount - repairs, c.repairsDelta) << c.name;
        EXPECT_EQ(PlayerStorage::ProgressMissionDayComleted() - days, c.dayCompletedDelta) << c.name;
        EXPECT_EQ(PlayerStorage::ProgressMissionCreateToy() - toys, 1) << c.name;
        EXPECT_EQ(engine::Prefs::GetInt(CustomersSettings::NextShopCustomerIndexKey) - queue, c.queueDelta) << c.name;
        EXPECT_TRUE(ShopController::isFortuneWheelReady) << c.name;
    }
    // Read after five completions: the stored value is a flag that stays at 1, not a count.
    EXPECT_EQ(engine::Prefs::GetInt(PlayerStorage::SEND_INACTIVITY_ON_FIRST_OPEN_STARTED_EVENT_KEY), 1);
}

// A save whose counters sit at the top of the int: completing a level keeps them there.
TEST_F(LevelFlowTest, CompletionAtTheLastLevelCountStaysThere) {
    // Setting the level lifts the high score to INT_MAX as well. One more step on either would
    // overflow a signed int, so completion has to saturate.
    PlayerStorage::SetCurrentLevelIndex(INT_MAX);
    PlayerStorage::SetProgressMissionCreateToy(INT_MAX);
    PlayerStorage::SetProgressMissionDayComleted(INT_MAX);
    PlayerStorage::IncrementOrdersCompletedCount(INT_MAX);
    PlayerStorage::IncrementRepairsCompletedCount(INT_MAX);
    manager->currentOrder.orderType = CustomersOrder::OrderType::ToyOrder;
    game->LevelCompleted();
    EXPECT_EQ(PlayerStorage::CurrentLevelIndex(), INT_MAX);
    EXPECT_EQ(PlayerStorage::HighScoreLevelIndex(), INT_MAX);
    EXPECT_EQ(PlayerStorage::ProgressMissionCreateToy(), INT_MAX);
    EXPECT_EQ(PlayerStorage::OrdersCompletedCount(), INT_MAX);
    EXPECT_EQ(PlayerStorage::RepairsCompletedCount(), INT_MAX);
}

TEST_F(LevelFlowTest, CompletionUnlocksProgressContentAndAnnouncesIt) {
    const UnlockContentSettings* settings = ResourceAsset<UnlockContentSettings>("Ingame/UnlockContentSettings").Value();
    ASSERT_NE(settings, nullptr);
    // Something that unlocks at day 1, stage 0.
    auto it = std::find_if(settings->data.begin(), settings->data.end(),
                           [](const auto& d) { return d.unlockDayIndex == 1 && d.unlockLevelIndex == 0; });
    ASSERT_NE(it, settings->data.end());
    // Level 2 is day 0, stage 2. Completing it makes the level 3, which is day 1, stage 0, exactly
    // when the entry found above becomes due.
    PlayerStorage::SetCurrentLevelIndex(2);
    EXPECT_FALSE(PlayerStorage::IsContentUnlocked(it->key));
    game->LevelCompleted();
    EXPECT_TRUE(PlayerStorage::IsContentUnlocked(it->key));
    const auto& announced = PlayerStorage::AnnouncerContentKeys();
    EXPECT_NE(std::find(announced.begin(), announced.end(), it->key), announced.end());
    EXPECT_TRUE(engine::Prefs::Store().IsDirty() == false) << "the completion is a save point";
}

TEST_F(LevelFlowTest, AnyLevelThatLentContentTakesItBack) {
    // A rotated video-toy order can come at any level, not only the second.
    for (int level : {0, 1, 5}) {
        // Lent content is a key that is obtained and also listed in the buffer. Completion takes
        // the ownership back and empties the buffer but leaves the unlock, so each pass has to set
        // up the loan again.
        PlayerStorage::UnlockContent({ContentKey::Toy_Lion});
        PlayerStorage::ObtainContent({ContentKey::Toy_Lion});
        PlayerStorage::BufferContent({ContentKey::Toy_Lion});
        PlayerStorage::SetCurrentLevelIndex(level);
        game->LevelCompleted();
        EXPECT_FALSE(PlayerStorage::IsContentObtained(ContentKey::Toy_Lion)) << "level " << level;
        EXPECT_TRUE(PlayerStorage::IsContentUnlocked(ContentKey::Toy_Lion)) << "level " << level;
        EXPECT_TRUE(PlayerStorage::BufferContentKeys().empty()) << "level " << level;
    }
}

TEST_F(LevelFlowTest, LentContentObtainedForRealIsKept) {
    PlayerStorage::UnlockContent({ContentKey::Toy_Lion});
    PlayerStorage::ObtainContent({ContentKey::Toy_Lion});
    PlayerStorage::BufferContent({ContentKey::Toy_Lion});
    // The loan above was written straight to PlayerStorage, while the purchase goes through
    // UnlockContentManager. After that, completion must treat the key as the player's own and
    // leave it.
    UnlockContentManager::ObtainContent({ContentKey::Toy_Lion});  // bought during the level
    PlayerStorage::SetCurrentLevelIndex(1);
    game->LevelCompleted();
    EXPECT_TRUE(PlayerStorage::IsContentObtained(ContentKey::Toy_Lion));
}

TEST_F(LevelFlowTest, CurrentDayTaskFollowsTheLevelIndex) {
    const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
    ASSERT_NE(storage, nullptr);
    for (int level = 0; level < 7; ++level) {
        PlayerStorage::SetCurrentLevelIndex(level);
        // The first three levels follow the first-day plan. Later ones cycle through the repeating
        // plan by level % 3, so level 4 expects TaskAt(1) of that plan.
        const Day& day = level < 3 ? storage->firstDay : storage->repetativeDay;
        EXPECT_EQ(Day::CurrentDayTask(), day.TaskAt(level % 3)) << level;
    }
}

TEST_F(LevelFlowTest, MissingTemplateIsLoggedAndCreatesNothing) {
    engine::LogCapture logs;
    // SetUp left a shop level live. Asking for an unknown template still takes that level away, so
    // the result is null and not the old shop.
    manager->CreateCurrentLevel("NoSuchLevel");
    EXPECT_TRUE(logs.Contains("LevelPrefab is null"));
    EXPECT_EQ(manager->CurrentLevelPrefab(), nullptr);
}

}  // namespace
