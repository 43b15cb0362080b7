/*
 * Follows configuration values from a JSON file to the services that hand them out. The first
 * tests cover the file alone: parsing, the single read and the single warning. The flow tests run
 * a whole engine, where a file is read by a background job and its result is taken over on the
 * main thread in a later frame. For remote config a fetched value takes effect after a separate
 * activation; until then the in-app defaults answer. Tests therefore either wait for jobs and step
 * frames themselves, or use PumpServices to do both until a condition holds.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/services/LocalRemoteConfigService.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/RemoteConfigFile.h"
#include "tests/engine/services/ServicesTestSupport.h"

using namespace engine::platform;
using engine::test::PumpServices;
using engine::test::ServicesTempDir;

namespace {

using Values = std::map<std::string, std::string>;

// Numbers and booleans become their JSON text, so 2 is kept as "2". Null, object and array values
// are dropped without a warning, and blanks in keys and values stay as they are.
TEST(RemoteConfigFileServicesTest, ParseKeepsValuesAsTextOrRejectsTheWholeFile) {
    struct Case {
        const char* text;
        Values analytics;
        Values remote;
        bool warns;
    };
    // A section that is null or absent counts as empty. A section of any other wrong type rejects
    // the file as a whole: with remote_config as an array, the valid analytics entry "a" is lost
    // too.
    const Case cases[] = {
        {R"({"analytics":{"a":"1","b":2,"c":true,"d":null,"e":{},"f":[1]},"remote_config":{"r":false}})",
         {{"a", "1"}, {"b", "2"}, {"c", "true"}},
         {{"r", "false"}},
         false},
        {R"({"analytics":{" x ":" 7 "}})", {{" x ", " 7 "}}, {}, false},
        {"{}", {}, {}, false},
        {R"({"analytics":null})", {}, {}, false},
        {"not json at all", {}, {}, true},
        {R"([1, 2])", {}, {}, true},
        {R"({"analytics":{"a":"1"},"remote_config":[1]})", {}, {}, true},
        {R"({"analytics":"1"})", {}, {}, true},
        {"", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RemoteConfigData d = RemoteConfigFile::Parse(c.text, "remote.json");
        EXPECT_EQ(d.analytics, c.analytics);
        EXPECT_EQ(d.remoteConfig, c.remote);
        EXPECT_EQ(!d.warning.empty(), c.warns);
        if (c.warns) {
            // The name passed to Parse has to appear in the warning, so a reader of the log can
            // tell which file is meant.
            EXPECT_NE(d.warning.find("remote.json"), std::string::npos);
        }
    }
}

TEST(RemoteConfigFileServicesTest, ReadsOnceAndHandsItsWarningOutOnce) {
    ServicesTempDir dir;
    RemoteConfigFile missing(dir.File("absent.json"));
    EXPECT_TRUE(missing.Read().analytics.empty());
    // Taking the warning clears it, and the second Read below doesn't bring it back.
    EXPECT_TRUE(missing.TakeWarning().has_value());
    EXPECT_FALSE(missing.TakeWarning().has_value());
    missing.Read();
    EXPECT_FALSE(missing.TakeWarning().has_value());

    RemoteConfigFile present(dir.Write("remote.json", R"({"analytics":{"k":"1"}})"));
    EXPECT_EQ(present.Read().analytics.at("k"), "1");
    // The file now says 2, but the object keeps the result of its first read and still answers 1.
    dir.Write("remote.json", R"({"analytics":{"k":"2"}})");
    EXPECT_EQ(present.Read().analytics.at("k"), "1");  // one fetch per run
    EXPECT_FALSE(present.TakeWarning().has_value());
}

TEST(RemoteConfigFileServicesTest, ShippedFileHoldsTheProductionValues) {
    // Built without a path, so it reads its default file. A missing key makes at() throw, which
    // fails the test as well.
    RemoteConfigFile shipped;
    const RemoteConfigData d = shipped.Read();
    EXPECT_EQ(d.warning, "");
    EXPECT_EQ(d.remoteConfig.at("is_review_phase_android"), "false");
}

// Case and surrounding blanks don't matter. Text that is neither true, false, 1 nor 0 gives no
// value instead of false, so a caller can tell "off" from "unreadable".
TEST(RemoteConfigServicesTest, ParseBoolTable) {
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"true", true}, {"TRUE", true},   {" 1 ", true},         {"1", true},         {"false", false},
        {"0", false},   {"False", false}, {"yes", std::nullopt}, {"2", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(LocalRemoteConfigService::ParseBool(text), expected) << text;
}

class RemoteConfigServicesFlowTest : public ::testing::Test {
protected:
    // Writes the file and points the services at it. The tests do this before they take a service
    // or start a job, so nothing has been read from another file by then.
    void UseFile(const std::string& text) {
        ServicesSettings s;
        s.remoteConfigFile = dir.Write("remote.json", text);
        services().SetSettings(s);
    }
    PlatformServices& services() { return t->Service<PlatformServices>(); }
    // The cast gives access to members of the local class such as SetFetchFails; it throws
    // std::bad_cast if the service is of another type.
    LocalRemoteConfigService& remote() {
        return dynamic_cast<LocalRemoteConfigService&>(services().remoteConfig());
    }

    // Declared before the engine and so destroyed after it: the folder is still there while the
    // engine shuts down.
    ServicesTempDir dir;
    tw::test::TestEngine t;
};

TEST_F(RemoteConfigServicesFlowTest, DependencyCheckContinuesOnAWorkerAndFetchCompletesOnTheMainThread) {
    UseFile(R"({"remote_config":{"switch":"false"}})");
    const auto mainThread = std::this_thread::get_id();
    std::thread::id checkThread, fetchThread;
    bool fetched = false;
    LocalRemoteConfigService& r = remote();
    // This callback runs on a worker and starts the fetch from there. The plain variables it
    // writes can be read by the test because WaitAll comes in between.
    r.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        checkThread = std::this_thread::get_id();
        EXPECT_EQ(status, DependencyStatus::Available);
        r.SetDefaultsAsync({{"switch", "true"}}, {});
        r.FetchAsync(std::chrono::seconds(0), [&](const FetchTask& task) {
            EXPECT_TRUE(task.isCompleted);
            fetchThread = std::this_thread::get_id();
            fetched = true;
        });
    });
    // Ends the background work without running a frame, which separates "the job is done" from
    // "the result was delivered".
    services().jobs().WaitAll();
    EXPECT_NE(checkThread, mainThread);
    EXPECT_FALSE(fetched);  // the result waits for the next frame
    t.Frames(1);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetchThread, mainThread);
    EXPECT_EQ(remote().LastFetchStatus(), FetchStatus::Success);
    EXPECT_NE(remote().LastFetchTime(), "");

    // The default "true" still answers although "false" has been fetched; the value changes after
    // ActivateAsync has finished.
    EXPECT_TRUE(remote().GetBool("switch"));  // fetched, not yet active
    bool activated = false;
    remote().ActivateAsync([&] { activated = true; });
    ASSERT_TRUE(PumpServices(t, [&] { return activated; }));
    EXPECT_FALSE(remote().GetBool("switch"));
    EXPECT_EQ(remote().GetString("switch"), "false");
}

TEST_F(RemoteConfigServicesFlowTest, UnreadableValuesFallBackToTheInAppDefault) {
    UseFile(R"({"remote_config":{"on":"yes","off":" FALSE "}})");
    // "yes" can't be read, so the default true applies. " FALSE " can be read and beats its
    // default. "bad" has an unreadable default and "absent" has none, so both end as false.
    remote().SetDefaultsAsync({{"on", "true"}, {"off", "true"}, {"bad", "maybe"}}, {});
    bool done = false;
    remote().FetchAsync(std::chrono::seconds(0),
                        [&](const FetchTask&) { remote().ActivateAsync([&] { done = true; }); });
    ASSERT_TRUE(PumpServices(t, [&] { return done; }));
    EXPECT_TRUE(remote().GetBool("on"));
    EXPECT_FALSE(remote().GetBool("off"));
    EXPECT_FALSE(remote().GetBool("bad"));
    EXPECT_FALSE(remote().GetBool("absent"));
}

// The dependency callback needs no frame, so WaitAll is enough for it; the fetch callback does,
// hence the pump.
TEST_F(RemoteConfigServicesFlowTest, FailuresAreReportedThroughTheStatus) {
    UseFile(R"({"remote_config":{"switch":"false"}})");
    remote().SetDependencyStatus(DependencyStatus::UnavailableMissing);
    std::optional<DependencyStatus> status;
    remote().CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    services().jobs().WaitAll();
    EXPECT_EQ(status, DependencyStatus::UnavailableMissing);

    remote().SetFetchFails(true);
    bool done = false;
    // A failed fetch still calls back, and activation still completes, so code waiting on either
    // doesn't hang. With no value fetched and no default set, the text is empty.
    remote().FetchAsync(std::chrono::seconds(0),
                        [&](const FetchTask&) { remote().ActivateAsync([&] { done = true; }); });
    ASSERT_TRUE(PumpServices(t, [&] { return done; }));
    EXPECT_EQ(remote().LastFetchStatus(), FetchStatus::Failure);
    EXPECT_EQ(remote().GetString("switch"), "");
}

// Analytics and remote config share one file object, and its warning can be taken once, so two
// users give one message. The fetch counts as a success even so, and analytics becomes ready with
// the caller's fallback.
TEST_F(RemoteConfigServicesFlowTest, MissingFileWarnsOnceForBothServices) {
    ServicesSettings s;
    s.remoteConfigFile = dir.File("absent.json");
    services().SetSettings(s);
    engine::LogCapture logs;
    services().analytics().Initialize();
    bool fetched = false;
    remote().FetchAsync(std::chrono::seconds(0), [&](const FetchTask&) { fetched = true; });
    ASSERT_TRUE(PumpServices(t, [&] { return fetched && services().analytics().IsRemoteConfigsReady(); }));
    EXPECT_EQ(logs.Count("could not be read; using the built-in defaults"), 1);
    EXPECT_EQ(remote().LastFetchStatus(), FetchStatus::Success);
    EXPECT_EQ(services().analytics().GetRemoteConfigsValueAsString("bonus_wheel", "1"), "1");
}

// Three stages: before Initialize the fallback answers; after the job ends the values are read but
// not yet visible; one frame later the file's "0" replaces the fallback "1".
TEST_F(RemoteConfigServicesFlowTest, AnalyticsValuesAreReadyOnlyAfterTheMainThreadTookThem) {
    UseFile(R"({"analytics":{"bonus_wheel":"0"}})");
    AnalyticsService& analytics = services().analytics();
    EXPECT_FALSE(analytics.IsRemoteConfigsReady());
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("bonus_wheel", "1"), "1");
    analytics.Initialize();
    services().jobs().WaitAll();
    EXPECT_FALSE(analytics.IsRemoteConfigsReady());
    t.Frames(1);
    EXPECT_TRUE(analytics.IsRemoteConfigsReady());
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("bonus_wheel", "1"), "0");
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("absent", "dflt"), "dflt");
}

}  // namespace
