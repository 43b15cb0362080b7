/*
 * Runs the probe once in the constructor and then after each interval on its own thread, which the
 * destructor wakes and joins.
 */
#include "engine/platform/ReachabilityWatcher.h"

namespace engine::platform {

ReachabilityWatcher::ReachabilityWatcher(Probe probe, std::chrono::milliseconds interval)
    : probe_(std::move(probe)), interval_(interval), current_(static_cast<int>(probe_())) {
    thread_ = std::thread([this] { Run(); });
}

ReachabilityWatcher::~ReachabilityWatcher() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ReachabilityWatcher::Run() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, interval_, [this] { return stop_; })) {
        // Unlocked while probing, so the destructor can set stop_ meanwhile; its join still waits
        // for that probe.
        lock.unlock();
        current_.store(static_cast<int>(probe_()));
        lock.lock();
    }
}

}  // namespace engine::platform
