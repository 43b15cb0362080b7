/*
 * Serves configuration values in three layers: defaults, fetched values and active values. A fetch
 * reads the file in a background job and fills only the fetched layer; ActivateAsync copies it to
 * the active one, which lookups try before the defaults. Callers therefore fetch, wait for the
 * callback, then activate. One mutex guards the layers and the status fields, since both the jobs
 * and the main thread touch them.
 */
#include "engine/services/LocalRemoteConfigService.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine::platform {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

const char* FetchStatusName(FetchStatus status) {
    switch (status) {
        case FetchStatus::Success:
            return "Success";
        case FetchStatus::Failure:
            return "Failure";
        case FetchStatus::Pending:
            return "Pending";
    }
    return "Failure";
}

LocalRemoteConfigService::LocalRemoteConfigService(std::shared_ptr<EventLog> log,
                                                   std::shared_ptr<RemoteConfigFile> file,
                                                   std::shared_ptr<BackgroundJobs> jobs,
                                                   std::weak_ptr<MainThreadQueue> mainQueue,
                                                   std::function<LocalDateTime()> now)
    : log_(std::move(log)),
      file_(std::move(file)),
      jobs_(std::move(jobs)),
      mainQueue_(std::move(mainQueue)),
      now_(std::move(now)) {}

void LocalRemoteConfigService::PostToMain(std::function<void()> fn) const {
    // If the queue is already gone, the callback is dropped without being run.
    if (auto q = mainQueue_.lock()) q->Post(std::move(fn));
}

void LocalRemoteConfigService::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> continuation) {
    DependencyStatus status;
    {
        // The status is copied at the time of the call, so a later SetDependencyStatus does not
        // change what this check reports. The continuation runs inside the job, not on the main
        // queue.
        std::lock_guard lock(mutex_);
        status = dependencyStatus_;
    }
    jobs_->Run([status, continuation = std::move(continuation)] {
        if (continuation) continuation(status);
    });
}

void LocalRemoteConfigService::SetDefaultsAsync(std::map<std::string, std::string> defaults,
                                                std::function<void()> done) {
    {
        std::lock_guard lock(mutex_);
        defaults_ = std::move(defaults);
    }
    if (done) PostToMain(std::move(done));
}

// The cache expiration is ignored: each call reads the file again.
void LocalRemoteConfigService::FetchAsync(std::chrono::seconds, std::function<void(const FetchTask&)> done) {
    std::weak_ptr<LocalRemoteConfigService> self = weak_from_this();
    jobs_->Run([self, done = std::move(done)] {
        // The strong pointer keeps the service alive during the read; if it was destroyed before
        // the job began, the job ends and done is not called.
        auto s = self.lock();
        if (!s) return;
        RemoteConfigData data = s->file_->Read();
        {
            std::lock_guard lock(s->mutex_);
            if (s->fetchFails_) {
                // The fetched layer is left as it was, so activating after a failed fetch applies
                // the values of the last successful one.
                s->lastFetchStatus_ = FetchStatus::Failure;
            } else {
                s->fetched_ = std::move(data.remoteConfig);
                s->lastFetchStatus_ = FetchStatus::Success;
            }
        }
        s->PostToMain([self, done] {
            auto service = self.lock();
            if (!service) return;
            if (auto warning = service->file_->TakeWarning()) Log::Warning("{}", *warning);
            for (const std::string& warning : service->file_->TakeValueWarnings()) Log::Warning("{}", warning);
            {
                std::lock_guard lock(service->mutex_);
                // The time is taken when the main queue runs this task, not when the read ends,
                // and a failed fetch keeps the earlier time.
                if (service->lastFetchStatus_ == FetchStatus::Success)
                    service->lastFetchTime_ = FormatLocalDateTime(service->now_());
            }
            // The task is built with true after a failed fetch as well; LastFetchStatus tells the
            // two apart.
            if (done) done(FetchTask{true});
        });
    });
}

void LocalRemoteConfigService::ActivateAsync(std::function<void()> done) {
    {
        std::lock_guard lock(mutex_);
        // Copied rather than moved, so activating twice without a new fetch leaves the same values
        // active.
        active_ = fetched_;
    }
    if (done) PostToMain(std::move(done));
}

FetchStatus LocalRemoteConfigService::LastFetchStatus() const {
    std::lock_guard lock(mutex_);
    return lastFetchStatus_;
}

std::string LocalRemoteConfigService::LastFetchTime() const {
    std::lock_guard lock(mutex_);
    return lastFetchTime_;
}

std::string LocalRemoteConfigService::GetString(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // An active value wins even when it is empty text; the default applies only when the key is
    // absent.
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

// Unlike GetString, this falls back to the default when the active value cannot be read as a
// boolean, and to false when the default cannot either.
bool LocalRemoteConfigService::GetBool(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) {
        if (auto v = ParseBool(it->second)) return *v;
        // insert reports true only the first time a key is added, which limits the warning to one
        // per key for the life of the service.
        if (warnedKeys_.insert(key).second)
            Log::Warning("Remote value \"{}\" = \"{}\" is neither true nor false; the game uses its default", key,
                         it->second);
    }
    if (auto it = defaults_.find(key); it != defaults_.end())
        if (auto v = ParseBool(it->second)) return *v;
    return false;
}

std::optional<bool> LocalRemoteConfigService::ParseBool(const std::string& text) {
    // The parameter is unsigned char because isspace is undefined for negative values, which a
    // plain char may hold for non-ASCII bytes.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    auto begin = std::find_if(text.begin(), text.end(), notSpace);
    auto end = std::find_if(text.rbegin(), text.rend(), notSpace).base();
    // In text made only of spaces the two searches cross, begin landing at the end and end at the
    // start; the comparison then gives an empty string. Otherwise " True " is cut to "True" and
    // lowered to "true".
    std::string t = begin < end ? std::string(begin, end) : std::string();
    std::transform(t.begin(), t.end(), t.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (t == "true" || t == "1") return true;
    if (t == "false" || t == "0") return false;
    return std::nullopt;
}

void LocalRemoteConfigService::LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
    log_->Append("event", name, parameters);
}

void LocalRemoteConfigService::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(mutex_);
    dependencyStatus_ = status;
}

void LocalRemoteConfigService::SetFetchFails(bool fails) {
    std::lock_guard lock(mutex_);
    fetchFails_ = fails;
}

}  // namespace engine::platform
