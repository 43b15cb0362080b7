// Stops game time while the device is offline and tells the UI, for the whole run.
#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/platform/Network.h"
#include "game/framework/Singleton.h"

namespace tw {

class InternetConnectionManager : public KeptInstance<InternetConnectionManager> {
public:
    using NetworkReachability = engine::platform::NetworkReachability;

    // True when the device went offline and game time stopped; false when it came back.
    static inline engine::Event<bool> OnGamePaused;

    void Start() override;
    void Update() override;

    void SetGamePaused(bool needPause);
    void OnInternetReachabilityChanged(NetworkReachability newStatus);
    bool isPaused() const { return isPaused_; }

private:
    bool isPaused_ = false;
    NetworkReachability networkReachability = NetworkReachability::NotReachable;
};

}  // namespace tw
