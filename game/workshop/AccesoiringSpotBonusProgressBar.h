// The accessory station's bar: the worn accessories, five to a full bar (more go past
// it: six give 1.2).
#pragma once

#include "game/workshop/SpotBonusProgressBarBase.h"

namespace tw {

class AccesoiringSpotBonusProgressBar : public SpotBonusProgressBarBase {
public:
    static constexpr SpotBonusProgressBarSettings::BarKind Kind = SpotBonusProgressBarSettings::BarKind::Accesoiring;

protected:
    std::optional<float> Progress(const Value& value) const override;
    Value EmptyValue() const override { return {std::vector<AccesoirData>{}}; }
};

}  // namespace tw
