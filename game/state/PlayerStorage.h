// The one owner of persisted progress: the save record, loaded from the preference store on
// first use, kept in memory for the run and written back as one JSON text under
// "player_data" at the game's save points only; beside it a few small keys and the stored
// social-feed posts. Every subsystem reads and changes progress through these statics.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "engine/event/Event.h"
#include "engine/services/WallClock.h"
#include "game/state/ContentKey.h"
#include "game/state/InstagramCellData.h"

namespace tw {

class PlayerStorage {
public:
    // The save record; its members, in this order and spelling, are the stored JSON.
    struct Data {
        std::vector<ContentKey> unlockedContentKeys;
        std::vector<ContentKey> obtainedContentKeys;
        std::vector<ContentKey> bufferContentKeys;
        std::vector<ContentKey> announcerContentKeys;
        std::vector<ContentKey> markedContentKeys;
        std::vector<std::string> instagramCellsDataLinks;
        int bubbleBonusNextContentKeyIndex = 0;
        int bubbleBonusNextGroupIndex = 0;
        int followers = 0;
        float Money = 0.0f;
        int Tickets = 0;
        int CollectedToysCount = 0;
        int CurrentLevelIndex = 0;
        int ScreenshotsCount = 0;
        int CurrentAnalyticsLevel = 0;
        int GiftsReceivedCount = 0;
        int OrdersCompletedCount = 0;
        int RepairsCompletedCount = 0;
        int CurrentFloorLevel = 0;
        int CurrentWallLevel = 0;
        int CurrentInteriorLevel = 0;
        float CurrentLikesMultiplier = 1.0f;
        bool AllTutorialCompleted = false;
        bool Sound = true;
        bool Vibro = true;
        float TimeLeft = 0.0f;
        engine::platform::UtcInstant PrevDateTime{};  // not stored
        int CurrentLevelMissionCreateToy = 0;
        int ProgressMissionCreateToy = 0;
        int CurrentLevelMissionEarnMoney = 0;
        int ProgressMissionEarnMoney = 0;
        int CurrentLevelMissionBuyAccesiorForRewardVideo = 0;
        int ProgressMissionBuyAccesiorForRewardVideo = 0;
        int CurrentLevelMissionDayCompleted = 0;
        int ProgressMissionDayComleted = 0;
        int CurrentLevelMissionUpgradeInterior = 0;
        int ProgressMissionUpgradeInterior = 0;
        int PiggyBankIndex = 0;
        int CurrentLevelSortIndex = 0;
        int HighScoreLevelIndex = 0;
        int SavedLevelSortIndex = 0;
        int SavedScorePiggyBankIndex = 0;
        int AllLikesAmount = 0;
        int LikeBarIndex = 0;
    };

    static constexpr const char* PLAYER_DATA_KEY = "player_data";
    // A stored record the load could not take whole (unreadable, a bad or unknown member, not
    // a text) is copied to this prefix + its time; at most MAX_RECORD_COPIES are kept, the
    // oldest going first. An unreadable post is copied to its key + "_corrupt".
    static constexpr const char* PLAYER_DATA_CORRUPT_PREFIX = "player_data_corrupt_";
    static constexpr size_t MAX_RECORD_COPIES = 5;
    static constexpr const char* CORRUPT_SUFFIX = "_corrupt";
    static constexpr const char* INSTAGRAM_CELL_KEY_PREFIX = "instCellData_";
    static constexpr const char* LAST_ENTER_TIME_KEY = "LastEnterTime";
    static constexpr const char* IS_NEEDED_REWARDED_WHEEL_FOR_INSTAGRAM_KEY =
        "IsNeededRewardedWheelForInstagram";
    // Set to 1 by the level completion; 0 means no level of this save has been completed.
    static constexpr const char* SEND_INACTIVITY_ON_FIRST_OPEN_STARTED_EVENT_KEY =
        "SendInactivityOnFirstOpenStartedEvent";
    // A device with at most this much memory starts with vibration off.
    static constexpr int LOW_MEMORY_MB = 2048;
    static constexpr double NOTIFICATION_WHEEL_HOURS = 12.0;

