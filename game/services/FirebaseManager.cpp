/*
 * Brings remote configuration up as a chain of callbacks: dependency check, in-app defaults,
 * fetch, activation, then Apply(). The first steps run off the main thread, so they reach the
 * component through a Ref and the log through the main-thread queue. A failed step ends the chain
 * and leaves isInitialized_ false. Two flags decide whether an activated answer is applied at once
 * or kept until ApplyHeldAnswer().
 */
#include "game/services/FirebaseManager.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"
#include "game/state/UnlockContentSettings.h"

namespace tw {

using engine::platform::DependencyStatus;
using engine::platform::FetchStatus;
using engine::platform::FetchTask;

bool FirebaseManager::IsRemoteConfigReady() {
    FirebaseManager* m = Instance();
    return m && m->isInitialized_;
}

void FirebaseManager::Start() {
    auto* services = engine::platform::PlatformServices::Current();
    if (!services) return;
    // Held weakly because the check may finish after the engine and its queue are gone; the
    // callback then does nothing.
    std::weak_ptr<engine::MainThreadQueue> queue = engine::Engine::Current().mainThreadQueue();
    engine::Ref<FirebaseManager> self(this);
    services->remoteConfig().CheckAndFixDependenciesAsync([services, queue, self](DependencyStatus status) {
        auto q = queue.lock();
        if (!q) return;
        // The status is written on the main thread, and the Ref is tested there, when the job
        // runs, since the component may have been destroyed in between.
        q->Post([self, status] {
            if (self) self->dependencyStatus_ = status;
        });
        if (status != DependencyStatus::Available) {
            q->Post([status] {
                engine::Log::Error("Could not resolve all remote configuration dependencies: {}",
                                   engine::platform::DependencyStatusName(status));
            });
            return;
        }
        InitializeFirebase(*services, queue, self);
    });
}

void FirebaseManager::InitializeFirebase(engine::platform::PlatformServices& services,
                                         const std::weak_ptr<engine::MainThreadQueue>& queue,
                                         engine::Ref<FirebaseManager> self) {
    services.crashReporting().SetReportUncaughtExceptionsAsFatal(true);
    // The fetch below does not wait for this callback, which only logs. The default matches the
    // initial value of isReviewPhase_.
    services.remoteConfig().SetDefaultsAsync({{IsReviewPhaseConfigKey, "true"}},
                                             [] { engine::Log::Info("RemoteConfig configured and ready!"); });
    FetchDataAsync(services, queue, self);
}

void FirebaseManager::FetchDataAsync(engine::platform::PlatformServices& services,
                                     const std::weak_ptr<engine::MainThreadQueue>& queue,
                                     engine::Ref<FirebaseManager> self) {
    if (auto q = queue.lock()) q->Post([] { engine::Log::Info("Fetching data..."); });
    services.remoteConfig().FetchAsync(std::chrono::seconds(0), [self](const FetchTask& task) {
        if (self) self->FetchComplete(task);
    });
}

// A completed task is not yet a successful one, so the service's last fetch status is checked
// before activation.
void FirebaseManager::FetchComplete(const FetchTask& task) {
    if (!task.isCompleted) {
        engine::Log::Error("Retrieval hasn't finished.");
        return;
    }
    auto* services = engine::platform::PlatformServices::Current();
    if (!services) return;
    const FetchStatus status = services->remoteConfig().LastFetchStatus();
    if (status != FetchStatus::Success) {
        engine::Log::Error("{} was unsuccessful\n{}: {}", "FetchComplete", "LastFetchStatus",
                           engine::platform::FetchStatusName(status));
        return;
    }
    engine::Ref<FirebaseManager> self(this);
    services->remoteConfig().ActivateAsync([self] {
        if (self) self->OnRemoteActivated();
    });
}

// Has no effect once values have been applied, as no answer is then outstanding.
void FirebaseManager::HoldLateAnswer() {
    if (FirebaseManager* m = Instance(); m && !m->isInitialized_) m->holdLate_ = true;
}

void FirebaseManager::ApplyHeldAnswer() {
    FirebaseManager* m = Instance();
    if (!m) return;
    // Cleared even when nothing is held, so an answer still on its way is applied as soon as it is
    // activated.
    m->holdLate_ = false;
    if (!m->heldAnswer_) return;
    m->heldAnswer_ = false;
    engine::Log::Info("Remote values held from the last start are applied");
    m->Apply();
}

void FirebaseManager::OnRemoteActivated() {
    auto* services = engine::platform::PlatformServices::Current();
    if (!services) return;
    auto& remote = services->remoteConfig();
    engine::Log::Info("Remote data loaded and ready for use. Last fetch time {}.", remote.LastFetchTime());
    // Only the fact that an answer came is kept, not its values: Apply() reads them from the
    // service later. isInitialized_ stays unchanged until then.
    if (holdLate_) {
        heldAnswer_ = true;
        engine::Log::Warning("Remote values came after the start-up went on without them: kept for the next start");
        return;
    }
    Apply();
}

void FirebaseManager::Apply() {
    auto* services = engine::platform::PlatformServices::Current();
    if (!services) return;
    isReviewPhase_ = services->remoteConfig().GetBool(IsReviewPhaseConfigKey);
    if (UnlockContentSettings* unlock = UnlockContentSettings::asset.Mutable())
        unlock->InitializeConfig(isReviewPhase_);
    OnReviewPhaseApplied.Invoke(isReviewPhase_);
    // Set last, so whoever waits on IsRemoteConfigReady() finds the content settings and the
    // event's subscribers already updated.
    isInitialized_ = true;
}

}  // namespace tw
