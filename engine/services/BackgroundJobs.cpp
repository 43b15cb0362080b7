#include "engine/services/BackgroundJobs.h"

namespace engine::platform {

BackgroundJobs::~BackgroundJobs() {
    WaitAll();
}

void BackgroundJobs::SetWaitForEachJob(bool wait) { waitForEachJob_.store(wait); }

bool BackgroundJobs::WaitsForEachJob() { return waitForEachJob_.load(); }

void BackgroundJobs::Run(std::function<void()> job) {
    if (waitForEachJob_.load()) {
        // Still on a thread of its own (the job may check it is off the main thread); no lock is
        // held while it runs, so a job may start jobs of its own.
        std::thread(std::move(job)).join();
        return;
    }
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(mutex_);
    JoinFinishedLocked();
    std::thread t([job = std::move(job), finished] {
        job();
        finished->store(true);
    });
    jobs_.push_back({std::move(t), finished});
}

void BackgroundJobs::JoinFinishedLocked() {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->finished->load()) {
            it->thread.join();
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
}

void BackgroundJobs::WaitAll() {
    for (;;) {
        std::vector<Job> running;
        {
            std::lock_guard lock(mutex_);
            running.swap(jobs_);
        }
        if (running.empty()) return;
        for (auto& j : running)
            if (j.thread.joinable()) j.thread.join();
    }
}

size_t BackgroundJobs::RunningCount() const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& j : jobs_)
        if (!j.finished->load()) ++n;
    return n;
}

}  // namespace engine::platform
