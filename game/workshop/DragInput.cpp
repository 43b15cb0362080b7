/*
 * Turns one pointer into picks, drags, taps and returns home. StartDraggingObject arms the
 * component, and DragInputPass calls Step each frame while it is enabled: a press raycasts and
 * calls Pick, a held button runs DecideMove and moves the item, and a release calls Release, which
 * marks a tap or sends the item home. Letting go is deferred: isNeededUnselectObject leaves
 * selectedObject and objectTag readable for the rest of the frame, and the next Step clears them.
 */
#include "game/workshop/DragInput.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/framework/Singleton.h"
#include "game/state/ToyCreateItem.h"
#include "game/ui/UITest.h"
#include "game/workshop/DragInputPass.h"
#include "game/workshop/GameController.h"
#include "game/workshop/StartDragPosition.h"

namespace tw {

using engine::Input;
using engine::vec3;

engine::render::Camera* DragInput::Cam() {
    return GameController::MainCamera();
}

bool DragInput::PointerOverUI() {
    UITest* ui = Singleton<UITest>::Exists() ? UITest::Instance() : engine::FindObjectOfType<UITest>();
    return ui && ui->IsPointerOverUIElement();
}

void DragInput::OnEnable() {
    engine::Engine::Current().Service<DragInputPass>().Add(this);
}

// Without an engine or a pass there is no list to leave, so both lookups may be null here.
void DragInput::OnDisable() {
    if (auto* e = engine::Engine::CurrentOrNull())
        if (auto* pass = e->FindService<DragInputPass>()) pass->Remove(this);
}

void DragInput::StartDraggingObject(const std::string& tag, bool needEndAnimation) {
    StartDraggingObject(tag, vec3(0.0f), needEndAnimation);
}

void DragInput::StartDraggingObject(const std::string& tag, const vec3& extra, bool needEndAnimation) {
    objectTags = {tag};
    additionalOffset = extra;
    isNeededEndAnimation = needEndAnimation;
    isDragging = true;
}

void DragInput::StopDraggingObject(bool needToResetPosition) {
    isDragging = false;
    if (needToResetPosition && selectedObject)
        if (auto* home = selectedObject->GetComponent<StartDragPosition>()) {
            // A glide still running would carry the item away again after the jump home.
            engine::tween::Kill(selectedObject->transform());
            selectedObject->transform().SetLocalPosition(home->localStartPosition);
        }
    selectedObject.Reset();
    objectTag.clear();
}

void DragInput::ShowVisualSelect(engine::GameObject* item) {
    if (!item) return;
    item->transform().SetLocalScale(vec3(1.2f));
    if (auto* c = item->GetComponent<ToyCreateItem>()) c->HideMarker();
}

void DragInput::HideVisualSelect(engine::GameObject* item) {
    if (item) item->transform().SetLocalScale(vec3(1.0f));
}

vec3 DragInput::PointerWorldAtDepth() const {
    const vec3 m = Input::mousePosition();
    auto* cam = Cam();
    return cam ? cam->ScreenToWorldPoint(vec3(m.x, m.y, zCoord)) : vec3(0.0f);
}

// Listeners run last, with item, tag and depth already set; offset is still grabOffset at that
// point, because Step computes the real one after Pick returns.
void DragInput::Pick(engine::GameObject& item, const std::string& tag, const vec3& grabOffset, bool decided) {
    objectTag = tag;
    selectedObject = &item;
    isCheckedDragging = decided;
    StartDragPosition::Ensure(item);
    auto* cam = Cam();
    zCoord = cam ? cam->WorldToScreenPoint(item.transform().position()).z : 0.0f;
    offset = grabOffset;
    // An item picked again may still be gliding home, and that tween would pull against the
    // pointer.
    if (lastSelectedObject == &item) engine::tween::Kill(item.transform());
    lastSelectedObject = &item;
    OnPicked(item);
    OnStartDragging.Invoke(&item);
}

bool DragInput::ReleaseIsTap() const {
    return isTrackingTap && secondsBetweenMouseInterractions < kTapSeconds &&
           glm::length(endPos - startPos) < kTapPixels;
}

// The glide is speed based, so its duration follows the distance: 1.75 units take 0.5 s. An item
// without a StartDragPosition stays where it is.
void DragInput::SendHome(engine::GameObject& item) {
    auto* home = item.GetComponent<StartDragPosition>();
    if (!home) return;
    if (isNeededEndAnimation)
        engine::tween::LocalMove(item.transform(), home->localStartPosition, kHomeSpeed).SetSpeedBased();
    else
        item.transform().SetLocalPosition(home->localStartPosition);
}

// Equal extents, such as 0 and 0 on the press frame, leave the choice open and return true, so the
// next frame asks again. A move of 0.3 in x against 0.1 in y lets the item go; the reverse sets
// isCheckedDragging and the item follows from this frame on.
bool DragInput::DecideMove(engine::GameObject& /*item*/, float dx, float dy) {
    if (dy < dx) {
        isNeededUnselectObject = true;
        return false;
    }
    if (dy > dx) isCheckedDragging = true;
    return true;
}

void DragInput::Release(engine::GameObject& item) {
    isNeededUnselectObject = true;
    if (ReleaseIsTap())
        isTap = true;
    else
        SendHome(item);
}

void DragInput::Step() {
    // Runs before the isDragging test, so a disarmed controller still clears its last release and
    // tap.
    if (isNeededUnselectObject) {
        selectedObject.Reset();
        objectTag.clear();
        isNeededUnselectObject = false;
    }
    isTap = false;
    BeginStep();
    if (!isDragging) return;

    auto* cam = Cam();
    const vec3 mouse = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        if (PointerOverUI()) return;
        if (!cam) return;
        const engine::Ray ray = cam->ScreenPointToRay(mouse);
        startPos = mouse;
        isNeededUnselectObject = false;
        secondsBetweenMouseInterractions = 0.0f;
        worldPoint = ray.GetPoint(kPointerRayDistance);
        const auto hit = engine::physics::Physics::Raycast(ray, kRayLength);
        if (hit && hit->collider) {
            engine::GameObject& hitObject = hit->collider->gameObject();
            // The tag of the hit object is recorded even when nothing is picked; once an item is
            // held, the selectedObject test blocks the remaining tags.
            for (const std::string& tag : objectTags) {
                raycastedObjectTag = hitObject.tag();
                if (!hitObject.CompareTag(tag) || selectedObject) continue;
                engine::Transform* parent = hitObject.transform().parent();
                if (!parent) continue;  // a loose collider belongs to no item
                engine::GameObject& item = parent->gameObject();
                startDraggingPoint = worldPoint;
                // The grab offset needs the item's depth, which Pick records first.
                Pick(item, tag, vec3(0.0f), false);
                // Keeps the grabbed spot under the pointer: with the item at x 2.0 and the pointer
                // at 1.8 the offset is 0.2, so a pointer at 2.5 puts the item at 2.7.
                // additionalOffset shifts it on top of that.
                offset = item.transform().position() - PointerWorldAtDepth() + additionalOffset;
            }
        }
        AfterPressTags(hit ? &*hit : nullptr);
    }

    if (Input::GetMouseButton(0) && selectedObject && cam) {
        const vec3 p = cam->ScreenPointToRay(mouse).GetPoint(kPointerRayDistance);
        secondsBetweenMouseInterractions += engine::Time::deltaTime();
        // Both points lie at the same fixed distance along their rays, not at the item's depth, so
        // the extents serve only to compare directions.
        float dx = std::abs(p.x - startDraggingPoint.x);
        float dy = std::abs(p.y - startDraggingPoint.y);
        // A diagonal move reads as equal extents even through the ray's rounding.
        if (std::abs(dx - dy) <= kEqualMoveTolerance) dy = dx;
        bool follow = isCheckedDragging;
        if (!follow) {
            if (!DecideMove(*selectedObject, dx, dy)) return;
            follow = isCheckedDragging;
        }
        if (follow) selectedObject->transform().SetPosition(PointerWorldAtDepth() + offset);
    }

    if (Input::GetMouseButtonUp(0)) {
        if (selectedObject) {
            // Must be set before Release, because ReleaseIsTap measures the distance to it.
            endPos = mouse;
            Release(*selectedObject);
        }
        raycastedObjectTag.clear();
    }
}

}  // namespace tw
