// Background jobs: by default a job runs beside the caller; in a repeatable run each job, and
// every job it starts, has finished when Run returns, still off the caller's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/services/BackgroundJobs.h"

namespace engine::platform {
namespace {

struct WaitForEachJob {
    explicit WaitForEachJob(bool on) { BackgroundJobs::SetWaitForEachJob(on); }
    ~WaitForEachJob() { BackgroundJobs::SetWaitForEachJob(false); }
};

TEST(BackgroundJobsTest, ByDefaultAJobRunsBesideTheCaller) {
    ASSERT_FALSE(BackgroundJobs::WaitsForEachJob());
    BackgroundJobs jobs;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> finished{false};
    jobs.Run([released, &finished] {
        released.wait();  // held until the caller has gone on
        finished = true;
    });
    EXPECT_FALSE(finished.load()) << "Run returned before its job ended";
    release.set_value();
    jobs.WaitAll();
    EXPECT_TRUE(finished.load());
}

TEST(BackgroundJobsTest, WaitingForEachJobEndsItAndTheJobsItStartsBeforeRunReturns) {
    const WaitForEachJob on(true);
    BackgroundJobs jobs;
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> outer{false}, inner{false}, offTheCaller{false};
    jobs.Run([&] {
        offTheCaller = std::this_thread::get_id() != caller;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // an answer that takes a while
        jobs.Run([&] { inner = true; });  // as a dependency check goes on to the fetch
        outer = true;
    });
    EXPECT_TRUE(outer.load());
    EXPECT_TRUE(inner.load());
    EXPECT_TRUE(offTheCaller.load());
    EXPECT_EQ(jobs.RunningCount(), 0u);
}

}  // namespace
}  // namespace engine::platform
