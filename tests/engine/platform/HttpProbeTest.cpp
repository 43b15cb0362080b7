// The connectivity probe: answers reach the main thread, and releasing a probe whose address
// never answers neither waits for the request nor delivers a late answer.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/platform/HttpProbe.h"
#include "tests/app/LocalHttpServer.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::platform;
using tw::test::LocalHttpServer;

namespace {

class HttpProbeTest : public ::testing::Test {
protected:
    // Runs frames until the answer has come or the probe's own time limit has surely passed.
    std::optional<ProbeResult> Answer(HttpProbe& probe) {
        std::optional<ProbeResult> got;
        probe.Probe([&](const ProbeResult& r) { got = r; });
        for (int i = 0; i < 2000 && !got; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            t.Frames(1);
        }
        return got;
    }
    tw::test::TestEngine t;
};

TEST_F(HttpProbeTest, AnswersComeThroughTheMainThreadQueue) {
    LocalHttpServer server;
    HttpProbe up(server.url(), t->mainThreadQueue(), 5);
    const auto ok = Answer(up);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->ok);
    EXPECT_EQ(ok->httpStatus, 200);

    HttpProbe refused("http://127.0.0.1:9/", t->mainThreadQueue(), 5);  // nothing listens there
    const auto no = Answer(refused);
    ASSERT_TRUE(no);
    EXPECT_FALSE(no->ok);
    EXPECT_FALSE(no->error.empty());
}

TEST_F(HttpProbeTest, ReleasingAProbeWithARequestUnderWayDropsTheRequest) {
    LocalHttpServer silent(LocalHttpServer::Mode::Silent);
    bool answered = false;
    auto probe = std::make_shared<HttpProbe>(silent.url(), t->mainThreadQueue(), 30);
    probe->Probe([&](const ProbeResult&) { answered = true; });
    while (silent.requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));

    // The release happens on another thread so a release that waits for the request's 30 s
    // limit shows as a release still under way long after it should have returned.
    auto released = std::make_shared<std::promise<void>>();
    auto done = released->get_future();
    std::thread([probe = std::move(probe), released]() mutable {
        probe.reset();
        released->set_value();
    }).detach();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "the release waited for a request nobody answers";
    t.Frames(2);
    EXPECT_FALSE(answered) << "a released probe delivers nothing";
}

}  // namespace
