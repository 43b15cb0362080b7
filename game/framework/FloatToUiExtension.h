// Compact text of a large number for the UI: 1500 -> "1.5K", 2500000 -> "2.5M".
#pragma once

#include <string>

namespace tw::Module::Utils::FloatToUiExtension {

// Values from 1000 up to below 1000 T; anything else (small, negative, infinite, NaN)
// raises NotImplementedException.
std::string ToUiFormat(float value);

}  // namespace tw::Module::Utils::FloatToUiExtension
