/*
 * Keeps a list of toggles it does not own and turns the others off when one goes on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (t && std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Iterates over a copy, because a listener may register or unregister toggles and so change
    // toggles_ during the loop.
    const std::vector<Toggle*> list = toggles_;
    for (Toggle* t : list)
        if (t != on && t->isOn_) {
            // Written directly rather than through Set, whose last-toggle rule and group
            // notification do not belong in this step.
            t->isOn_ = false;
            t->ShowGraphic(false);
            t->onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allow = allowSwitchOff;
    // Without this, Set would refuse to switch off the last toggle that is on.
    allowSwitchOff = true;
    const std::vector<Toggle*> list = toggles_;
    for (Toggle* t : list) t->SetIsOn(false);
    allowSwitchOff = allow;
}

}  // namespace engine::ui
