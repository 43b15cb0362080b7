/*
 * Polls the network state each frame and acts only when it differs from the stored one.
 * SetGamePaused then stops or resumes game time and raises OnGamePaused.
 */
#include "game/state/InternetConnectionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace tw {

void InternetConnectionManager::Start() {
    networkReachability = engine::platform::Network::Reachability();
    // Online at start, this does nothing, because isPaused_ begins as false.
    SetGamePaused(networkReachability == NetworkReachability::NotReachable);
}

void InternetConnectionManager::Update() {
    const NetworkReachability now = engine::platform::Network::Reachability();
    if (now != networkReachability) OnInternetReachabilityChanged(now);
}

void InternetConnectionManager::OnInternetReachabilityChanged(NetworkReachability newStatus) {
    networkReachability = newStatus;
    SetGamePaused(newStatus == NetworkReachability::NotReachable);
}

void InternetConnectionManager::SetGamePaused(bool needPause) {
    // Acts only on a real switch, so changing from one kind of connection to another neither
    // touches the time scale nor raises the event.
    if (needPause && !isPaused_) {
        engine::Log::Error("Device is not connected to the internet");
        engine::Time::SetTimeScale(0.0f);
        isPaused_ = true;
        OnGamePaused.Invoke(true);
    } else if (!needPause && isPaused_) {
        engine::Log::Error("Device is connected to the internet");
        engine::Time::SetTimeScale(1.0f);
        isPaused_ = false;
        OnGamePaused.Invoke(false);
    }
}

}  // namespace tw
