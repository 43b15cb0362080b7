/*
 * Derives one visual state from the interactable flag, canvas groups, selection and pointer flags,
 * and fades a graphic's tint to match. The event handlers only change flags or the selection and
 * then call UpdateVisualState, which does the comparing and tinting. While enabled, the widget is
 * registered with the UI service.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiService.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UiService::Get().AddSelectable(this);
    // Forgetting the shown state makes the next call apply the tint even if the state is the same
    // as before.
    hasShownState_ = false;
    UpdateVisualState(true);
}

void Selectable::OnDisable() {
    // Cleared so that the widget does not come back pressed or highlighted when it is enabled
    // again.
    pointerInside_ = pointerDown_ = false;
    if (Engine* e = Engine::CurrentOrNull())
        if (UiService* s = e->FindService<UiService>()) s->RemoveSelectable(this);
    // White removes the state tint at once, with no fade.
    if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint)
        g->CrossFadeColor(Color::white(), 0.0f);
    hasShownState_ = false;
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) {
        pointerDown_ = false;
        // The selection is given up only if this object holds it; another widget's selection is
        // left alone.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    UpdateVisualState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of the tests is the priority. After a click with the pointer still over it, the
    // widget shows Selected and not Highlighted, because pressing also selected it.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    EventSystem* es = EventSystem::current();
    if (es && es->currentSelectedGameObject() == &gameObject()) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateVisualState(bool instant) {
    const SelectionState state = currentSelectionState();
    // Lets this be called every frame without restarting a fade that is already running.
    if (hasShownState_ && state == shownState_) return;
    hasShownState_ = true;
    shownState_ = state;
    if (transition != Transition::ColorTint) return;
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c;
    switch (state) {
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
        default:
            c = colors.normalColor;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
    UpdateVisualState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a widget blocked by a canvas group during a press
    // does not stay pressed.
    pointerDown_ = false;
    UpdateVisualState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateVisualState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateVisualState();
}

}  // namespace engine::ui
