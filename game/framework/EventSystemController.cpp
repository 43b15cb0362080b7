/*
 * Keeps a list of distinct sender pointers that hold input off and derives the event system's
 * enabled flag from that list being empty. The pointer queries answer false or null while nothing
 * is registered.
 */
#include "game/framework/EventSystemController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tw::Module::Ui {

void EventSystemController::SetSystemEnabled(bool enable, const void* target) {
    auto it = std::find(pauseSenders_.begin(), pauseSenders_.end(), target);
    if (enable) {
        if (it != pauseSenders_.end()) pauseSenders_.erase(it);
    } else if (it == pauseSenders_.end()) {
        // A repeated pause by one target adds no second entry, so a single enable call releases
        // it.
        pauseSenders_.push_back(target);
    }
    // With two holders, one release still leaves an entry, so input stays off until the second
    // lets go.
    if (auto* system = eventSystem_.get()) system->SetEnabled(pauseSenders_.empty());
}

void EventSystemController::SetupEventSystem(engine::ui::EventSystem* eventSystemValue) {
    eventSystem_ = eventSystemValue;
    if (!eventSystemValue) engine::Log::Info("No event system found");
}

void EventSystemController::EnableEventSystem() {
    if (auto* system = eventSystem_.get()) system->SetEnabled(true);
}

bool EventSystemController::IsPointerOverGameObject(int /*pointerId*/) {
    auto* system = eventSystem_.get();
    if (!system) return false;
    return system->IsPointerOverGameObject() || system->currentSelectedGameObject() != nullptr;
}

engine::GameObject* EventSystemController::CurrentSelectedGameObject(int /*pointerId*/) {
    auto* system = eventSystem_.get();
    return system ? system->currentSelectedGameObject() : nullptr;
}

void EventSystemController::Reset() {
    eventSystem_.Reset();
    pauseSenders_.clear();
}

}  // namespace tw::Module::Ui
