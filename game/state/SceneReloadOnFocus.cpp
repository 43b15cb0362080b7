/*
 * Notes the time when focus is lost and measures the gap when it returns. Leaving at 100 s and
 * coming back at 3700 s gives 3600, which reaches the limit and loads scene 0; 3699 s does not.
 */
#include "game/state/SceneReloadOnFocus.h"

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

namespace tw {

void SceneReloadOnFocus::Awake() { pauseTimestamp_ = engine::Prefs::GetFloat("LastPauseTime", 0.0f); }

void SceneReloadOnFocus::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        pauseTimestamp_ = engine::Time::realtimeSinceStartup();
        engine::Prefs::SetFloat("LastPauseTime", pauseTimestamp_);
        engine::Prefs::Save();
        return;
    }
    if (engine::Time::realtimeSinceStartup() - pauseTimestamp_ >= ReloadAfterSeconds) ReloadCurrentScene();
}

void SceneReloadOnFocus::ReloadCurrentScene() {
    engine::Engine::Current().scenes().LoadSceneAsync(0, engine::LoadSceneMode::Single);
}

}  // namespace tw
