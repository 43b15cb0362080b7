/*
 * Keeps the calendar's progress in Prefs as one received flag per day cell and a single reference
 * moment. The current day is not stored but derived from both: the last received index plus the
 * days since the reference. Availability checks and calendar restarts may move the reference,
 * while a claim sets the flag and, if asked, the date. Rewards come from the resource asset, and a
 * missing asset counts as a calendar of zero days.
 */
#include "game/bonus/DailyBonus.h"

#include "engine/prefs/Prefs.h"
#include "game/bonus/BonusClock.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/PlayerStorage.h"

namespace tw {

namespace {
long long Today() { return BonusClock::LocalDay(BonusClock::NowUtc()); }
}  // namespace

const DailyBonus* DailyBonus::asset() {
    static ResourceAsset<DailyBonus> data(ResourcePath);
    return data.Value();
}

int DailyBonus::MaxDays() {
    const DailyBonus* data = asset();
    return data ? static_cast<int>(data->rewardData.size()) : 0;
}

engine::platform::UtcInstant DailyBonus::LastReceivedDate() {
    return BonusClock::Get(LastReceivedDateKey, BonusClock::LocalMidnight(Today() - 1));
}

void DailyBonus::SetLastReceivedDate(engine::platform::UtcInstant value) { BonusClock::Set(LastReceivedDateKey, value); }

long long DailyBonus::DaysSinceReference() { return Today() - BonusClock::LocalDay(LastReceivedDate()); }

// This query also writes: the reference is stored back on each call, the default included. On a
// first run that is yesterday's midnight, so one day has passed and the level decides.
bool DailyBonus::IsBonusAvailable() {
    const engine::platform::UtcInstant reference = LastReceivedDate();
    const engine::platform::UtcInstant todayMidnight = BonusClock::LocalMidnight(Today());
    // A claim earlier today, or a clock set back: today is the reference.
    SetLastReceivedDate(todayMidnight < reference ? todayMidnight : reference);
    if (DaysSinceReference() <= 0) return false;
    const DailyBonus* data = asset();
    return data && PlayerStorage::CurrentLevelIndex() >= data->minLevelIndex;
}

// Searches down from the last cell, so gaps below the highest flag do not matter; -1 means nothing
// is received yet.
int DailyBonus::GetLastReceivedDayIndex() {
    // A flag left past the calendar's end (a longer calendar of an older version) is not read.
    for (int i = MaxDays() - 1; i >= 0; --i)
        if (GetReceivedDailyBonusIndex(i)) return i;
    return -1;
}

int DailyBonus::GetCurrentDayIndex() {
    // Last index 2 and one day passed give 3; nothing received and the default reference give -1 +
    // 1 = 0. The clamp keeps a far-off date from overflowing int.
    return GetLastReceivedDayIndex() + static_cast<int>(std::clamp<long long>(DaysSinceReference(), -1000000, 1000000));
}

void DailyBonus::AttemptStartNewCalendar() {
    const int d = GetCurrentDayIndex();
    // With seven cells and index 6 claimed yesterday, 6 + 1 = 7 is past the end and the flags are
    // cleared. Moving the reference to yesterday then makes the current index 0, claimable today.
    if (d < MaxDays() && DaysSinceReference() < 2) return;
    for (int i = 0; i < MaxDays(); ++i) SetReceivedDailyBonusIndex(i, false);
    SetLastReceivedDate(BonusClock::LocalMidnight(Today() - 1));
}

bool DailyBonus::GetReceivedDailyBonusIndex(int index) {
    return engine::Prefs::GetInt(DailyBonusPrefix + std::to_string(index), 0) == 1;
}

void DailyBonus::SetReceivedDailyBonusIndex(int index, bool receive) {
    engine::Prefs::SetInt(DailyBonusPrefix + std::to_string(index), receive ? 1 : 0);
}

std::shared_ptr<RewardBase> DailyBonus::GetRewardData(int dayIndex) {
    const DailyBonus* data = asset();
    if (!data || dayIndex < 0 || dayIndex >= static_cast<int>(data->rewardData.size())) return nullptr;
    const RewardContentInspector& inspector = data->rewardData[static_cast<size_t>(dayIndex)].rewardInspector;
    if (inspector.rewardType == RewardBase::Type::Currency)
        return std::make_shared<RewardCurrency>(inspector.rewardCurrency);
    if (inspector.rewardType == RewardBase::Type::Content) return std::make_shared<RewardContent>(inspector.rewardContent);
    return nullptr;
}

float DailyBonus::GetCurrencyRewardValue(int dayIndex) {
    const DailyBonus* data = asset();
    if (!data || dayIndex < 0 || dayIndex >= static_cast<int>(data->rewardData.size())) return 0.0f;
    const RewardContentInspector& inspector = data->rewardData[static_cast<size_t>(dayIndex)].rewardInspector;
    return inspector.rewardType == RewardBase::Type::Currency ? inspector.rewardCurrency.value : 0.0f;
}

void DailyBonus::MarkRewardReceived(int dayIndex, bool isNeedToUpdateDate) {
    if (isNeedToUpdateDate) SetLastReceivedDate(BonusClock::NowUtc());
    SetReceivedDailyBonusIndex(dayIndex, true);
}

}  // namespace tw
