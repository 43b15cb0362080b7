// The inflating station's bar: the inflate progress as it is; a bonus is earned only
// by releasing within 0.05 of its mark.
#pragma once

#include "game/workshop/SpotBonusProgressBarBase.h"

namespace tw {

class FillerSpotBonusProgressBar : public SpotBonusProgressBarBase {
public:
    static constexpr SpotBonusProgressBarSettings::BarKind Kind = SpotBonusProgressBarSettings::BarKind::Filler;
    static constexpr float Window = 0.05f;
    // Window rule: each bonus with |currentProgress - neededProgress| < 0.05.
    void GetReward() override;
};

}  // namespace tw