    // Raised by the Money setter on every change.
    static inline engine::Event<> OnMoneyAdded;
    // Raised by the Tickets setter.
    static inline engine::Event<> OnTicketsAdded;
    // Raised by ObtainContent with every key passed in.
    static inline engine::Event<const std::vector<ContentKey>&> OnContentObtained;
    // The money / ticket display should show the new amount (the UI hub refreshes it).
    static inline engine::Event<> OnMoneyDisplayRefresh;
    static inline engine::Event<> OnTicketsDisplayRefresh;
    // CurrentAnalyticsLevel changed: the level (value + 1) to report to the attribution milestones.
    static inline engine::Event<int> OnAnalyticsLevelUpdated;

    // Unlocks the initial content and the content due at day 0, stage 0, then owns the VIP
    // content. Run by the start-up on every run of the entry scene.
    static void Initialize();
    // Writes the record under "player_data" and commits the preference store.
    static void SaveDataOnPoints();

    // Progress counter L: day = L / 3, stage = L % 3. Setting it also raises the high score.
    static int CurrentLevelIndex() { return R().CurrentLevelIndex; }
    static void SetCurrentLevelIndex(int value);
    static int CurrentDayIndex() { return CurrentLevelIndex() / 3; }
    static int CurrentLocalLevelIndex() { return CurrentLevelIndex() % 3; }
    static int HighScoreLevelIndex() { return R().HighScoreLevelIndex; }
    static void SetHighScoreLevelIndex(int value) { R().HighScoreLevelIndex = value; }

    static float Money() { return R().Money; }
    // Refuses a value that is not a finite number (logged; the old value stays).
    static void SetMoney(float value);
    static int Tickets() { return R().Tickets; }
    static void SetTickets(int value);
    // Money += value; the earn-money mission moves by value truncated toward zero (a price
    // paid lowers it). A value that is not a finite number is refused; the sums stop at the
    // largest float and int.
    static void AddMoney(float value);
    // Money -= value, no lower bound (but the float's), no mission progress.
    static void RemoveMoney(float value);
    // Tickets += value (negative to spend).
    static void AddTickets(int value);

    static int CurrentAnalyticsLevel() { return R().CurrentAnalyticsLevel; }
    static void SetCurrentAnalyticsLevel(int value);

    static int Followers() { return R().followers; }
    static void SetFollowers(int value) { R().followers = value; }
    static float CurrentLikesMultiplier() { return R().CurrentLikesMultiplier; }
    static void SetCurrentLikesMultiplier(float value);
    static int LikeBarIndex() { return R().LikeBarIndex; }
    static void SetLikeBarIndex(int value) { R().LikeBarIndex = value; }
    static int AllLikesAmount() { return R().AllLikesAmount; }
    static void SetAllLikesAmount(int value) { R().AllLikesAmount = value; }
    static int BubbleBonusNextContentKeyIndex() { return R().bubbleBonusNextContentKeyIndex; }
    static void SetBubbleBonusNextContentKeyIndex(int value) { R().bubbleBonusNextContentKeyIndex = value; }
    static int BubbleBonusNextGroupIndex() { return R().bubbleBonusNextGroupIndex; }
    static void SetBubbleBonusNextGroupIndex(int value) { R().bubbleBonusNextGroupIndex = value; }
    static int CurrentFloorLevel() { return R().CurrentFloorLevel; }
    static void SetCurrentFloorLevel(int value) { R().CurrentFloorLevel = value; }
    static int CurrentWallLevel() { return R().CurrentWallLevel; }
    static void SetCurrentWallLevel(int value) { R().CurrentWallLevel = value; }
    static int CurrentInteriorLevel() { return R().CurrentInteriorLevel; }
    static void SetCurrentInteriorLevel(int value) { R().CurrentInteriorLevel = value; }
    static bool Sound() { return R().Sound; }
    static void SetSound(bool value) { R().Sound = value; }
    static bool Vibro() { return R().Vibro; }
    static void SetVibro(bool value) { R().Vibro = value; }
    static float TimeLeft() { return R().TimeLeft; }
    static void SetTimeLeft(float value);
    static engine::platform::UtcInstant prevDateTime() { return R().PrevDateTime; }
    static void SetPrevDateTime(engine::platform::UtcInstant value) { R().PrevDateTime = value; }
    static int CollectedToysCount() { return R().CollectedToysCount; }
    static void SetCollectedToysCount(int value) { R().CollectedToysCount = value; }
    static int ScreenshotsCount() { return R().ScreenshotsCount; }
    static void SetScreenshotsCount(int value) { R().ScreenshotsCount = value; }
    static bool AllTutorialCompleted() { return R().AllTutorialCompleted; }
    static void SetAllTutorialCompleted(bool value) { R().AllTutorialCompleted = value; }
    static int SavedLevelSortIndex() { return R().SavedLevelSortIndex; }
    static void SetSavedLevelSortIndex(int value) { R().SavedLevelSortIndex = value; }
    static int SavedScorePiggyBankIndex() { return R().SavedScorePiggyBankIndex; }
    static void SetSavedScorePiggyBankIndex(int value) { R().SavedScorePiggyBankIndex = value; }

