// The sticker station's bar: the applied stickers, three to a full bar (clamped).
#pragma once

#include "game/workshop/SpotBonusProgressBarBase.h"

namespace tw {

class StickeringSpotBonusProgressBar : public SpotBonusProgressBarBase {
public:
    static constexpr SpotBonusProgressBarSettings::BarKind Kind = SpotBonusProgressBarSettings::BarKind::Stickering;

protected:
    std::optional<float> Progress(const Value& value) const override;
    Value EmptyValue() const override { return {0}; }
};

}  // namespace tw
