/*
 * Turns the worn accessories into a bar fraction, so three give 0.6; other values give no
 * progress.
 */
#include "game/workshop/AccesoiringSpotBonusProgressBar.h"

namespace tw {

std::optional<float> AccesoiringSpotBonusProgressBar::Progress(const Value& value) const {
    if (const auto* worn = std::get_if<std::vector<AccesoirData>>(&value))
        return static_cast<float>(worn->size()) / 5.0f;
    return std::nullopt;
}

}  // namespace tw
