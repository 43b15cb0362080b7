/*
 * Scrolls a tray along a path with one number, currentDistance, which is clamped to the path's
 * length and turned into a local position. Update starts a scroll when the press ray first hits
 * this object's own collider, follows the finger while it is held, and on release passes the last
 * movement to InertionMove. That glide ends in MoveToClosestPoint, which picks a slot for
 * CalibrateMove and sets the glows. A new press stops the running routines, so a glide or snap
 * does not pull against the finger.
 */
#include "game/workshop/ObjectHolderDragger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/framework/Hub.h"
#include "game/framework/Singleton.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UITest.h"
#include "game/workshop/DragInput.h"
#include "game/workshop/GameController.h"
#include "game/workshop/TableGlows.h"
#include "game/workshop/WorkshopLayers.h"

namespace tw {

using engine::Input;
using engine::vec3;

void ObjectHolderDragger::Awake() {
    WorkshopLayers::Define();
    mask = ~engine::LayerMask::GetMask({"Material", "Brush", "ItemLocker"});
    currentDistance = path.length();
}

void ObjectHolderDragger::Start() {
    // The sum is clamped, so a path up to 100 long leaves the tray at its far end.
    MoveObjectHolder(100.0f);
}

void ObjectHolderDragger::SetPath(engine::path::BezierPath newPath) {
    path = std::move(newPath);
    warned_ = false;
    currentDistance = path.length();
    Place();
}

void ObjectHolderDragger::Place() {
    if (path.segmentCount() > 0) transform().SetLocalPosition(path.GetPointAtDistance(currentDistance));
}

void ObjectHolderDragger::MoveObjectHolder(float delta) {
    MoveObjectHolderDistance(currentDistance + delta);
}

void ObjectHolderDragger::MoveObjectHolderDistance(float distance) {
    currentDistance = std::clamp(distance, 0.0f, path.length());
    Place();
}

vec3 ObjectHolderDragger::RayPoint() const {
    auto* cam = GameController::MainCamera();
    if (!cam) return vec3(0.0f);
    // A point at a fixed distance along the ray, not a hit, so the drag does not depend on what
    // lies under the finger.
    return cam->ScreenPointToRay(Input::mousePosition()).GetPoint(DragInput::kPointerRayDistance);
}

void ObjectHolderDragger::Update() {
    if (!isCanDrag) return;
    if (Input::GetMouseButtonDown(0)) {
        auto* cam = GameController::MainCamera();
        if (!cam) return;
        // A press on a button belongs to the UI; a swipe right after one is the tray's.
        if (DragInput::PointerOverUI()) return;
        const auto hit = engine::physics::Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()),
                                                           DragInput::kRayLength, mask);
        // Only the first collider hit counts: an item in front of the tray's collider keeps the
        // press for itself.
        if (!hit || !hit->collider || &hit->collider->gameObject() != &gameObject()) return;
        isStarted = true;
        isCheckedDragging = false;
        StopAllRoutines();
        // A snap stopped halfway does not reach its own reset, so the flag is cleared here.
        calibrating_ = false;
        worldPoint = RayPoint();
        startDraggingPoint = worldPoint;
    } else if (Input::GetMouseButton(0) && isStarted) {
        const vec3 p = RayPoint();
        const float dy = std::abs(p.y - startDraggingPoint.y);
        const float dx = p.x - startDraggingPoint.x;
        // The comparison is with the previous frame's point. For dy 0.3 and dx -0.1 the difference
        // is 0.2, so the scroll is given up before the tray moves.
        if (!isCheckedDragging && dy - std::abs(dx) > 0.0f) {
            isStarted = false;  // a vertical move is the item's
            return;
        }
        // Equal amounts, a finger at rest included, decide nothing, so a later vertical move can
        // still end the scroll.
        if (dy != std::abs(dx)) isCheckedDragging = true;
        MoveObjectHolder(dx * kScrollFactor);
        startDraggingPoint = p;
    } else if (Input::GetMouseButtonUp(0) && isStarted) {
        isStarted = false;
        StartRoutine(InertionMove((RayPoint().x - startDraggingPoint.x) * kScrollFactor));
    }
}

