/*
 * Passes the engine's focus callback on to a static event, so listeners can subscribe without
 * holding the component.
 */
#include "game/services/NotificationsSheduler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace tw {

void NotificationsSheduler::Initialize() {
    // A second component would raise each focus change twice, and the reminders would be scheduled
    // twice.
    if (engine::FindObjectOfType<NotificationsSheduler>(true)) return;
    engine::GameObject* go = engine::GameObject::Create("NotificationsSheduler");
    go->AddComponent<NotificationsSheduler>();
    engine::DontDestroyOnLoad(go);
}

void NotificationsSheduler::OnApplicationFocus(bool hasFocus) {
    OnApplicationFocused.Invoke(hasFocus);
}

}  // namespace tw
