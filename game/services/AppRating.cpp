#include "game/services/AppRating.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/services/PlatformServices.h"
#include "game/services/GameAnalyticsRemoteConfigs.h"
#include "game/state/PlayerStorage.h"

namespace tw {

void AppRating::Awake() {
    const AppRating* first = Instance();
    KeptInstance<AppRating>::Awake();
    if (first && first != this) return;  // this copy is gone already
    if (const auto* s = engine::Assets::TryLoad<engine::platform::ReviewClientSettings>(SettingsPath))
        clientSettings = *s;
}

void AppRating::Start() { _coroutine = StartRoutine(RequestInfo(false)); }

engine::Routine AppRating::RequestInfo(bool forced) {
    if (!_reviewManager) _reviewManager = std::make_unique<engine::platform::LocalReviewClient>(clientSettings);
    std::shared_ptr<engine::platform::ReviewOperation> request = _reviewManager->RequestReviewFlow();
    // A raw pointer in the wait: the shared one stays in this frame (a captured copy in the
    // awaited temporary is destroyed twice by the compiler).
    const engine::platform::ReviewOperation* pending = request.get();
    co_await engine::Until([pending] { return pending->isDone; });
    if (request->ok)
        _playReviewInfo = request->info;
    else if (forced)
        DirectlyOpen();
}

void AppRating::RateAndReview() {
    if (isShowed || PlayerStorage::CurrentLevelIndex() < GameAnalyticsRemoteConfigs::RequiredLevelToShowInAppReview())
        return;
    StartRoutine(Launch());
    isShowed = true;
}

engine::Routine AppRating::Launch() {
    if (!_playReviewInfo) {
        StopRoutine(_coroutine);
        co_await RequestInfo(true);
        // The forced request failed and has opened the store page: that is the one fallback.
        if (!_playReviewInfo) co_return;
    }
    std::shared_ptr<engine::platform::ReviewOperation> launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
    const engine::platform::ReviewOperation* launching = launch.get();
    co_await engine::Until([launching] { return launching->isDone; });
    _playReviewInfo.reset();
    if (!launch->ok) DirectlyOpen();
}

void AppRating::DirectlyOpen() {
    ++_storePageOpens;
    std::string identifier;
    if (auto* services = engine::platform::PlatformServices::Current())
        identifier = services->settings().applicationIdentifier;
    const std::string url = clientSettings.storePagePrefix + identifier;
    if (!clientSettings.openStorePage) {
        engine::Log::Info("Store page (opening is off in the settings): {}", url);
        return;
    }
    engine::platform::Application::OpenURL(url);
}

}  // namespace tw