    // Daily missions: target level and progress of each goal.
    static int CurrentLevelMissionCreateToy() { return R().CurrentLevelMissionCreateToy; }
    static void SetCurrentLevelMissionCreateToy(int value) { R().CurrentLevelMissionCreateToy = value; }
    static int ProgressMissionCreateToy() { return R().ProgressMissionCreateToy; }
    static void SetProgressMissionCreateToy(int value) { R().ProgressMissionCreateToy = value; }
    static int CurrentLevelMissionEarnMoney() { return R().CurrentLevelMissionEarnMoney; }
    static void SetCurrentLevelMissionEarnMoney(int value) { R().CurrentLevelMissionEarnMoney = value; }
    static int ProgressMissionEarnMoney() { return R().ProgressMissionEarnMoney; }
    static void SetProgressMissionEarnMoney(int value) { R().ProgressMissionEarnMoney = value; }
    static int CurrentLevelMissionBuyAccesiorForRewardVideo() {
        return R().CurrentLevelMissionBuyAccesiorForRewardVideo;
    }
    static void SetCurrentLevelMissionBuyAccesiorForRewardVideo(int value) {
        R().CurrentLevelMissionBuyAccesiorForRewardVideo = value;
    }
    static int ProgressMissionBuyAccesiorForRewardVideo() {
        return R().ProgressMissionBuyAccesiorForRewardVideo;
    }
    static void SetProgressMissionBuyAccesiorForRewardVideo(int value) {
        R().ProgressMissionBuyAccesiorForRewardVideo = value;
    }
    static int CurrentLevelMissionDayCompleted() { return R().CurrentLevelMissionDayCompleted; }
    static void SetCurrentLevelMissionDayCompleted(int value) { R().CurrentLevelMissionDayCompleted = value; }
    static int ProgressMissionDayComleted() { return R().ProgressMissionDayComleted; }
    static void SetProgressMissionDayComleted(int value) { R().ProgressMissionDayComleted = value; }
    static int CurrentLevelMissionUpgradeInterior() { return R().CurrentLevelMissionUpgradeInterior; }
    static void SetCurrentLevelMissionUpgradeInterior(int value) {
        R().CurrentLevelMissionUpgradeInterior = value;
    }
    static int ProgressMissionUpgradeInterior() { return R().ProgressMissionUpgradeInterior; }
    static void SetProgressMissionUpgradeInterior(int value) { R().ProgressMissionUpgradeInterior = value; }

    static int GiftsReceivedCount() { return R().GiftsReceivedCount; }
    static int OrdersCompletedCount() { return R().OrdersCompletedCount; }
    static int RepairsCompletedCount() { return R().RepairsCompletedCount; }
    static void IncrementGiftsReceivedCount(int n) { R().GiftsReceivedCount = SaturatingAdd(R().GiftsReceivedCount, n); }
    static void IncrementOrdersCompletedCount(int n) {
        R().OrdersCompletedCount = SaturatingAdd(R().OrdersCompletedCount, n);
    }
    static void IncrementRepairsCompletedCount(int n) {
        R().RepairsCompletedCount = SaturatingAdd(R().RepairsCompletedCount, n);
    }
    // a + b, stopping at the int's bounds (counters read from a save may sit at INT_MAX).
    static int SaturatingAdd(int a, long long b);

