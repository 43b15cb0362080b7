// Starts the remote-configuration service (with crash reporting and the event logger),
// fetches and activates its values and applies the review-phase switch
// "is_review_phase_android" (in-app default true) to the initial content, the customer
// orders and the first-start wheel. Single instance across scene loads. The start-up
// waits until IsRemoteConfigReady(); a failure is only logged and it stays false. When the
// start-up has given up waiting and gone on with the built-in values, a late answer is held
// for the next start instead of switching those values mid-run.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/services/RemoteConfigService.h"
#include "game/framework/Singleton.h"

namespace engine::platform {
class PlatformServices;
}

namespace tw {

class FirebaseManager : public KeptInstance<FirebaseManager> {
public:
    static constexpr const char* IsReviewPhaseConfigKey = "is_review_phase_android";

    // The live instance has fetched, activated and applied the remote configuration.
    static bool IsRemoteConfigReady();
    // Raised on the main thread with the review-phase choice once it is read, after the
    // initial content took it and before isInitialized is set. Takers: the customer
    // orders (CustomersSettings::InitializeOrders(isReviewPhase)) and the start-up's
    // first-wheel switch (GameStarter::CanShowFirstWheel = !isReviewPhase).
    static inline engine::Event<bool> OnReviewPhaseApplied;

    // The start-up went on without an answer: one arriving later waits for the next start.
    static void HoldLateAnswer();
    // A start-up begins: an answer held since the last one takes effect now.
    static void ApplyHeldAnswer();

    bool isInitialized() const { return isInitialized_; }
    bool isReviewPhase() const { return isReviewPhase_; }
    engine::platform::DependencyStatus dependencyStatus() const { return dependencyStatus_; }

    void Start() override;

private:
    // These two run on the dependency check's worker thread: they only call the services;
    // results and log lines reach the main thread through the engine's queue.
    static void InitializeFirebase(engine::platform::PlatformServices& services,
                                   const std::weak_ptr<engine::MainThreadQueue>& queue,
                                   engine::Ref<FirebaseManager> self);
    static void FetchDataAsync(engine::platform::PlatformServices& services,
                               const std::weak_ptr<engine::MainThreadQueue>& queue,
                               engine::Ref<FirebaseManager> self);
    void FetchComplete(const engine::platform::FetchTask& task);
    void OnRemoteActivated();
    void Apply();

    engine::platform::DependencyStatus dependencyStatus_ =
        engine::platform::DependencyStatus::UnavailableOther;
    bool isInitialized_ = false;
    bool isReviewPhase_ = true;
    bool holdLate_ = false;    // the start-up went on without the answer
    bool heldAnswer_ = false;  // activated values not applied to this run
};

}  // namespace tw
