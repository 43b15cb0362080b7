// The UI input gate: any view that is animating holds it closed; the registered event system
// is enabled exactly when no view holds it. Without a registered event system only the list
// of holders changes.
#pragma once

#include <vector>

#include "engine/ui/EventSystem.h"

namespace tw::Module::Ui {

class EventSystemController {
public:
    static void SetSystemEnabled(bool enable, const void* target);
    static void SetupEventSystem(engine::ui::EventSystem* eventSystemValue);
    static void EnableEventSystem();
    static bool IsPointerOverGameObject(int pointerId = -1);
    static engine::GameObject* CurrentSelectedGameObject(int pointerId = -1);

    static const std::vector<const void*>& pauseSenders() { return pauseSenders_; }
    static engine::ui::EventSystem* eventSystem() { return eventSystem_.get(); }
    // Forgets the holders and the event system (between tests and scene loads of a fresh app).
    static void Reset();

private:
    static inline engine::Ref<engine::ui::EventSystem> eventSystem_;
    static inline std::vector<const void*> pauseSenders_;
};

}  // namespace tw::Module::Ui