    // Content lists. Announcer and marked: the getter gives the live list (callers append to
    // it), the setter replaces it and saves at once.
    static std::vector<ContentKey>& AnnouncerContentKeys() { return R().announcerContentKeys; }
    static void SetAnnouncerContentKeys(std::vector<ContentKey> keys);
    static std::vector<ContentKey>& MarkedContentKeys() { return R().markedContentKeys; }
    static void SetMarkedContentKeys(std::vector<ContentKey> keys);
    // Copies of the unlocked and lent lists.
    static std::vector<ContentKey> UnlockContentKeys() { return R().unlockedContentKeys; }
    static std::vector<ContentKey> BufferContentKeys() { return R().bufferContentKeys; }

    static bool IsContentUnlocked(ContentKey key);
    static bool IsContentObtained(ContentKey key);
    // Each key not yet present is appended, in the given order.
    static void UnlockContent(const std::vector<ContentKey>& keys);
    static void BufferContent(const std::vector<ContentKey>& keys);
    // Keys obtained for real are no longer lent.
    static void UnbufferContent(const std::vector<ContentKey>& keys);
    // As UnlockContent for the owned list, then raises OnContentObtained with all keys.
    static void ObtainContent(const std::vector<ContentKey>& keys);
    static void RemoveObtaintContent(const std::vector<ContentKey>& keys);
    static void RemoveUnlockContent(const std::vector<ContentKey>& keys);
    static void ClearBuffer() { R().bufferContentKeys.clear(); }

    // Whether the claw machine's prizes hold this key (answered by the claw machine's prize
    // asset once that subsystem has set the test; false until then).
    static bool IsClawMachineContainsContent(ContentKey key);
    static void SetClawMachineContentTest(std::function<bool(ContentKey)> test);

    // A lucky-wheel turn is due from the social feed ("IsNeededRewardedWheelForInstagram").
    static bool IsNeededLuckyWheelForInstagram();
    static void SetIsNeededLuckyWheelForInstagram(bool value);

    // The last entry into the main scene ("LastEnterTime"); now when missing or unreadable.
    static engine::platform::UtcInstant LastEnterTime();
    static void SetLastEnterTime(engine::platform::UtcInstant value);
    // At least 12 hours since LastEnterTime.
    static bool IsNotificationWheelReady();

    // The stored social-feed posts, in posting order.
    static const std::vector<InstagramCellData>& InstagramCellsData();
    // Stores the post at once under "instCellData_" + (one past the highest number stored,
    // so a post never lands on an older one); its link is saved with the record at the
    // next save point.
    static void AddInstagramCellData(const InstagramCellData& cell);

    // The record itself (loaded on first use).
    static Data& LoadedData() { return R(); }

    // The device's memory in MB, asked when a new record is made; nullptr: the system's.
    static void SetSystemMemoryProvider(std::function<int()> provider);
    // Forgets the loaded record and posts; the next use loads again from the store in use.
    static void ResetForTests();

private:
    static Data& R();
    static void Load();
    static void LoadInstagramCells();
    static void KeepRecordCopy(const std::string& text, const std::string& reason);
    static int SystemMemorySize();
};

TW_FIELDS(PlayerStorage::Data, unlockedContentKeys, obtainedContentKeys, bufferContentKeys,
          announcerContentKeys, markedContentKeys, instagramCellsDataLinks, bubbleBonusNextContentKeyIndex,
          bubbleBonusNextGroupIndex, followers, Money, Tickets, CollectedToysCount, CurrentLevelIndex,
          ScreenshotsCount, CurrentAnalyticsLevel, GiftsReceivedCount, OrdersCompletedCount,
          RepairsCompletedCount, CurrentFloorLevel, CurrentWallLevel, CurrentInteriorLevel,
          CurrentLikesMultiplier, AllTutorialCompleted, Sound, Vibro, TimeLeft, CurrentLevelMissionCreateToy,
          ProgressMissionCreateToy, CurrentLevelMissionEarnMoney, ProgressMissionEarnMoney,
          CurrentLevelMissionBuyAccesiorForRewardVideo, ProgressMissionBuyAccesiorForRewardVideo,
          CurrentLevelMissionDayCompleted, ProgressMissionDayComleted, CurrentLevelMissionUpgradeInterior,
          ProgressMissionUpgradeInterior, PiggyBankIndex, CurrentLevelSortIndex, HighScoreLevelIndex,
          SavedLevelSortIndex, SavedScorePiggyBankIndex, AllLikesAmount, LikeBarIndex)

}  // namespace tw
