/*
 * On a pause this asks Resources to drop unused assets and keeps the returned number for
 * lastReleased(), where it stays until the next pause.
 */
#include "game/services/GameActivityController.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace tw {

void GameActivityController::OnApplicationPause(bool paused) {
    if (!paused) return;
    lastReleased_ = engine::Resources::UnloadUnusedAssets();
    engine::Log::Info("GameActivityController: {} unused assets released on pause", lastReleased_);
}

}  // namespace tw
