// The daily missions' goals ("Ingame/DailyMissionData"): five standing goals, each a ladder
// of levels with a target and a reward (money, or a sticker and its money), and the length
// of a mission period.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/state/ContentKey.h"

namespace tw {

struct ParametersMissionLevel {
    enum class RewardWariant { Money = 0, Sticker = 1 };
    int necessaryValue = 1;
    RewardWariant rewardWariant = RewardWariant::Money;
    int rewardValue = 0;
    ContentKey contentKey = ContentKey::None;
};
TW_FIELDS(ParametersMissionLevel, necessaryValue, rewardWariant, rewardValue, contentKey)

struct DailyMissionData {
    enum class Save { CreateToy = 0, EarnMoney = 1, BuyAccesiorForRewardVideo = 2, DayCompleted = 3, UpgradeInterior = 4 };
    static const char* SaveName(Save save);

    std::string nameDailyMission;
    Save saveId = Save::CreateToy;
    std::vector<ParametersMissionLevel> listMissionSettings;

    Save SaveId() const { return saveId; }
    const std::string& NameDailyMission() const { return nameDailyMission; }
    const std::vector<ParametersMissionLevel>& ListMissionSettings() const { return listMissionSettings; }

    // The goal's current level and progress in the save record.
    int CurrentLevel() const;
    int Progress() const;
    // The claim: the level's money (sticker levels pay it too), progress back to 0, next level.
    void OnClickClaimButton() const;
    void OnClickGoButton() const;
};
TW_FIELDS(DailyMissionData, nameDailyMission, saveId, listMissionSettings)

struct DailyMissionsSettings {
    static constexpr const char* ResourcePath = "Ingame/DailyMissionData";
    float allTime = 86400.0f;
    std::vector<DailyMissionData> listDailyMissionDatas;
};
TW_FIELDS(DailyMissionsSettings, allTime, listDailyMissionDatas)

}  // namespace tw
