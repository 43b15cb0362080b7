/*
 * Runs the start-up from the first network probe to the switch into the main scene.
 * CheckInternetConnection sets a flag that Update polls; Update then starts LoadMainScene once,
 * which waits a limited time for remote values, loads the main scene in the background and plays
 * the bar. ChooseWheel follows and offers at most one wheel, and either the wheel's end or the
 * lack of one leads to HandOff. The main scene is held inactive until then, so the entry scene
 * stays in charge while a wheel is open.
 */
#include "game/boot/GameStarter.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Slider.h"
#include "game/boot/GameBoot.h"
#include "game/services/AppsflyerCustomEvents.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GAManager.h"
#include "game/services/GameAnalyticsRemoteConfigs.h"
#include "game/services/NotificationUserMissedSample.h"
#include "game/services/NotificationsManager.h"
#include "game/state/GameExtensions.h"
#include "game/state/IStartupWheel.h"
#include "game/state/PlayerStorage.h"

namespace tw {

namespace {
constexpr const char* SavedVersionKey = "SavedVersionKey";

std::string RunningVersion() { return engine::platform::Application::AppVersion(); }
}  // namespace

void GameStarter::Awake() {
    StartRoutine(CheckInternetConnection());
    const std::string version = RunningVersion();
    // The preference is written only when the running version differs from the stored one, so an
    // ordinary start writes nothing.
    if (engine::Prefs::GetString(SavedVersionKey, "") != version) engine::Prefs::SetString(SavedVersionKey, version);
    engine::platform::Application::KeepScreenOn(true);
    engine::platform::Application::SetTargetFrameRate(60);
    // Vertical sync is off from the host's creation (the app asks for none).
}

// Only this reference is dropped: a probe that came from the boot options is shared with them and
// lives on.
void GameStarter::OnDestroy() { probe_.reset(); }

// Repeats without limit, pausing two seconds after each failure, and ends at the first success. A
// connection lost later is not noticed here.
engine::Routine GameStarter::CheckInternetConnection() {
    engine::Engine& engine = engine::Engine::Current();
    const BootOptions* options = BootSettings::Of(engine);
    // A probe given in the options wins over a given address, and the default address comes last.
    if (options && options->probe) {
        probe_ = options->probe;
    } else {
        const std::string url = options && !options->probeUrl.empty() ? options->probeUrl : DefaultProbeUrl;
        probe_ = std::make_shared<engine::platform::HttpProbe>(url, engine.mainThreadQueue());
    }
    for (;;) {
        // Cleared before the probe starts, so an answer given during the Probe call itself is not
        // wiped out.
        probeAnswered_ = false;
        auto answer = std::make_shared<engine::platform::ProbeResult>();
        engine::Ref<GameStarter> self(this);
        // The answer is shared and the starter held by a checked reference, because the callback
        // may come after this object is gone. It writes without a lock, so a probe has to call
        // back on the main thread.
        probe_->Probe([self, answer](const engine::platform::ProbeResult& r) {
            *answer = r;
            if (self) self->probeAnswered_ = true;
        });
        // The answer is taken in after this frame's updates, so loading starts on the next.
        co_await engine::Until([this] { return probeAnswered_; });
        isInternetReachable_ = answer->ok;
        if (isInternetReachable_) {
            engine::Log::Info("Internet is reachable");
            co_return;
        }
        engine::Log::Info("Internet is not reachable");
        co_await engine::Seconds(2.0f);
    }
}

void GameStarter::Update() {
    // Until a probe succeeds, each frame ends here and nothing is loaded. After that
    // alreadyCalled_ makes the steps below run a single time.
    if (!isInternetReachable_ && !alreadyCalled_) {
        if (noInternetText) noInternetText->SetActive(true);
        return;
    }
    if (noInternetText) noInternetText->SetActive(false);
    if (alreadyCalled_) return;
    AppsflyerCustomEvents::InitializeAdRevenue();
    PrepareNotifications();
    StartRoutine(LoadMainScene());
    alreadyCalled_ = true;
}

void GameStarter::Init() {
    AppsflyerCustomEvents::InitializeAdRevenue();
    PrepareNotifications();
}

void GameStarter::PrepareNotifications() {
    NotificationsManager::Initialize();
    NotificationsManager::RequestAuthorization();
    // Shuffled at each call, so the pairing of text and hour differs from one start to the next.
    GameExtensions::Shuffle(notificationTexts);
    GameExtensions::Shuffle(notificationTextsWithPrize);
    // The list below reads indexes up to 3 and 1, so shorter lists must stop here; the manager's
    // list then stays as it was.
    if (notificationTexts.size() < 4 || notificationTextsWithPrize.size() < 2) {
        engine::Log::Error("GameStarter needs four reminder texts and two with a prize");
        return;
    }
    using std::chrono::hours;
    auto make = [](int h, const NotificationTexts& t) -> std::shared_ptr<Notification> {
        return std::make_shared<NotificationUserMissedSample>(hours(h), t.Title, t.Description);
    };
    // Replaces the whole list with six reminders four hours apart, from 4 to 24 hours. Those at 12
    // and 20 hours carry a prize text.
    NotificationsManager::notifications = {
        make(4, notificationTexts[0]),  make(8, notificationTexts[1]),  make(12, notificationTextsWithPrize[0]),
        make(16, notificationTexts[2]), make(20, notificationTextsWithPrize[1]), make(24, notificationTexts[3]),
    };
}

void GameStarter::SetProgress(float p) {
    // Counts the calls even when there is no slider to move.
    ++progressSteps_;
    if (progressSlider) progressSlider->SetValue(p);
}

engine::Routine GameStarter::LoadMainScene() {
    // Wall-clock time: the services answer from their own threads, whatever the game's
    // simulated frame time.
    const auto waitStart = std::chrono::steady_clock::now();
    // Both waits below share this one deadline. If the first uses up RemoteWaitTimeoutSeconds, the
    // second adds no further waiting, so a dead network delays the start once and not twice.
    auto timedOut = [waitStart] {
        return std::chrono::duration<float>(std::chrono::steady_clock::now() - waitStart).count() >=
               RemoteWaitTimeoutSeconds;
    };
    const int waitStartFrame = engine::Time::frameCount();
    FirebaseManager::ApplyHeldAnswer();
    // The lambda holds references to locals, which works because they live in the coroutine's
    // frame and that stays in place while it is suspended.
    co_await engine::Until([&] { return FirebaseManager::IsRemoteConfigReady() || timedOut(); });
    if (!FirebaseManager::IsRemoteConfigReady()) {
        engine::Log::Warning("Remote configuration is not ready after {} s: going on with the built-in defaults",
                             RemoteWaitTimeoutSeconds);
        FirebaseManager::HoldLateAnswer();
    }
    co_await engine::Until([&] { return GameAnalyticsRemoteConfigs::IsReady() || timedOut(); });
    if (!GameAnalyticsRemoteConfigs::IsReady())
        engine::Log::Warning("Remote values are not ready after {} s: going on with the built-in defaults",
                             RemoteWaitTimeoutSeconds);

    engine::Log::Info("Remote values ready after {} frames", engine::Time::frameCount() - waitStartFrame);
    PlayerStorage::Initialize();
    // Needs the storage initialised just above. ChooseWheel later tests this index for 0, so it
    // has to be set before the wheels are considered.
    PlayerStorage::SetCurrentLevelIndex(PlayerStorage::HighScoreLevelIndex());

    asyncLoad_ = engine::Engine::Current().scenes().LoadSceneAsync("Main", engine::LoadSceneMode::Additive);
    // Keeps the loaded scene from taking over until HandOff allows it. If no load was started, the
    // bar still plays and HandOff reports the error.
    if (asyncLoad_) asyncLoad_->allowSceneActivation = false;

    float p = 0.0f;
    // The bar runs on time and does not follow the real load. Steps of 0.0066 give 152 passes,
    // from 0 to 151 x 0.0066 = 0.9966, each with a wait of at least 0.01 s, so it takes 1.5 s or
    // more.
    while (p <= 1.0f) {
        SetProgress(p);
        p += 0.0066f;
        co_await engine::Seconds(0.01f);
    }
    // The loop stops short at 0.9966, so the full bar is set here and given a moment to be seen.
    SetProgress(1.0f);
    co_await engine::Seconds(0.01f);
    ChooseWheel();
}

void GameStarter::ChooseWheel() {
    // The first wheel takes precedence over the returning one and needs level index 0, both
    // switches and both references. If one of these is lacking, the next check gets its turn.
    if (PlayerStorage::CurrentLevelIndex() == 0 && CanShowFirstWheel && GameAnalyticsRemoteConfigs::CanShowFirstWheel() &&
        fortuneWheelUI && fortuneWheelOwner) {
        fortuneWheelOwner->gameObject().SetActive(true);
        GAManager::SendFirstFortuneWheelStartedEvent();
        fortuneWheelUI->OnEnded.Subscribe(*this, [this] { FortuneWheelUI_OnEnded(); });
        return;
    }
    if (PlayerStorage::IsNotificationWheelReady() && GameAnalyticsRemoteConfigs::CanShowBonusWheel() &&
        notificationFortuneWheel && notificationWheelOwner && notificationFortuneWheel->HasContentToShow()) {
        // Subscribed before Initialize, so that an end raised during that call would still be
        // heard.
        notificationFortuneWheel->OnEnded.Subscribe(*this, [this] { FortuneWheelUI_OnEnded(); });
        notificationFortuneWheel->Initialize();
        return;
    }
    // With no wheel due, start-up continues by the same route as when a wheel ends.
    FortuneWheelUI_OnEnded();
}

void GameStarter::FortuneWheelUI_OnEnded() {
    // A second end event must not start another hand-off, which would activate and unload the
    // scenes twice.
    if (handOffStarted_) return;
    handOffStarted_ = true;
    StartRoutine(HandOff());
}

engine::Routine GameStarter::HandOff() {
    PlayerStorage::SetLastEnterTime(engine::platform::PlatformServices::Clock().NowUtc());
    PlayerStorage::SaveDataOnPoints();
    // Without a load there is nothing to switch to, so the entry scene stays. The entry time has
    // already been saved by then.
    if (!asyncLoad_) {
        engine::Log::Error("The main scene could not be loaded");
        co_return;
    }
    asyncLoad_->allowSceneActivation = true;
    // A load whose activation is held back does not finish, so this wait must come after the
    // permission above.
    co_await engine::Until([this] { return asyncLoad_->isDone; });
    auto& scenes = engine::Engine::Current().scenes();
    scenes.SetActiveScene(scenes.GetSceneByName("Main"));
    // Comes last, after "Main" is the active scene: unloading the entry scene takes this component
    // and its routine with it, so no further step can be relied on here.
    scenes.UnloadSceneAsync("EntryPoint");
}

}  // namespace tw
