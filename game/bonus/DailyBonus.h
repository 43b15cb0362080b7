// The daily bonus calendar ("Ingame/DailyBonus"): one reward a calendar day; the player comes
// back the next day for the next cell, and a missed day or a finished calendar starts it
// again at day 1. Days are counted between local calendar dates, each stored moment read on
// the local date it fell on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "engine/services/WallClock.h"
#include "game/state/RewardContentInspector.h"

namespace tw {

struct DailyBonusConfig {
    enum class RewardType { Small = 0, Large = 1 };
    struct RewardData {
        RewardType rewardType = RewardType::Small;
        RewardContentInspector rewardInspector;
    };
};
TW_FIELDS(DailyBonusConfig::RewardData, rewardType, rewardInspector)

struct DailyBonus {
    static constexpr const char* ResourcePath = "Ingame/DailyBonus";
    static constexpr const char* LastReceivedDateKey = "last_received_date";
    static constexpr const char* DailyBonusPrefix = "daily_bonus_day_";

    int minLevelIndex = 3;
    std::vector<DailyBonusConfig::RewardData> rewardData;

    static const DailyBonus* asset();
    static bool IsBonusAvailable();
    static void AttemptStartNewCalendar();
    static int MaxDays();
    static int GetCurrentDayIndex();
    static int GetLastReceivedDayIndex();
    static bool GetReceivedDailyBonusIndex(int index);
    static void SetReceivedDailyBonusIndex(int index, bool receive);
    static std::shared_ptr<RewardBase> GetRewardData(int dayIndex);
    static float GetCurrencyRewardValue(int dayIndex);
    static void MarkRewardReceived(int dayIndex, bool isNeedToUpdateDate);
    // The reference moment; yesterday's local midnight when none is stored.
    static engine::platform::UtcInstant LastReceivedDate();
    static void SetLastReceivedDate(engine::platform::UtcInstant value);

private:
    // Whole local calendar days from the reference's date to today's.
    static long long DaysSinceReference();
};
TW_FIELDS(DailyBonus, minLevelIndex, rewardData)

}  // namespace tw
