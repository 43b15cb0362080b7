// Keeps the device's last known reachability without asking the system on every frame: a
// background thread asks once per interval and the answer is read from memory. The first
// answer is asked for at once, so the watcher never starts with a guess.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/platform/Network.h"

namespace engine::platform {

class ReachabilityWatcher {
public:
    using Probe = std::function<NetworkReachability()>;
    ReachabilityWatcher(Probe probe, std::chrono::milliseconds interval);
    ~ReachabilityWatcher();
    ReachabilityWatcher(const ReachabilityWatcher&) = delete;
    ReachabilityWatcher& operator=(const ReachabilityWatcher&) = delete;

    // The latest answer (any thread; a load from memory).
    NetworkReachability Current() const { return static_cast<NetworkReachability>(current_.load()); }

private:
    void Run();

    Probe probe_;
    std::chrono::milliseconds interval_;
    std::atomic<int> current_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine::platform
