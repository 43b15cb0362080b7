// A float range {MinValue, MaxValue} with the editor's slider bounds.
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

}  // namespace tw::Utility
