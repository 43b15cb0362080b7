// Restarts the game from the entry scene when the player comes back after an hour or more.
#pragma once

#include "game/framework/Singleton.h"

namespace tw {

class SceneReloadOnFocus : public Singleton<SceneReloadOnFocus> {
public:
    static constexpr float ReloadAfterSeconds = 3600.0f;

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void ReloadCurrentScene();
    float pauseTimestamp() const { return pauseTimestamp_; }

private:
    float pauseTimestamp_ = 0.0f;
};

}  // namespace tw
