// The entry of the game's logic in the entry scene: confirms a connection, records the
// version, prepares the reminders, waits for remote configuration, initialises the
// player state, loads "Main" with activation held while the loading bar fills, shows a
// start-up wheel when one is due, then hands over to "Main".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/platform/HttpProbe.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Slider;
}

namespace tw {

class IStartupWheel;

class GameStarter : public engine::Component {
public:
    struct NotificationTexts {
        std::string Title;
        std::string Description;
    };

    // Whether the first-start wheel is allowed (set by the remote configuration).
    static inline bool CanShowFirstWheel = false;
    // The address of the connectivity probe (--probe-url, BootOptions::probeUrl, overrides it).
    static constexpr const char* DefaultProbeUrl = "https://www.debian.org/";
    // Remote configuration and remote values are waited for this long (real time) at most;
    // then the start-up goes on with the built-in defaults.
    static inline float RemoteWaitTimeoutSeconds = 10.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    bool isInternetReachable() const { return isInternetReachable_; }
    bool alreadyCalled() const { return alreadyCalled_; }
    const engine::AsyncOperationPtr& asyncLoad() const { return asyncLoad_; }
    // Steps the loading bar has shown (for the start-up's own checks).
    int progressSteps() const { return progressSteps_; }

    // Scene wiring.
    engine::Ref<engine::ui::Slider> progressSlider;
    engine::Ref<engine::GameObject> noInternetText;
    IStartupWheel* fortuneWheelUI = nullptr;            // the first-start wheel, or none
    IStartupWheel* notificationFortuneWheel = nullptr;  // the returning player's wheel, or none
    engine::Ref<engine::Component> fortuneWheelOwner, notificationWheelOwner;  // liveness of the two
    std::vector<NotificationTexts> notificationTexts;
    std::vector<NotificationTexts> notificationTextsWithPrize;

private:
    engine::Routine CheckInternetConnection();
    engine::Routine LoadMainScene();
    engine::Routine HandOff();
    void PrepareNotifications();
    void ChooseWheel();
    void FortuneWheelUI_OnEnded();
    void SetProgress(float p);

    bool alreadyCalled_ = false;
    bool isInternetReachable_ = false;
    bool probeAnswered_ = false;
    bool handOffStarted_ = false;
    int progressSteps_ = 0;
    engine::AsyncOperationPtr asyncLoad_;
    std::shared_ptr<engine::platform::ConnectivityProbe> probe_;
};

}  // namespace tw
