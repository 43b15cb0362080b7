// The services' few jobs off the main thread (reading the fetched remote configuration).
// Each job runs on its own thread; finished threads are joined as new jobs start, and the
// owner joins the rest when it goes away. Jobs hand their results to the main thread
// through the engine's queue, never by touching game state.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::platform {

class BackgroundJobs {
public:
    BackgroundJobs() = default;
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    void Run(std::function<void()> job);
    // Repeatable runs (a fixed frame time): every job is waited for where it starts, so its
    // answer reaches the main thread's queue before the frame that asked goes on, on the same
    // frame however busy the machine is. Process-wide; off by default.
    static void SetWaitForEachJob(bool wait);
    static bool WaitsForEachJob();
    // Waits until no job is running, including jobs started by jobs (main thread only).
    void WaitAll();
    size_t RunningCount() const;

private:
    struct Job {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void JoinFinishedLocked();

    static inline std::atomic<bool> waitForEachJob_{false};
    mutable std::mutex mutex_;
    std::vector<Job> jobs_;
};

}  // namespace engine::platform
