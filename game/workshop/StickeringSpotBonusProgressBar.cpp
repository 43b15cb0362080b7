/*
 * Turns a sticker count into a fill: 2 gives about 0.67, 5 gives 1, a non-int value none.
 */
#include "game/workshop/StickeringSpotBonusProgressBar.h"

#include <algorithm>

namespace tw {

std::optional<float> StickeringSpotBonusProgressBar::Progress(const Value& value) const {
    if (const int* count = std::get_if<int>(&value))
        return std::clamp(static_cast<float>(*count) / 3.0f, 0.0f, 1.0f);
    return std::nullopt;
}

}  // namespace tw
