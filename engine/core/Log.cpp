/*
 * Passes each message to spdlog, unless quiet, and then to the registered sinks in the order they
 * were added. All of it shares one mutex-guarded LogState, and LogCapture is a sink that stores
 * lines.
 */
#include "engine/core/Log.h"

#include <map>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool quiet = false;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // Sinks run from a copy after the lock is released, so a sink may log or remove itself without
    // deadlock. One removed meanwhile may still get this message.
    std::map<int, Sink> sinks;
    bool quiet;
    {
        std::lock_guard lock(s.mutex);
        sinks = s.sinks;
        quiet = s.quiet;
    }
    if (!quiet) {
        switch (level) {
            // The message is passed as an argument, so braces in it are not parsed as a format.
            case LogLevel::Info: spdlog::info("{}", message); break;
            case LogLevel::Warning: spdlog::warn("{}", message); break;
            case LogLevel::Error: spdlog::error("{}", message); break;
        }
    }
    const std::string text(message);
    for (auto& [id, sink] : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetQuiet(bool quiet) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel l, const std::string& t) { lines_.push_back({l, t}); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: "a" in the single line "banana" gives 1.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
