// Asks the player once per run, from a remote-configured level on, for a store rating
// through the store's in-app review flow; a failed forced request or a failed launch opens
// the store page instead (once). Lives across scene loads; a later copy removes itself.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/services/LocalReviewClient.h"
#include "game/framework/Singleton.h"

namespace tw {

class AppRating : public KeptInstance<AppRating> {
public:
    static constexpr const char* SettingsPath = "Configs/ReviewClientSettings";

    // The shop loop's step between levels: launches the flow at most once per run.
    void RateAndReview();
    // The store page: the prefix setting followed by the application identifier.
    void DirectlyOpen();

    bool isShowed = false;
    // Read from the settings asset when the component wakes (tests may change it before the
    // first frame).
    engine::platform::ReviewClientSettings clientSettings;

    engine::platform::LocalReviewClient* reviewManager() { return _reviewManager.get(); }
    int storePageOpens() const { return _storePageOpens; }

    void Awake() override;
    void Start() override;

private:
    engine::Routine RequestInfo(bool forced);
    engine::Routine Launch();

    std::unique_ptr<engine::platform::LocalReviewClient> _reviewManager;
    std::optional<engine::platform::ReviewFlowInfo> _playReviewInfo;
    engine::RoutineHandle _coroutine;
    int _storePageOpens = 0;
};

}  // namespace tw
