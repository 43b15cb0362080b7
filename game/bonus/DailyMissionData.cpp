/*
 * Ties each goal to its place in the player's save record. saveId picks which stored pair of level
 * and progress is read or written, so a goal object holds only its settings and its methods can be
 * const. A claim pays the level's money, clears the progress and moves one level up; the ladder is
 * finished once the level equals the number of its settings.
 */
#include "game/bonus/DailyMissionData.h"

#include "game/framework/Hub.h"
#include "game/state/PlayerStorage.h"

namespace tw {

// The strings serve as preference keys for the manager's completion flags, so renaming one loses
// the flag already stored under it. UpgradeInterior has no case of its own and takes the default
// branch, here and in the other switches.
const char* DailyMissionData::SaveName(Save save) {
    switch (save) {
        case Save::CreateToy:
            return "CreateToy";
        case Save::EarnMoney:
            return "EarnMoney";
        case Save::BuyAccesiorForRewardVideo:
            return "BuyAccesiorForRewardVideo";
        case Save::DayCompleted:
            return "DayCompleted";
        default:
            return "UpgradeInterior";
    }
}

int DailyMissionData::CurrentLevel() const {
    switch (saveId) {
        case Save::CreateToy:
            return PlayerStorage::CurrentLevelMissionCreateToy();
        case Save::EarnMoney:
            return PlayerStorage::CurrentLevelMissionEarnMoney();
        case Save::BuyAccesiorForRewardVideo:
            return PlayerStorage::CurrentLevelMissionBuyAccesiorForRewardVideo();
        case Save::DayCompleted:
            return PlayerStorage::CurrentLevelMissionDayCompleted();
        default:
            return PlayerStorage::CurrentLevelMissionUpgradeInterior();
    }
}

int DailyMissionData::Progress() const {
    switch (saveId) {
        case Save::CreateToy:
            return PlayerStorage::ProgressMissionCreateToy();
        case Save::EarnMoney:
            return PlayerStorage::ProgressMissionEarnMoney();
        case Save::BuyAccesiorForRewardVideo:
            return PlayerStorage::ProgressMissionBuyAccesiorForRewardVideo();
        case Save::DayCompleted:
            return PlayerStorage::ProgressMissionDayComleted();
        default:
            return PlayerStorage::ProgressMissionUpgradeInterior();
    }
}

void DailyMissionData::OnClickClaimButton() const {
    // Read once before anything is written, because both the payout and the step up need the old
    // level. On a ladder of three, claiming at level 2 pays the last entry and stores 3, after
    // which UpdateParameters hides the row.
    const int level = CurrentLevel();
    if (level >= 0 && level < static_cast<int>(listMissionSettings.size()))
        PlayerStorage::AddMoney(static_cast<float>(listMissionSettings[static_cast<size_t>(level)].rewardValue));
    // The goal's own reward may add to its progress (earn money): the reset comes after it.
    switch (saveId) {
        case Save::CreateToy:
            PlayerStorage::SetProgressMissionCreateToy(0);
            PlayerStorage::SetCurrentLevelMissionCreateToy(level + 1);
            break;
        case Save::EarnMoney:
            PlayerStorage::SetProgressMissionEarnMoney(0);
            PlayerStorage::SetCurrentLevelMissionEarnMoney(level + 1);
            break;
        case Save::BuyAccesiorForRewardVideo:
            PlayerStorage::SetProgressMissionBuyAccesiorForRewardVideo(0);
            PlayerStorage::SetCurrentLevelMissionBuyAccesiorForRewardVideo(level + 1);
            break;
        case Save::DayCompleted:
            PlayerStorage::SetProgressMissionDayComleted(0);
            PlayerStorage::SetCurrentLevelMissionDayCompleted(level + 1);
            break;
        default:
            PlayerStorage::SetProgressMissionUpgradeInterior(0);
            PlayerStorage::SetCurrentLevelMissionUpgradeInterior(level + 1);
            break;
    }
}

// Only the interior upgrade goal leads somewhere, by firing the hub's shop event; for the other
// goals the click does nothing.
void DailyMissionData::OnClickGoButton() const {
    if (saveId == Save::UpgradeInterior) Hub::GoToShopUpgrade.Fire();
}

}  // namespace tw
