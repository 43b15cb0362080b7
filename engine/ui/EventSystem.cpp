/*
 * Runs the pointer through one frame at a time: it finds what lies under the position, then
 * handles press, release, hover and drag in that order. The steps share data_, which carries the
 * pressed, dragged and hovered objects from one frame to the next. Handlers run in the middle of
 * this work and may destroy objects, so targets are kept as Refs and looked up again between
 * steps. Disabling the component ends any press, drag or hover still open.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiService.h"

namespace engine::ui {

namespace {
// Self counts as an ancestor; a null go gives false.
bool IsAncestorOrSelf(GameObject* ancestor, GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == ancestor) return true;
    return false;
}
}  // namespace

EventSystem* EventSystem::current() {
    Engine* e = Engine::CurrentOrNull();
    UiService* s = e ? e->FindService<UiService>() : nullptr;
    return s ? s->currentEventSystem() : nullptr;
}

void EventSystem::Awake() {
    // Zero means no mask was chosen. The sign test keeps a missing layer out of the shift and
    // selects all layers instead; layer 5, for example, would give mask 32.
    if (raycastLayerMask == 0) {
        const int ui = LayerMask::NameToLayer("UI");
        raycastLayerMask = ui >= 0 ? (1u << ui) : ~0u;
    }
}

void EventSystem::OnEnable() {
    UiService::Get().AddEventSystem(this);
}

void EventSystem::OnDisable() {
    // The closing events go out before removal, so their handlers run while this system is still
    // registered.
    ReleaseEverything();
    // The engine or its service may be absent when a component is disabled, so neither is assumed
    // here.
    if (Engine* e = Engine::CurrentOrNull())
        if (UiService* s = e->FindService<UiService>()) s->RemoveEventSystem(this);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // Only stores the reference; no event is sent to the old or the new object.
    selected_ = go;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const vec2& screenPos) const {
    return UiService::Get().RaycastAll(screenPos, raycastLayerMask);
}

RaycastResult EventSystem::RaycastScene(const vec2& screenPos) const {
    RaycastResult out;
    render::Camera* camera = render::Camera::main();
    if (!camera || sceneRaycastLayerMask == 0) return out;
    const Ray ray = camera->ScreenPointToRay(vec3(screenPos, 0.0f));
    const auto hit = physics::Physics::Raycast(ray, physics::Physics::kDefaultMaxDistance, sceneRaycastLayerMask);
    if (!hit || !hit->gameObject()) return out;
    // The graphic is left unset, and ProcessPress tells a scene hit from a UI hit by that.
    out.gameObject = hit->gameObject();
    out.screenPosition = screenPos;
    out.worldPosition = hit->point;
    return out;
}

void EventSystem::ProcessFrame() {
    PointerInput in;
    const vec3 p = Input::mousePosition();
    in.position = {p.x, p.y};
    in.pressed = Input::GetMouseButtonDown(0);
    in.held = Input::GetMouseButton(0);
    in.released = Input::GetMouseButtonUp(0);
    Process(in, false);
}

void EventSystem::Process(const PointerInput& in, bool refreshLayout) {
    if (!isActiveAndEnabled()) return;
    const float now =
        Engine::CurrentOrNull() ? static_cast<float>(Engine::Current().time().unscaledTime) : 0.0f;
    // Must come before the position is overwritten. The first frame has nothing to compare with,
    // so its delta is zero instead of a jump from the default position.
    data_.delta = hasPosition_ ? in.position - data_.position : vec2(0.0f);
    data_.position = in.position;
    hasPosition_ = true;
    data_.Reset();

    std::vector<RaycastResult> hits =
        UiService::Get().RaycastAll(in.position, raycastLayerMask, refreshLayout);
    data_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    // Scene objects only take presses and releases (a ray on those frames, none for hover).
    if (hits.empty() && (in.pressed || in.released)) data_.pointerCurrentRaycast = RaycastScene(in.position);
    // Handlers may destroy or hide what was hit (or this event system): look again each step.
    const Ref<GameObject> hit(data_.pointerCurrentRaycast.gameObject);
    const bool uiHit = !hits.empty();
    // This shared record outlives the component, so it can still be read after a handler has
    // destroyed this event system. Each step that may call handlers is followed by a check before
    // members are touched again.
    const std::shared_ptr<Liveness> self = liveness();
    // Gives null once the hit object is destroyed, inactive or waiting for destruction, so a later
    // step treats it as nothing under the pointer.
    auto current = [&hit]() -> GameObject* {
        GameObject* go = hit.get();
        return go && go->activeInHierarchy() && !go->destroyPending() ? go : nullptr;
    };
    // Press comes before release, so a tap that starts and ends within one frame still clicks.
    // Drag comes last: a release has by then cleared pointerDrag, so movement in the release frame
    // sends no OnDrag.
    if (in.pressed) ProcessPress(current(), now);
    if (!self->alive) return;
    if (in.released) ProcessRelease(current());
    if (!self->alive) return;
    // A scene hit counts as no hover target, so pressing a collider also clears any UI hover left
    // over.
    HandleEnterExit(uiHit ? current() : nullptr);
    if (!self->alive) return;
    ProcessDrag();
}

void EventSystem::DeselectIfChanged(GameObject* current) {
    // The search climbs from the pressed object, so pressing a child of the selected control keeps
    // the selection. Pressing empty space, or another control, clears it; the new control is not
    // selected here.
    GameObject* selectable = ExecuteEvents::GetEventHandler<Selectable>(current);
    if (selectable != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::ProcessPress(GameObject* current, float now) {
    data_.eligibleForClick = true;
    data_.delta = vec2(0.0f);
    data_.dragging = false;
    data_.useDragThreshold = true;
    data_.pressPosition = data_.position;
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;
    DeselectIfChanged(current);
    // A press moves the hover to what is under it (touch has no hover before the press).
    const bool sceneHit = current && !data_.pointerCurrentRaycast.graphic;
    if (!sceneHit && current != data_.pointerEnter.get()) HandleEnterExit(current);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // An object that handles only clicks still has to be remembered as pressed, or the release
    // could not match it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    if (pressed && pressed == data_.pointerPress.get() && now - data_.clickTime < doubleClickTime)
        ++data_.clickCount;
    else
        data_.clickCount = 1;
    data_.clickTime = now;
    data_.pointerPress = pressed;
    data_.rawPointerPress = current;

    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
    data_.pointerDrag = drag;
    // The handler receives data_ by reference after useDragThreshold was set to true, so it can
    // clear the flag for this press and let ProcessDrag begin without the distance test.
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::ProcessRelease(GameObject* current) {
    GameObject* pressed = data_.pointerPress.get();
    // The release goes to the object that took the press, wherever the pointer is now.
    ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                              [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    // Both ends are resolved to handlers: pressing a button's label and releasing on its icon
    // clicks the button. If a nearer object took the press through a down handler but handles no
    // clicks, the two differ and no click is sent.
    if (pressed && pressed == clickHandler && data_.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    data_.eligibleForClick = false;
    data_.pointerPress.Reset();
    data_.rawPointerPress.Reset();
    // OnEndDrag is sent only if the drag had begun, and dragging is still true while it runs.
    if (GameObject* drag = data_.pointerDrag.get(); drag && data_.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    data_.dragging = false;
    data_.pointerDrag.Reset();
}

void EventSystem::ProcessDrag() {
    GameObject* drag = data_.pointerDrag.get();
    if (!drag || !data_.IsPointerMoving()) return;
    if (!data_.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        const vec2 moved = data_.position - data_.pressPosition;
        // Distance is measured from the press point, so slow movement adds up over frames. Squares
        // avoid a root: with threshold 10, a move of (6, 8) gives 100 >= 100 and starts the drag.
        if (!data_.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag,
                                                      [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
            data_.dragging = true;
        }
    }
    if (!data_.dragging) return;
    // A drag takes the press from whatever else had it: no click after a drag.
    if (GameObject* pressed = data_.pointerPress.get(); pressed && pressed != drag) {
        // This is the case of a button inside a draggable list: the button gets its up event and
        // loses the press. When one object has both roles, it keeps the press.
        ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                  [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        data_.eligibleForClick = false;
        data_.pointerPress.Reset();
        data_.rawPointerPress.Reset();
    }
    // The begin and up handlers may have removed the dragged object, so it is fetched again. The
    // frame that begins a drag also sends its first OnDrag.
    if ((drag = data_.pointerDrag.get()))
        ExecuteEvents::Execute<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::HandleEnterExit(GameObject* target) {
    GameObject* old = data_.pointerEnter.get();
    // A null target does not return early: pointerEnter may have gone null because its object was
    // destroyed, while parents in hovered still need their exit.
    if (target == old && target) return;
    if (!target) {
        for (auto it = data_.hovered.rbegin(); it != data_.hovered.rend(); ++it)
            ExecuteEvents::Execute<IPointerExitHandler>(
                it->get(), [this](IPointerExitHandler& h) { h.OnPointerExit(data_); });
        data_.hovered.clear();
        data_.pointerEnter.Reset();
        return;
    }
    // Exit what is no longer above the pointer (deepest first), enter what newly is.
    std::vector<Ref<GameObject>> stay;
    // Moving from child A to child B of one panel exits A and enters B, while the panel stays
    // hovered and gets neither event. Walking backwards and inserting at the front keeps stay in
    // root-first order.
    for (auto it = data_.hovered.rbegin(); it != data_.hovered.rend(); ++it) {
        GameObject* h = it->get();
        if (!h) continue;
        if (IsAncestorOrSelf(h, target))
            stay.insert(stay.begin(), *it);
        else
            ExecuteEvents::Execute<IPointerExitHandler>(
                h, [this](IPointerExitHandler& x) { x.OnPointerExit(data_); });
    }
    // Set between the two phases: exit handlers still see the old target, enter handlers the new
    // one.
    data_.pointerEnter = target;
    std::vector<GameObject*> chain;
    for (Transform* t = &target->transform(); t; t = t->parent()) chain.push_back(&t->gameObject());
    std::reverse(chain.begin(), chain.end());  // root first
    data_.hovered.clear();
    for (GameObject* go : chain) {
        const bool already =
            std::any_of(stay.begin(), stay.end(), [go](const Ref<GameObject>& r) { return r.get() == go; });
        if (!already)
            ExecuteEvents::Execute<IPointerEnterHandler>(
                go, [this](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
        data_.hovered.push_back(go);
    }
}

// Pairs each open down, begin-drag and enter with its closing event, but sends no click. The
// references are cleared afterwards because the calls need them to find their receivers.
void EventSystem::ReleaseEverything() {
    if (GameObject* pressed = data_.pointerPress.get())
        ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                  [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    if (GameObject* drag = data_.pointerDrag.get(); drag && data_.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    HandleEnterExit(nullptr);
    data_.pointerPress.Reset();
    data_.rawPointerPress.Reset();
    data_.pointerDrag.Reset();
    data_.dragging = false;
    data_.eligibleForClick = false;
    selected_.Reset();
}

}  // namespace engine::ui
