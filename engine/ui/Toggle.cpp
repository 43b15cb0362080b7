/*
 * Holds an on/off state, fades the graphic to match it and reports changes. Clicks and both
 * setters go through Set, which applies the group's rule before changing anything and calls
 * listeners last, when the rest of the group is already settled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = group;
    if (group) {
        group->RegisterToggle(this);
        // A toggle that joins while on wins: the others in the group go off.
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify, bool instant) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // The last toggle on in a group cannot be switched off unless the group allows it.
    if (!on && g && !g->allowSwitchOff && g->ActiveToggles().size() == 1) return;
    isOn_ = on;
    if (on && g) g->NotifyToggleOn(this);
    ShowGraphic(instant);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true, false);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    // Silences only this toggle's event; toggles the group turns off as a result still fire
    // theirs.
    Set(on, false, true);
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* g = graphic.get())
        g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : fadeDuration, true);
}

void Toggle::Start() {
    ShowGraphic(true);
}

void Toggle::OnDestroy() {
    // The group keeps plain pointers, so a destroyed toggle must leave its list.
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine::ui
