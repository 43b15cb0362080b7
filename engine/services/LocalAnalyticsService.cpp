/*
 * Appends session, progression and design records to the event log, and answers remote-value
 * lookups from a map filled in the background. Initialize logs the session start, reads the file
 * in a job, then posts the values to the main queue, where they are stored and the ready flag is
 * raised. Until then lookups return the caller's default.
 */
#include "engine/services/LocalAnalyticsService.h"

#include "engine/core/Log.h"

namespace engine::platform {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Undefined";
}

LocalAnalyticsService::LocalAnalyticsService(std::shared_ptr<EventLog> log,
                                             std::shared_ptr<RemoteConfigFile> file,
                                             std::shared_ptr<BackgroundJobs> jobs,
                                             std::weak_ptr<MainThreadQueue> mainQueue)
    : log_(std::move(log)),
      file_(std::move(file)),
      jobs_(std::move(jobs)),
      mainQueue_(std::move(mainQueue)) {}

void LocalAnalyticsService::Initialize() {
    if (initialized_) return;
    // Set before any work, so a repeated call neither logs a second session_start nor reads the
    // file again.
    initialized_ = true;
    Log::Info("Analytics service started");
    // Like a real analytics service, a session starts with the service.
    log_->Append("session", "session_start", {});
    // Held weakly so a pending job does not keep the service alive. The service must be owned by a
    // shared_ptr, or this pointer is empty and the values are dropped.
    std::weak_ptr<LocalAnalyticsService> self = weak_from_this();
    auto file = file_;
    auto queue = mainQueue_;
    jobs_->Run([self, file, queue] {
        RemoteConfigData data = file->Read();
        auto q = queue.lock();
        if (!q) return;
        q->Post([self, file, values = std::move(data.analytics)] {
            if (auto warning = file->TakeWarning()) Log::Warning("{}", *warning);
            for (const std::string& warning : file->TakeValueWarnings()) Log::Warning("{}", warning);
            if (auto s = self.lock()) {
                // Stored by the posted task rather than the job, since lookups read the map
                // without a lock.
                s->values_ = values;
                s->ready_ = true;
            }
        });
    });
}

void LocalAnalyticsService::AddProgressionEvent(ProgressionStatus status, const std::string& part1,
                                                const std::string& part2, const std::string& part3) {
    // Empty parts add no separator: "world1", "", "boss" gives "world1:boss".
    std::string id = part1;
    for (const std::string* p : {&part2, &part3})
        if (!p->empty()) id += ":" + *p;
    log_->Append("progression", id, {{"status", ProgressionStatusName(status)}});
}

void LocalAnalyticsService::AddDesignEvent(const std::string& eventId) {
    log_->Append("design", eventId);
}

std::string LocalAnalyticsService::GetRemoteConfigsValueAsString(const std::string& key,
                                                                 const std::string& defaultValue) const {
    if (!ready_) return defaultValue;
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

}  // namespace engine::platform
