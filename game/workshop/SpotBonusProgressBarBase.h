// A station's bonus bar: its bonuses and the progress last given. When the station ends,
// GetReward moves every bonus that progress earned into the level's won bonuses.
#pragma once

#include <vector>

#include "game/ui/UIBonusBar.h"
#include "game/state/SpotBonus.h"
#include "game/state/SpotBonusProgressBarSettings.h"

namespace tw {

class SpotBonusProgressBarBase : public UIBonusBar {
public:
    std::vector<SpotBonus> spotBonuses;
    float currentProgress = 0.0f;

    // Takes the bar's bonuses from the settings ("Ingame/SpotBonusProgressBarSettings");
    // without the asset the bar keeps none.
    void TakeBonuses(SpotBonusProgressBarSettings::BarKind kind);
    // Threshold rule: each bonus with currentProgress >= its neededProgress, in order.
    virtual void GetReward();
    virtual void UpdateSliderValue(float value) { currentProgress = value; }
    void ResetBar() override { UpdateSliderValue(0.0f); }
};

}  // namespace tw
