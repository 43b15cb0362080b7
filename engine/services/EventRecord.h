// One analytics or attribution event as the local services record it.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine::platform {

struct EventRecord {
    std::string time;  // local wall-clock time, "2024-05-01T14:00:00"
    std::string kind;  // "progression", "design", "attribution", "ad_revenue", "event"
    std::string id;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
};

}  // namespace engine::platform
