// The game's page of the cheat panel: after the base items, "Choose level (DAY STAGE)" and
// "Add 10K$"; "Unlock all" obtains every content key.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "game/cheats/CheatContent.h"

namespace tw::cheats {

class ZentrileCheatContent : public CheatContent {
public:
    static constexpr const char* ChooseLevelText = "Choose level (DAY STAGE)";
    static constexpr const char* AddMoneyText = "Add 10K$";
    static constexpr float AddedMoney = 10000.0f;
    static constexpr int MaxDay = 9999;
    static constexpr int StagesPerDay = 3;

    ZentrileCheatContent();

    void OnUnlockAll() override;
    void OnAddMoney();
    // Jumps to a day and stage, both from 1; saves and quits. Anything but two whole numbers
    // with one space between them, day 1..MaxDay and stage 1..3, changes nothing.
    void OnLoadLevel(const std::string& level);

    // The day and stage of "DAY STAGE", or none.
    static std::optional<std::pair<int, int>> ParseDayStage(const std::string& text);
};

}  // namespace tw::cheats
