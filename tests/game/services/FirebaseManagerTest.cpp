/*
 * Follows the remote switch for the review phase from a configuration file to its effects in the
 * game. A test writes the file, starts the manager and pumps frames until the configuration is
 * ready; the dependency check runs on a worker, and the result is applied on the main thread. The
 * effects are the choice of initially unlocked content, one call to the subscribers and the crash
 * reporting setting. On failure the ready flag stays false and no effect may show.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/CrashReporting.h"
#include "engine/services/LocalRemoteConfigService.h"
#include "game/services/FirebaseManager.h"
#include "game/state/UnlockContentSettings.h"
#include "tests/game/services/ServicesGameFixture.h"

using namespace tw;
using engine::platform::DependencyStatus;

namespace {

// Only stores the switch, so a test can see that the manager turned it on. The atomic allows it to
// be set on one thread and read on another.
class FakeCrashReporting : public engine::platform::CrashReporting {
public:
    void SetReportUncaughtExceptionsAsFatal(bool value) override { fatal = value; }
    bool ReportUncaughtExceptionsAsFatal() const override { return fatal; }
    std::atomic<bool> fatal{false};
};

// Holds what the manager changes from outside it: the unlock lists, the crash reporting switch and
// the values handed to subscribers. Tests that need several runs create further engines and set up
// their services again, but share these members.
class FirebaseManagerTest : public test::ServicesGameTest {
protected:
    FirebaseManagerTest() {
        services().SetCrashReporting(crashes);
        unlock.initialUnlockedContentKeys = {ContentKey::Toy_Lion, ContentKey::Color_Red};
        unlock.initialUnlockedContentKeysForReview = {ContentKey::Toy_Cow};
        // Makes the fixture's own object the active asset, so the manager's change to the key list
        // can be read straight from unlock.
        UnlockContentSettings::asset.Use(unlock);
        // What the customer orders and the start-up do with the switch.
        subscription = FirebaseManager::OnReviewPhaseApplied.Subscribe([this](bool review) {
            // Keeps each value in order, so comparing with a one-element list also proves that the
            // switch was announced exactly once.
            ordersReviewPhase.push_back(review);
            canShowFirstWheel = !review;
        });
    }
    ~FirebaseManagerTest() override {
        // The callback writes to this fixture through its captured pointer, so it has to be
        // unhooked before the fixture's members go away.
        subscription.Dispose();
    }
    void UseFile(const char* name, const char* text) {
        engine::platform::ServicesSettings s;
        // A null text leaves the file unwritten and only passes on its path, which gives the case
        // of a missing file.
        s.remoteConfigFile = text ? dir.Write(name, text) : dir.File(name);
        services().SetSettings(s);
    }
    engine::platform::LocalRemoteConfigService& remote() {
        return dynamic_cast<engine::platform::LocalRemoteConfigService&>(services().remoteConfig());
    }
    // Only adds the component. The start-up moves on when the test runs frames, so the ready flag
    // can still be checked as false right after this.
    FirebaseManager* StartManager() {
        auto* m = t.Create("FirebaseManager")->AddComponent<FirebaseManager>();
        return m;
    }

    engine::test::ServicesTempDir dir;
    std::shared_ptr<FakeCrashReporting> crashes = std::make_shared<FakeCrashReporting>();
    UnlockContentSettings unlock;
    std::vector<bool> ordersReviewPhase;
    // Starts as false, so finding it true shows that the callback ran with the review phase off.
    bool canShowFirstWheel = false;
    engine::Subscription subscription;
    engine::LogCapture logs;
};

TEST_F(FirebaseManagerTest, ProductionValuesTurnTheReviewPhaseOff) {
    // The value is the text "false", not a JSON boolean; the manager has to read it as off.
    UseFile("remote.json", R"({"remote_config":{"is_review_phase_android":"false"}})");
    FirebaseManager* m = StartManager();
    EXPECT_FALSE(FirebaseManager::IsRemoteConfigReady());
    ASSERT_TRUE(Pump([] { return FirebaseManager::IsRemoteConfigReady(); }));
    EXPECT_EQ(FirebaseManager::Instance(), m);
    EXPECT_FALSE(m->isReviewPhase());
    EXPECT_EQ(m->dependencyStatus(), DependencyStatus::Available);
    // With the review phase off, the normal list stays as the constructor set it.
    EXPECT_EQ(unlock.initialUnlockedContentKeys,
              (std::vector<ContentKey>{ContentKey::Toy_Lion, ContentKey::Color_Red}));
    EXPECT_EQ(ordersReviewPhase, std::vector<bool>{false});
    EXPECT_TRUE(canShowFirstWheel);
    EXPECT_TRUE(crashes->fatal);
    EXPECT_TRUE(logs.Contains("Fetching data..."));
    EXPECT_TRUE(logs.Contains("RemoteConfig configured and ready!"));
    EXPECT_TRUE(logs.Contains("Remote data loaded and ready for use. Last fetch time 2024-05-01 14:00:00."));
    // Counts the two lines checked above that contain "Remote", the configured one and the loaded
    // one, so neither may be logged twice.
    EXPECT_EQ(logs.Count("Remote"), 2);
}

TEST_F(FirebaseManagerTest, WithoutTheKeyTheInAppDefaultKeepsTheReviewPhase) {
    // Three ways to end with the phase on: no key at all, an explicit true, and a text that cannot
    // be read as a boolean. The first and last rest on the built-in default.
    const std::pair<const char*, const char*> files[] = {
        {"no-key.json", R"({"remote_config":{}})"},
        {"true.json", R"({"remote_config":{"is_review_phase_android":true}})"},
        {"unreadable-value.json", R"({"remote_config":{"is_review_phase_android":"maybe"}})"},
    };
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        test::TestEngine run;  // each file is a run of its own
        // The new engine needs the store, the unlock asset and the services set up once more,
        // because the fixture did this for its own engine.
        engine::Prefs::Use(store);
        UnlockContentSettings::asset.Use(unlock);
        auto& services = run->Service<engine::platform::PlatformServices>();
        services.SetCrashReporting(crashes);
        engine::platform::ServicesSettings s;
        s.remoteConfigFile = dir.Write(name, text);
        services.SetSettings(s);
        // The pass before has replaced this list with the review keys. Without the reset, the
        // check below would hold even if nothing had been applied.
        unlock.initialUnlockedContentKeys = {ContentKey::Toy_Lion};
        ordersReviewPhase.clear();
        // Set to the opposite of the expected result, so false can only come from the callback.
        canShowFirstWheel = true;
        auto* m = run.Create("FirebaseManager")->AddComponent<FirebaseManager>();
        ASSERT_TRUE(engine::test::PumpServices(run, [] { return FirebaseManager::IsRemoteConfigReady(); }));
        EXPECT_TRUE(m->isReviewPhase());
        EXPECT_EQ(unlock.initialUnlockedContentKeys, std::vector<ContentKey>{ContentKey::Toy_Cow});
        EXPECT_EQ(ordersReviewPhase, std::vector<bool>{true});
        EXPECT_FALSE(canShowFirstWheel);
    }
}

TEST_F(FirebaseManagerTest, AMissingOrMalformedFileGivesTheDefaultsWithOneWarning) {
    // The cast gives both list elements the same type; a bare nullptr beside a string literal
    // would not let the loop's type be deduced.
    for (const char* text : {static_cast<const char*>(nullptr), "{ broken"}) {
        SCOPED_TRACE(text ? text : "missing");
        test::TestEngine run;
        engine::Prefs::Use(store);
        auto& services = run->Service<engine::platform::PlatformServices>();
        services.SetCrashReporting(crashes);
        engine::platform::ServicesSettings s;
        s.remoteConfigFile = text ? dir.Write("bad.json", text) : dir.File("absent.json");
        services.SetSettings(s);
        logs.Clear();
        // Gives the file a second reader. Two readers of the same bad file must still produce one
        // warning between them.
        services.analytics().Initialize();  // the analytics values read the same file
        run.Create("FirebaseManager")->AddComponent<FirebaseManager>();
        ASSERT_TRUE(engine::test::PumpServices(run, [&] {
            // Waits for both readers, so a late second warning would already be in the log when it
            // is counted.
            return FirebaseManager::IsRemoteConfigReady() && services.analytics().IsRemoteConfigsReady();
        }));
        EXPECT_TRUE(FirebaseManager::Instance()->isReviewPhase());
        int warnings = 0;
        // Each comparison adds 0 or 1, which counts the warnings whatever their text.
        for (const auto& l : logs.lines()) warnings += l.level == engine::LogLevel::Warning;
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(logs.Count("using the built-in defaults"), 1);
    }
}

TEST_F(FirebaseManagerTest, TheSwitchIsAppliedOnTheMainThreadNeverOnTheWorker) {
    UseFile("remote.json", R"({"remote_config":{"is_review_phase_android":"false"}})");
    StartManager();
    t.Frames(1);  // Start: the dependency check goes to its worker
    // Lets the worker jobs finish without running a frame. The repeats leave room for a job that
    // queues another.
    for (int i = 0; i < 3; ++i) services().jobs().WaitAll();
    EXPECT_FALSE(FirebaseManager::IsRemoteConfigReady());
    EXPECT_TRUE(ordersReviewPhase.empty());
    // The worker has had its chance, yet the list still has its two normal keys and no subscriber
    // was called. Only the frames pumped below may apply the result.
    EXPECT_EQ(unlock.initialUnlockedContentKeys.size(), 2u);
    ASSERT_TRUE(Pump([] { return FirebaseManager::IsRemoteConfigReady(); }));
}

TEST_F(FirebaseManagerTest, FailuresAreLoggedAndTheStartUpKeepsWaiting) {
    // Each row breaks one stage, the dependency check or the fetch, and names the error expected
    // for it. The file itself is valid, so the failure can only come from the broken stage.
    struct Case {
        const char* name;
        std::function<void(engine::platform::LocalRemoteConfigService&)> breakIt;
        const char* error;
    };
    const Case cases[] = {
        {"dependencies", [](auto& r) { r.SetDependencyStatus(DependencyStatus::UnavailableMissing); },
         "Could not resolve all remote configuration dependencies: UnavailableMissing"},
        {"fetch", [](auto& r) { r.SetFetchFails(true); },
         "FetchComplete was unsuccessful\nLastFetchStatus: Failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEngine run;
        auto& services = run->Service<engine::platform::PlatformServices>();
        services.SetCrashReporting(crashes);
        engine::platform::ServicesSettings s;
        s.remoteConfigFile =
            dir.Write("remote.json", R"({"remote_config":{"is_review_phase_android":"false"}})");
        services.SetSettings(s);
        // Has to happen before the manager is created, since its start-up uses these settings.
        c.breakIt(dynamic_cast<engine::platform::LocalRemoteConfigService&>(services.remoteConfig()));
        logs.Clear();
        ordersReviewPhase.clear();
        run.Create("FirebaseManager")->AddComponent<FirebaseManager>();
        // False means that pumping gave up before the flag was set. A failed start-up does not
        // report itself as ready.
        EXPECT_FALSE(engine::test::PumpServices(run, [] { return FirebaseManager::IsRemoteConfigReady(); }));
        EXPECT_EQ(logs.Count(c.error), 1);
        EXPECT_TRUE(ordersReviewPhase.empty());
        // Two keys mean the normal list was not swapped for the review list, which has one.
        EXPECT_EQ(unlock.initialUnlockedContentKeys.size(), 2u);
    }
}

TEST_F(FirebaseManagerTest, OneInstanceLivesAcrossSceneLoads) {
    UseFile("remote.json", "{}");
    auto* first = StartManager();
    // The reference turns false once its object is destroyed, so the check below works without
    // touching a dead object.
    engine::Ref<engine::GameObject> second(t.Create("copy"));
    second->AddComponent<FirebaseManager>();
    // No frame has run since the copy was added, so the copy must be removed during AddComponent
    // itself.
    EXPECT_FALSE(second);
    EXPECT_EQ(FirebaseManager::Instance(), first);
    // Being in the persistent scene is what lets the first instance outlive a scene load.
    EXPECT_EQ(first->gameObject().scene(), &t->scenes().persistentScene());
}

}  // namespace
