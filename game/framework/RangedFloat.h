// Float and whole-number ranges {MinValue, MaxValue} with the editor's slider bounds.
#pragma once

#include "engine/assets/JsonFields.h"

namespace tw::Utility {

struct RangedFloat {
    float MinValue = 0.0f;
    float MaxValue = 0.0f;
    float _rangeMin = 0.0f;
    float _rangeMax = 1.0f;
};
TW_FIELDS(RangedFloat, MinValue, MaxValue, _rangeMin, _rangeMax)

// The whole-number range; its constructor keeps only the range used, not the slider bounds.
struct RangedInt {
    RangedInt() = default;
    RangedInt(int minValue, int maxValue, int /*rangeMin*/ = 0, int /*rangeMax*/ = 0)
        : MinValue(minValue), MaxValue(maxValue) {}
    int MinValue = 0;
    int MaxValue = 0;
    int _rangeMin = 0;
    int _rangeMax = 0;
};
TW_FIELDS(RangedInt, MinValue, MaxValue, _rangeMin, _rangeMax)

}  // namespace tw::Utility