engine::Routine ObjectHolderDragger::InertionMove(float delta) {
    while (std::abs(delta) > kInertiaEnd) {
        // At 0.02 s a frame a delta of 1 becomes 0.9, then 0.81. The clamp keeps a long frame from
        // turning the direction round: from 0.2 s on, delta is simply 0.
        delta -= delta * std::clamp(engine::Time::deltaTime() * kDecayPerSecond, 0.0f, 1.0f);
        MoveObjectHolder(delta);
        co_await engine::NextFrame();
    }
    MoveToClosestPoint();
}

bool ObjectHolderDragger::HasSlots() {
    if (distanceBetweenObjects > 0.0f && path.segmentCount() > 0) return true;
    if (!warned_)
        engine::Log::Error("[ObjectHolderDragger] '{}' has no slots: path length {}, spacing {}", name(),
                           path.length(), distanceBetweenObjects);
    warned_ = true;
    return false;
}

void ObjectHolderDragger::MoveToClosestPoint() {
    if (HasSlots()) {
        // The nearest slot only: at exactly half a spacing the lower one, never two at once.
        const float sp = distanceBetweenObjects;
        // The small addend keeps a rounding error from losing the last slot. With length 5.5 and
        // spacing 2 the last slot is 4, so a tray at 5.2, whose nearer multiple is 6, still goes
        // to 4.
        const float lastSlot = std::floor(path.length() / sp + 1e-4f) * sp;
        const float lower = std::floor(currentDistance / sp) * sp;
        const float slot = std::min(currentDistance - lower <= sp / 2.0f ? lower : lower + sp, lastSlot);
        calibrating_ = true;
        StartRoutine(CalibrateMove(slot));
        if (PlayerStorage::CurrentLevelIndex() == 0) {
            Tutorial* tutorial = Singleton<Tutorial>::Exists() ? Singleton<Tutorial>::Instance()
                                                               : engine::FindObjectOfType<Tutorial>();
            // The event carries the step as it was before the reset below.
            Hub::TutorStep.Fire(tutorial ? tutorial->currentStep : 0);
            if (tutorial) tutorial->currentStep = 0;
        }
    }
    const float d = currentDistance;
    if (d <= kEdgeGlowDistance)
        ShowGlowUI(1);
    else if (std::abs(d - path.length()) <= kEdgeGlowDistance)
        ShowGlowUI(0);
    else
        ShowGlowUI(-1);
}

engine::Routine ObjectHolderDragger::CalibrateMove(float target) {
    while (std::abs(currentDistance - target) > kSnapTolerance) {
        const float c = currentDistance;
        MoveObjectHolderDistance(c + (target - c) * std::clamp(engine::Time::deltaTime() * kDecayPerSecond, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    // The loop only closes in on the target, so this last move lands on it exactly.
    MoveObjectHolderDistance(target);
    calibrating_ = false;
}

void ObjectHolderDragger::ShowGlowUI(int id) {
    TableGlows* glows = Singleton<TableGlows>::Exists() ? TableGlows::Instance() : engine::FindObjectOfType<TableGlows>();
    if (!glows) return;
    if (!glows->canShowUI) {
        glows->OffGlows();
        return;
    }
    if (id == 0)
        glows->GlowRight();
    else if (id == 1)
        glows->GlowLeft();
    else
        glows->GlowBoth();
}

engine::Routine ObjectHolderDragger::HideMove() {
    // The whole way back is fixed once and spread over about a second: from 6 the tray moves at -6
    // per second. Any excess in the last frame is clamped at 0.
    const float d = -currentDistance;
    for (float elapsed = 0.0f; elapsed < 1.0f; elapsed += engine::Time::deltaTime()) {
        MoveObjectHolder(d * engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
}

}  // namespace tw
