#include "game/framework/FloatToUiExtension.h"

#include <cmath>
#include <fmt/format.h>

#include "game/framework/NotImplementedException.h"

namespace tw::Module::Utils::FloatToUiExtension {

std::string ToUiFormat(float value) {
    static const char* const suffixes[] = {"", "K", "M", "B", "T"};
    int divisions = 0;
    // Stops after the fifth division: infinity would otherwise divide forever.
    while (value >= 1000.0f && divisions < 5) {
        value /= 1000.0f;
        ++divisions;
    }
    if (divisions == 0 || divisions > 4) throw NotImplementedException(fmt::format("ToUiFormat: no suffix for {}", value));
    // "0.##": at most two decimals, rounded half away from zero, no trailing zeros.
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    std::string text = fmt::format("{:.2f}", rounded);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + suffixes[divisions];
}

}  // namespace tw::Module::Utils::FloatToUiExtension
