#include "engine/prefs/PrefsStore.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>

namespace engine {

PrefsStore::~PrefsStore() = default;

bool PrefsStore::IsStorableFloat(const std::string& key, float value) {
    if (std::isfinite(value)) return true;
    Log::Warning("Prefs: refused to store a non-finite float under key \"{}\"", key);
    return false;
}

nlohmann::json PrefsStore::FloatToJson(float value) {
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, value);
    double asDouble = value;
    std::from_chars(buf, written.ptr, asDouble);
    return asDouble;
}

}  // namespace engine
