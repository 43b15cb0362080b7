// The spray-painting station's bar: the painted coverage (0..1) as it is.
#pragma once

#include "game/workshop/SpotBonusProgressBarBase.h"

namespace tw {

class PaintingSpotBonusProgressBar : public SpotBonusProgressBarBase {
public:
    static constexpr SpotBonusProgressBarSettings::BarKind Kind = SpotBonusProgressBarSettings::BarKind::Painting;
};

}  // namespace tw
