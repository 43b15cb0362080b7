/*
 * Turns parallel key and value lists into a parameter map; the sending methods have empty bodies.
 */
#include "game/services/Analytics.h"

namespace tw {

Analytics::EventParams Analytics::ConvertToEventParams(const std::vector<std::string>& keys,
                                                       const std::vector<nlohmann::json>& values) {
    EventParams out;
    // Keys {a, b} with values {5} give a = 5 and b = null; surplus values are ignored, and a
    // repeated key keeps its last value.
    for (size_t i = 0; i < keys.size(); ++i) out[keys[i]] = i < values.size() ? values[i] : nlohmann::json();
    return out;
}

void Analytics::SendEvent(AnalyticsEvent, const EventParams&) {}
void Analytics::DebugEvent(AnalyticsEvent, const EventParams&) {}
void Analytics::SendLevelStart(int) {}
void Analytics::SendLevelWin(int) {}

}  // namespace tw
