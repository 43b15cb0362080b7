#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/platform/ReachabilityWatcher.h"

using namespace engine::platform;
using namespace std::chrono_literals;

namespace {

// Readers get the remembered answer: however often they ask, the system is asked once per
// interval, and a change shows up within a few intervals.
TEST(ReachabilityWatcherTest, AnswersFromMemoryAndFollowsChanges) {
    std::atomic<int> asked{0};
    std::atomic<int> answer{static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork)};
    ReachabilityWatcher watcher(
        [&] {
            ++asked;
            return static_cast<NetworkReachability>(answer.load());
        },
        20ms);
    EXPECT_EQ(asked.load(), 1);  // the first answer is real, not a guess
    EXPECT_EQ(watcher.Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
    for (int i = 0; i < 100000; ++i) ASSERT_EQ(watcher.Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_LT(asked.load(), 1000);
    answer = static_cast<int>(NetworkReachability::NotReachable);
    for (int i = 0; i < 500 && watcher.Current() != NetworkReachability::NotReachable; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(watcher.Current(), NetworkReachability::NotReachable);
}

// Going away does not wait for the rest of a long interval.
TEST(ReachabilityWatcherTest, StopsPromptly) {
    const auto start = std::chrono::steady_clock::now();
    { ReachabilityWatcher watcher([] { return NetworkReachability::NotReachable; }, 1h); }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
}

}  // namespace
