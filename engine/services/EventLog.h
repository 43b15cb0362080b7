// Where the local analytics and attribution services deliver their events: each one is
// kept in memory (for tests and tools) and appended as one JSON line to events.jsonl in
// the services' data folder.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/EventRecord.h"
#include "engine/services/LocalDateTime.h"

namespace engine::platform {

class EventLog {
public:
    static constexpr const char* kFileName = "events.jsonl";

    // `now` gives the time stamp of each event.
    explicit EventLog(std::function<LocalDateTime()> now);

    void Append(const std::string& kind, const std::string& id,
                nlohmann::ordered_json parameters = nlohmann::ordered_json::object());

    std::vector<EventRecord> Events() const;
    // The ids of the recorded events of one kind (every kind when empty), in order.
    std::vector<std::string> Ids(const std::string& kind = {}) const;
    void Clear();

    static std::string ToJsonLine(const EventRecord& record);

private:
    void WriteLine(const std::string& line);

    std::function<LocalDateTime()> now_;
    mutable std::mutex mutex_;
    std::vector<EventRecord> events_;
    bool warnedWrite_ = false;
};

}  // namespace engine::platform
