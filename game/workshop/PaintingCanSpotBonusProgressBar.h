// The paint-can station's bar: the flooded coverage (0..1) as it is.
#pragma once

#include "game/workshop/SpotBonusProgressBarBase.h"

namespace tw {

class PaintingCanSpotBonusProgressBar : public SpotBonusProgressBarBase {
public:
    static constexpr SpotBonusProgressBarSettings::BarKind Kind = SpotBonusProgressBarSettings::BarKind::PaintingCan;
};

}  // namespace tw
