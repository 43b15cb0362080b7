/*
 * Turns each event into a record with a time stamp, keeps it in a list and appends it to the log
 * file. One mutex covers the list, the file write and the warning flag, so the lines in the file
 * follow the order of the list.
 */
#include "engine/services/EventLog.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/DataDir.h"

namespace engine::platform {

EventLog::EventLog(std::function<LocalDateTime()> now) : now_(std::move(now)) {}

void EventLog::Append(const std::string& kind, const std::string& id, nlohmann::ordered_json parameters) {
    EventRecord r;
    std::string stamp = FormatLocalDateTime(now_());
    // "2024-05-01 14:00:00" becomes "2024-05-01T14:00:00".
    if (const size_t space = stamp.find(' '); space != std::string::npos) stamp[space] = 'T';
    r.time = std::move(stamp);
    r.kind = kind;
    r.id = id;
    // Parameters that are not an object, such as null or an array, are recorded as an empty
    // object.
    r.parameters = parameters.is_object() ? std::move(parameters) : nlohmann::ordered_json::object();
    // The line is built before the record is moved into the list.
    const std::string line = ToJsonLine(r);
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(r));
    WriteLine(line);
}

void EventLog::WriteLine(const std::string& line) {
    const std::string path = ServicesDataFile(kFileName);
    if (path.empty()) return;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    // Warns once per log, though later events still try the file again.
    if (!out && !warnedWrite_) {
        warnedWrite_ = true;
        Log::Warning("Could not write the events log {}; events are kept in memory only", path);
    }
}

std::string EventLog::ToJsonLine(const EventRecord& record) {
    nlohmann::ordered_json j;
    j["time"] = record.time;
    j["kind"] = record.kind;
    j["id"] = record.id;
    j["parameters"] = record.parameters;
    // Invalid UTF-8 is replaced, as the default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<EventRecord> EventLog::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> EventLog::Ids(const std::string& kind) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> ids;
    for (const auto& e : events_)
        if (kind.empty() || e.kind == kind) ids.push_back(e.id);
    return ids;
}

void EventLog::Clear() {
    std::lock_guard lock(mutex_);
    // Lines already in the file stay there.
    events_.clear();
}

}  // namespace engine::platform
