/*
 * Runs the game's start-up in a simulated engine and checks what a player would meet, from the
 * connection check to the main scene. The fixture builds a fresh engine and storage with a network
 * probe that each test steers. A test prepares saved data, clock and services first, then calls
 * StartGame, because the start reads them as it runs. From there it steps frames until a condition
 * holds and checks scenes, saved values and log lines. Static settings of GameStarter outlive the
 * engine, so a test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "engine/ui/ScreenTargets.h"
#include "engine/ui/Slider.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameStarter.h"
#include "game/state/IStartupWheel.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderSettings.h"
#include "game/shop/ToyCollectionController.h"
#include "game/ui/UIController.h"
#include "game/services/FirebaseManager.h"
#include "game/state/SceneReloadOnFocus.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/WallClock.h"
#include "game/state/GameManager.h"
#include "game/state/InternetConnectionManager.h"
#include "game/state/LevelPrefab.h"
#include "game/state/LevelPrefabManager.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

// Answers each probe at the start of the next frame, like a fast network.
class FakeProbe : public engine::platform::ConnectivityProbe {
public:
    bool online = false;
    // Counts failed probes as well as successful ones, so the retry tests can read the number of
    // attempts from it.
    int calls = 0;
    void Probe(std::function<void(const engine::platform::ProbeResult&)> done) override {
        ++calls;
        engine::platform::ProbeResult r;
        r.ok = online;
        // The answer is fixed when the probe is made: switching online afterwards changes the next
        // probe, not the one in flight. The callback and the result are captured by value because
        // both must outlive this call.
        engine::Engine::Current().mainThreadQueue()->Post([done, r] { done(r); });
    }
};

class StartupTest : public tw::test::PlayerStorageFixture {
protected:
    // Storage is prepared before the engine exists, and the probe before RegisterGame, which
    // receives it through the options. The fixture keeps its own pointer to the probe so that a
    // test can switch it while the game runs.
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        // Fixes the reachability answer whatever network the test machine has, which leaves the
        // fake probe to decide between online and offline.
        engine::platform::Network::SetReachabilityOverride(engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        probe = std::make_shared<FakeProbe>();
        // One frame is 0.02 s of game time, so 50 frames make a second; the frame limits in these
        // tests are based on that.
        t = std::make_unique<tw::test::TestEngine>(0.02);
        BootOptions options;
        options.probe = probe;
        RegisterGame(t->engine(), options);
        // Lets TapNamed turn a button's name into the point where it stands on screen at that
        // moment.
        t->Pointer().SetFinder([](const std::string& name) { return engine::ui::ScreenTargets::CentreOf(name); });
    }
    void TearDown() override {
        // The engine goes first, while the storage and the reachability override it ran with are
        // still in place.
        t.reset();
        engine::platform::Network::SetReachabilityOverride(std::nullopt);
        PlayerStorageFixture::TearDown();
    }
    GameStarter* Starter() { return engine::FindObjectOfType<GameStarter>(); }
    engine::SceneManager& Scenes() { return t->engine().scenes(); }
    // Frames until the condition holds (false after the limit). A long limit only guards
    // against a hang: the remote values answer from background jobs in real time, so past
    // the limit it goes on frame by frame for up to 30 s of real time before giving up.
    bool RunUntil(const std::function<bool()>& cond, int maxFrames = 2000) {
        // The condition is checked before each frame, so one that already holds costs no frame,
        // and the loop stops on the very frame that made it true.
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            TapThroughWheel();
            t->Frames(1);
        }
        // A limit below 1000 frames is a strict bound: the test then states how soon something
        // must happen, and extra real time would hide a delay.
        if (maxFrames < 1000) return cond();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!cond() && std::chrono::steady_clock::now() < deadline) {
            TapThroughWheel();
            t->Frames(1);
            // Gives the background jobs processor time; without the pause the loop would race
            // through frames while they are still working.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return cond();
    }

    // A fresh start stops at the first-start wheel (a returning player at the returning
    // one): the player spins it and takes the prize, by taps on its buttons.
    void TapThroughWheel() {
        // Called before every frame, so it holds back while earlier input is still playing;
        // otherwise the same tap would be queued again and again.
        if (!tapThroughWheels || !t->Pointer().Idle()) return;
        // The take button is looked for before the spin button, and one call taps at most one of
        // them.
        for (const char* button : {"buttonGet", "buttonSpin"})
            if (engine::ui::ScreenTargets::CentreOf(button)) {
                t->Pointer().TapNamed(button);
                return;
            }
    }

    // Cleared by a test that works the wheel itself, so that RunUntil does not tap ahead of it.
    bool tapThroughWheels = true;
    std::shared_ptr<FakeProbe> probe;
    std::unique_ptr<tw::test::TestEngine> t;
};

TEST_F(StartupTest, OfflineShowsOnlyTheNoConnectionTextAndRetriesEveryTwoSeconds) {
    engine::LogCapture logs;
    StartGame(t->engine());
    // Nine seconds ends between the fifth probe at about 8 s and a sixth at about 10 s, so a few
    // frames of drift do not change the count.
    t->Seconds(9.0);
    GameStarter* s = Starter();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->alreadyCalled());
    EXPECT_TRUE(s->noInternetText->activeSelf());
    // Probes at 0, ~2, ~4, ~6 and ~8 s of game time.
    EXPECT_EQ(probe->calls, 5);
    EXPECT_EQ(logs.Count("Internet is not reachable"), 5);
    EXPECT_EQ(Scenes().GetSceneByName("Main"), nullptr);

    probe->online = true;
    // 200 frames are 4 s, enough for one two-second retry to come round. The loop stops on the
    // frame of the answer, which is what lets the next check see the state before loading starts.
    ASSERT_TRUE(RunUntil([&] { return s->isInternetReachable(); }, 200));
    EXPECT_FALSE(s->alreadyCalled()) << "loading starts on the frame after the answer";
    t->Frames(1);
    EXPECT_TRUE(s->alreadyCalled());
    EXPECT_FALSE(s->noInternetText->activeSelf());
    const int callsAfter = probe->calls;
    // Six seconds would hold about three more probes if the retry loop were still running.
    t->Seconds(6.0);
    EXPECT_EQ(probe->calls, callsAfter) << "no probe after the first success";
}

TEST_F(StartupTest, OnlineStartFillsTheBarThenHandsOverToMain) {
    engine::LogCapture logs;
    probe->online = true;
    StartGame(t->engine());
    GameStarter* s = Starter();
    ASSERT_TRUE(RunUntil([&] { return s->asyncLoad() != nullptr; }));
    // The starter is destroyed with its scene, so its end is checked through this Ref; the raw
    // pointer must not be used after the hand-over.
    engine::Ref<GameStarter> starter(s);
    auto op = s->asyncLoad();
    // The load may not activate its scene yet, which keeps the loading screen up while the bar
    // fills.
    EXPECT_FALSE(op->allowSceneActivation);
    EXPECT_EQ(PlayerStorage::LoadedData().CurrentLevelIndex, 0);
    // The bar as the player sees it, frame by frame, while the starter lives.
    std::vector<float> shown;
    engine::Ref<engine::ui::Slider> bar = s->progressSlider;
    ASSERT_TRUE(bar);
    ASSERT_TRUE(RunUntil([&] {
        // Only a changed value is recorded, so frames that show the same value count once. The Ref
        // is tested first because the bar can vanish together with its scene.
        if (bar && (shown.empty() || shown.back() != bar->value())) shown.push_back(bar->value());
        return op->isDone;
    }));
    // 152 visible steps below the full bar (0, 0.0066, ... in single precision), then the full bar.
    ASSERT_EQ(shown.size(), 153u);
    EXPECT_EQ(shown.front(), 0.0f);
    EXPECT_LT(shown[151], 1.0f);
    // Index 151 is the last step below full: 151 times about 0.0066 is roughly 0.997, and one more
    // step would pass 1.
    EXPECT_GT(shown[151], 0.99f);
    EXPECT_EQ(shown.back(), 1.0f);
    // The entry scene may outlive the finished load by a few frames, but by no more than five.
    ASSERT_TRUE(RunUntil([&] { return Scenes().GetSceneByName("EntryPoint") == nullptr; }, 5));
    EXPECT_EQ(Scenes().GetActiveScene()->name(), "Main");
    EXPECT_FALSE(starter);
    EXPECT_TRUE(engine::Prefs::HasKey("LastEnterTime"));
    EXPECT_TRUE(engine::Prefs::HasKey("player_data"));
    EXPECT_EQ(engine::Prefs::GetString("SavedVersionKey"), TW_APP_VERSION);
    LevelPrefabManager* m = LevelPrefabManager::Instance();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->CurrentLevelPrefab(), nullptr);
    EXPECT_EQ(m->CurrentLevelPrefab()->templateName, "ShopLevel");
    // The level has to belong to the new scene; one created in the entry scene would be unloaded
    // with it.
    EXPECT_EQ(m->CurrentLevelPrefab()->gameObject().scene()->name(), "Main");
    // Building the main scene (hub, shop, bonus screens) reports nothing missing.
    for (const engine::LogCapture::Line& line : logs.lines())
        EXPECT_TRUE(line.level != engine::LogLevel::Error) << "logged as an error: " << line.text;
}

// A player back 13 hours after the last entry (on the game's manual clock) gets the
// returning wheel on the loading screen, spins it and takes the prize by taps; the shop then
// starts with the won tile's order, and the entry time and the prize are saved together.
TEST_F(StartupTest, ReturningPlayerSpinsTheWheelAndTheShopStartsTheWonOrder) {
    using namespace std::chrono;
    // A manual clock makes the time away exact and independent of the day on which the test runs.
    auto clock = std::make_shared<engine::platform::ManualWallClock>(
        engine::platform::MakeLocalDateTime(2027, 3, 28, 9, 0, 0));
    t->engine().Service<engine::platform::PlatformServices>().SetClock(clock);
    engine::Prefs::SetInt(PlayerStorage::SEND_INACTIVITY_ON_FIRST_OPEN_STARTED_EVENT_KEY, 1);
    PlayerStorage::SetHighScoreLevelIndex(4);
    PlayerStorage::SetCurrentLevelIndex(4);
    // Thirteen hours is past the twelve from which the returning wheel is offered.
    PlayerStorage::SetLastEnterTime(clock->NowUtc() - hours(13));
    PlayerStorage::SaveDataOnPoints();
    // Drops the values held in memory after saving them, so the start has to read them back as a
    // new run would.
    PlayerStorage::ResetForTests();
    tapThroughWheels = false;  // this player taps for themself below
    engine::LogCapture logs;
    probe->online = true;
    StartGame(t->engine());
    auto shown = [](const char* name) { return engine::ui::ScreenTargets::CentreOf(name).has_value(); };
    ASSERT_TRUE(RunUntil([&] { return shown("buttonSpin"); }));
    EXPECT_FALSE(logs.Contains("First_Fortune_Wheel")) << "not a first start";
    t->Pointer().TapNamed("buttonSpin");
    t->PlayInput();
    // 400 frames give the spin 8 s of game time to finish and bring up the take button.
    ASSERT_TRUE(RunUntil([&] { return shown("buttonGet"); }, 400));
    EXPECT_EQ(Scenes().GetActiveScene()->name(), "EntryPoint") << "Main waits for the wheel";
    t->Pointer().TapNamed("buttonGet");
    t->PlayInput();
    ASSERT_TRUE(RunUntil([&] { return Scenes().GetActiveScene() && Scenes().GetActiveScene()->name() == "Main"; }));
    ASSERT_TRUE(RunUntil([&] {
        LevelPrefabManager* levels = LevelPrefabManager::Instance();
        // The main scene can hold the shop level first; the wait ends when the level of the won
        // order has replaced it.
        return levels && levels->CurrentLevelPrefab() && levels->CurrentLevelPrefab()->templateName != "ShopLevel";
    }));
    // The four examined contents before the first offer: none owned, so 173 degrees and tile 3.
    const CustomersOrder& played = LevelPrefabManager::Instance()->currentOrder;
    // rfind with position 0 matches only at the start of the text, so this checks the prefix of
    // the order's name.
    EXPECT_EQ(played.name.rfind("Wheel_", 0), 0u) << played.name;
    EXPECT_TRUE(PlayerStorage::IsContentObtained(played.toyKey));
    EXPECT_FALSE(StartupWheelOrder::order) << "the shop took the order once";
    EXPECT_EQ(played.toyKey, ContentKey::Toy_Giraffe);
    // The first 16 characters hold date, hour and minute. The entry stored before the start lies
    // on the previous day, so an entry time that was not renewed would fail here.
    EXPECT_EQ(engine::Prefs::GetString(PlayerStorage::LAST_ENTER_TIME_KEY).substr(0, 16), "03/28/2027 09:00");
    // Saved with the entry time: a new run finds the prize.
    PlayerStorage::ResetForTests();
    EXPECT_TRUE(PlayerStorage::IsContentObtained(played.toyKey));
}

// The save holds a current level of 5 and a highest level of 7 under another version text. The
// start must raise the current level to 7 and write the running version without clearing the
// progress.
TEST_F(StartupTest, ResumesAtTheHighestLevelAndKeepsProgressAcrossVersions) {
    engine::Prefs::SetString("SavedVersionKey", "0.0.1");
    PlayerStorage::SetHighScoreLevelIndex(7);
    PlayerStorage::SetCurrentLevelIndex(5);
    PlayerStorage::SaveDataOnPoints();
    PlayerStorage::ResetForTests();
    probe->online = true;
    StartGame(t->engine());
    ASSERT_TRUE(RunUntil([&] { return Scenes().GetActiveScene() && Scenes().GetActiveScene()->name() == "Main"; }));
    EXPECT_EQ(PlayerStorage::CurrentLevelIndex(), 7);
    EXPECT_EQ(engine::Prefs::GetString("SavedVersionKey"), TW_APP_VERSION);
}


}  // namespace

namespace {

TEST_F(StartupTest, ComingBackAfterAnHourRunsTheWholeSequenceAgain) {
    probe->online = true;
    StartGame(t->engine());
    ASSERT_TRUE(RunUntil([&] { return Scenes().GetActiveScene() && Scenes().GetActiveScene()->name() == "Main"; }));
    t->Frames(2);
    // Taken after the first start has finished, so that any later increase comes from the second
    // one.
    const int probesBefore = probe->calls;
    t->engine().SendApplicationFocus(false);
    t->Frames(3);
    // An hour of real time away: the fixed-step engine advances real time by its frame time.
    for (int i = 0; i < 3600 / 20 + 1; ++i) t->engine().RunFrames(1000);
    // The loop above runs 181 batches of 1000 frames at 0.02 s each, 3620 s in all, which is just
    // over the hour.
    t->engine().SendApplicationFocus(true);
    ASSERT_TRUE(RunUntil([&] {
        auto* entry = Scenes().GetSceneByName("EntryPoint");
        return entry && entry->isLoaded();
    }, 5));
    EXPECT_EQ(Scenes().GetSceneByName("Main"), nullptr) << "the reload replaces every scene";
    ASSERT_TRUE(RunUntil([&] { return Scenes().GetActiveScene() && Scenes().GetActiveScene()->name() == "Main"; }));
    EXPECT_GT(probe->calls, probesBefore);
    EXPECT_EQ(engine::FindObjectsOfType<InternetConnectionManager>().size(), 1u) << "managers stay single";
    ASSERT_NE(LevelPrefabManager::Instance(), nullptr);
    EXPECT_EQ(LevelPrefabManager::Instance()->CurrentLevelPrefab()->templateName, "ShopLevel");
}

}  // namespace

namespace {

// A remote configuration that answers its fetch only when the test says so.
class HeldRemoteConfig : public engine::platform::RemoteConfigService {
public:
    // Every key gets this one answer, both as text and as a boolean, so a test sets the whole
    // configuration with a single switch.
    bool reviewPhase = false;
    bool fetchAsked() const { return static_cast<bool>(pending_); }
    // Needs a fetch to have been asked before: calling an empty std::function throws.
    void Answer() {
        // The callback is moved out before it runs, so a fetch started from inside it can store
        // its own callback without replacing the one being executed.
        auto done = std::move(pending_);
        engine::platform::FetchTask task;
        task.isCompleted = true;
        done(task);
    }
    void CheckAndFixDependenciesAsync(std::function<void(engine::platform::DependencyStatus)> c) override {
        c(engine::platform::DependencyStatus::Available);
    }
    // The dependency check, the defaults and the activation all report back within the call, which
    // leaves the fetch as the only step a test can hold up.
    void SetDefaultsAsync(std::map<std::string, std::string>, std::function<void()> done) override {
        if (done) done();
    }
    void FetchAsync(std::chrono::seconds, std::function<void(const engine::platform::FetchTask&)> done) override {
        // One callback is kept; a second fetch before the answer replaces the first.
        pending_ = std::move(done);
    }
    void ActivateAsync(std::function<void()> done) override { done(); }
    engine::platform::FetchStatus LastFetchStatus() const override { return engine::platform::FetchStatus::Success; }
    std::string LastFetchTime() const override { return "just now"; }
    std::string GetString(const std::string&) const override { return reviewPhase ? "true" : "false"; }
    bool GetBool(const std::string&) const override { return reviewPhase; }
    void LogEvent(const std::string&, const nlohmann::ordered_json&) override {}

private:
    std::function<void(const engine::platform::FetchTask&)> pending_;
};

TEST_F(StartupTest, ARemoteAnswerAfterTheTimeOutWaitsForTheNextStart) {
    auto remote = std::make_shared<HeldRemoteConfig>();
    // Set before StartGame, so that the start asks this service for its values.
    t->engine().Service<engine::platform::PlatformServices>().SetRemoteConfig(remote);
    // The timeout is static and would carry over into later tests, so its old value is kept and
    // written back below.
    const float savedTimeout = GameStarter::RemoteWaitTimeoutSeconds;
    GameStarter::RemoteWaitTimeoutSeconds = 0.0f;  // gives up at once
    // Starts from a known false; only then does a later true show that the remote values were
    // applied.
    GameStarter::CanShowFirstWheel = false;
    probe->online = true;
    engine::LogCapture logs;
    StartGame(t->engine());
    ASSERT_TRUE(RunUntil([&] { return Scenes().GetActiveScene() && Scenes().GetActiveScene()->name() == "Main"; }));
    EXPECT_TRUE(logs.Contains("Remote configuration is not ready after"));
    ASSERT_TRUE(remote->fetchAsked());

    remote->Answer();  // not in review: would allow the first wheel
    t->Frames(3);
    EXPECT_TRUE(logs.Contains("kept for the next start"));
    EXPECT_FALSE(GameStarter::CanShowFirstWheel) << "the run keeps the values it started with";
    EXPECT_FALSE(FirebaseManager::IsRemoteConfigReady());

    GameStarter::RemoteWaitTimeoutSeconds = savedTimeout;
    // Loading scene 0 in Single mode replaces the running scenes and begins the start-up again
    // within the same engine.
    Scenes().LoadSceneAsync(0, engine::LoadSceneMode::Single);  // the next start, as a reload does
    // No second Answer is given, so the value has to come from the answer held since the first
    // start.
    ASSERT_TRUE(RunUntil([&] { return GameStarter::CanShowFirstWheel; }));
    EXPECT_TRUE(FirebaseManager::IsRemoteConfigReady());
    EXPECT_TRUE(logs.Contains("Remote values held from the last start are applied"));
    GameStarter::CanShowFirstWheel = false;
}

}  // namespace

namespace {

TEST_F(StartupTest, CollectionRoomOpensInPurpleFogWithItsInterface) {
    probe->online = true;
    StartGame(t->engine());
    ASSERT_TRUE(RunUntil([&] { return Scenes().GetActiveScene() && Scenes().GetActiveScene()->name() == "Main"; }));
    UIController* ui = UIController::Instance();
    ASSERT_NE(ui, nullptr);
    if (!ui->collectLevelUI) {  // the hub's collection panel, or a stand-in for it
        engine::GameObject* panel = engine::GameObject::Create("CollectLevelUI");
        panel->SetActive(false);
        ui->collectLevelUI = panel;
    }
    // Switched off first, so that finding it active at the end proves that opening the room did
    // it.
    ui->collectLevelUI->SetActive(false);
    int unloads = 0;
    // The cache holds nothing: its callback counts how often unused resources are asked to go, and
    // the product with 0 reports nothing freed.
    const int cache = engine::Resources::AddCache("count", [&] { return static_cast<size_t>(++unloads * 0); });
    ui->LoadStorageLevel();
    LevelPrefabManager* levels = LevelPrefabManager::Instance();
    ASSERT_TRUE(RunUntil([&] {
        return levels->CurrentLevelPrefab() && levels->CurrentLevelPrefab()->templateName == "StorageLevel";
    }));
    const int unloadsAtCreation = unloads;  // the level change asks once
    t->Frames(1);
    EXPECT_EQ(unloads, unloadsAtCreation + 1) << "the room asks once more on its first frame";
    t->Frames(3);
    EXPECT_EQ(unloads, unloadsAtCreation + 1);
    EXPECT_TRUE(engine::render::RenderSettings::fog());
    EXPECT_EQ(engine::render::RenderSettings::fogColor(), ToyCollectionController::FogColor);
    EXPECT_FLOAT_EQ(engine::render::RenderSettings::fogStartDistance(), 25.8f);
    EXPECT_FLOAT_EQ(engine::render::RenderSettings::fogEndDistance(), 33.2f);
    EXPECT_TRUE(ui->collectLevelUI->activeSelf());
    // The callback refers to a local counter, so it has to be removed before this function
    // returns.
    engine::Resources::RemoveCache(cache);
}

}  // namespace

namespace {

// Stands in for a start-up wheel: shows when activated or initialised, ends when told.
class StandInWheel : public engine::Component, public IStartupWheel {
public:
    bool hasContent = true;
    // Counts activations, whether the starter switches the object on itself or goes through
    // Initialize; both lead to OnEnable.
    int shown = 0;
    void OnEnable() override { ++shown; }
    void Initialize() override { gameObject().SetActive(true); }
    bool HasContentToShow() const override { return hasContent; }
    void End() { OnEnded.Invoke(); }
};

class StartupWheelTest : public StartupTest {
protected:
    StandInWheel* MakeWheel(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Switched off before the component is added; otherwise OnEnable would run at creation and
        // count a showing that never happened.
        go->SetActive(false);
        return go->AddComponent<StandInWheel>();
    }
    bool InMain() { return Scenes().GetActiveScene() && Scenes().GetActiveScene()->name() == "Main"; }
    // The remote values answer in real time from background jobs: give them room on a busy machine.
    bool RunUntilPatient(const std::function<bool()>& cond) {
        for (int i = 0; i < 20000; ++i) {
            if (cond()) return true;
            t->Frames(1);
            if (i > 200) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return cond();
    }
};

TEST_F(StartupWheelTest, WheelChoiceAndTheHandOffAfterIt) {
    using namespace std::chrono;
    struct Case {
        const char* name;
        int levelsDone;
        std::optional<minutes> away;  // since the last entry; none: never entered
        bool returningWheelHasContent;
        int expectedWheel;  // 0 none, 1 first start, 2 returning player
    };
    // The cases sit on both sides of the limit: 11 h 59 min away gives no wheel, exactly 12 h
    // gives the returning one. With no level done the first wheel comes even after a day away.
    const Case cases[] = {
        {"first start", 0, std::nullopt, true, 1},
        {"back after 11 h 59 min", 3, hours(11) + minutes(59), true, 0},
        {"back after 12 h", 3, hours(12), true, 2},
        {"back after 12 h, nothing to offer", 3, hours(12), false, 0},
        {"first level not done, back after a day", 0, hours(24), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already set up once, so each case first takes that down and then
        // builds an engine and storage of its own. The last case is left for the framework to take
        // down.
        TearDown();
        SetUp();
        // The count of 18:00 is reused as a UTC instant. With the fixed offset of 120 minutes
        // below, the local time is 20:00, the value expected at the end.
        const auto now = engine::platform::UtcInstant{engine::platform::MakeLocalDateTime(2027, 5, 3, 18).time_since_epoch()};
        auto clock = std::make_shared<engine::platform::ManualWallClock>(
            now, engine::platform::UtcOffsetRule::Fixed(minutes{120}));
        t->engine().Service<engine::platform::PlatformServices>().SetClock(clock);
        if (c.levelsDone > 0) {
            PlayerStorage::SetHighScoreLevelIndex(c.levelsDone);
            PlayerStorage::SaveDataOnPoints();
            PlayerStorage::ResetForTests();
        }
        if (c.away) PlayerStorage::SetLastEnterTime(now - *c.away);
        engine::Prefs::Save();
        probe->online = true;
        StartGame(t->engine());
        GameStarter* starter = Starter();
        ASSERT_NE(starter, nullptr);
        StandInWheel* first = MakeWheel("FirstWheel");
        StandInWheel* returning = MakeWheel("ReturningWheel");
        returning->hasContent = c.returningWheelHasContent;
        starter->fortuneWheelUI = first;
        starter->fortuneWheelOwner = first;
        starter->notificationFortuneWheel = returning;
        starter->notificationWheelOwner = returning;
        const engine::Ref<StandInWheel> firstRef(first), returningRef(returning);

        // The wheels live in the entry scene: once "Main" takes over they are gone, so read
        // them through their Refs only.
        const auto shownOf = [](const engine::Ref<StandInWheel>& wheel) { return wheel ? wheel->shown : 0; };
        ASSERT_TRUE(RunUntilPatient([&] { return InMain() || shownOf(firstRef) > 0 || shownOf(returningRef) > 0; }));
        const int shownWheel = shownOf(firstRef) ? 1 : shownOf(returningRef) ? 2 : 0;
        EXPECT_EQ(shownWheel, c.expectedWheel);
        if (shownWheel != 0) {
            t->Frames(30);
            EXPECT_FALSE(InMain()) << "the hand-off waits for the wheel";
            // While a wheel is up the stored entry time is still the old one, or empty for a
            // player who never entered; it is renewed only at the hand-off.
            EXPECT_EQ(engine::Prefs::GetString("LastEnterTime"), c.away ? clock->ToLocalText(now - *c.away) : "");
            (shownWheel == 1 ? first : returning)->End();
            ASSERT_TRUE(RunUntil([&] { return InMain(); }));
        }
        EXPECT_EQ(engine::Prefs::GetString("LastEnterTime"), "05/03/2027 20:00:00") << "the entry is now, local";
        // The first wheel may be gone with its scene by now; if it still exists, it was shown at
        // most once.
        if (firstRef) {
            EXPECT_LE(first->shown, 1);
        }
    }
}

}  // namespace
