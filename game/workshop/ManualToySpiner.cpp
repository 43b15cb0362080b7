/*
 * Follows one press through three phases: button down picks the spinner and takes the toy, each
 * held frame turns it by the pointer's move since lastPoint, and button up ends the turn. Pointer
 * positions are points at a fixed distance along the camera ray, so moves are measured in world
 * units.
 */
#include "game/workshop/ManualToySpiner.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/workshop/DragInput.h"
#include "game/workshop/GameController.h"
#include "game/workshop/WorkshopLayers.h"

namespace tw {

void ManualToySpiner::Awake() {
    WorkshopLayers::Define();
    // Inverted, so colliders on these three layers neither catch nor block the press ray. Define
    // runs first because the layers are looked up by name.
    mask = ~engine::LayerMask::GetMask({"Toy", "Conveyor", "Default"});
}

void ManualToySpiner::TakeToy() {
    // A capsule once taken is kept for later turns; when none was found, the next press tries
    // again.
    if (capsule_) return;
    GameController* level = GameController::Instance();
    Toy* toy = level ? level->selectedToy.get() : nullptr;
    if (auto* capsule = toy ? toy->capsuleCollider.get() : nullptr) capsule_ = &capsule->gameObject();
}

engine::Transform* ManualToySpiner::Turned() const {
    return capsule_ ? capsule_->transform().parent() : nullptr;
}

engine::vec3 ManualToySpiner::PointerPoint() const {
    engine::render::Camera* camera = GameController::MainCamera();
    if (!camera) return engine::vec3(0.0f);
    return camera->ScreenPointToRay(engine::Input::mousePosition()).GetPoint(DragInput::kPointerRayDistance);
}

void ManualToySpiner::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::render::Camera* camera = GameController::MainCamera();
        if (!camera) return;
        const engine::vec3 point = PointerPoint();
        const auto hit = engine::physics::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()),
                                                           DragInput::kRayLength, mask);
        if (hit && hit->collider && &hit->collider->transform() == &transform()) {
            TakeToy();
            isTurning = true;
            // Starting from the pressed point keeps the toy from jumping on the first held frame.
            lastPoint = point;
        }
    } else if (engine::Input::GetMouseButton(0) && isTurning) {
        const engine::vec3 point = PointerPoint();
        // The sign makes a move to the right turn the toy by a negative angle: from x 0.2 to 0.3
        // gives -0.1 * 150 = -15 degrees.
        if (engine::Transform* turned = Turned())
            turned->Rotate(engine::vec3(0.0f, -(point.x - lastPoint.x) * kDegreesPerUnit, 0.0f));
        // Moved on even when there is nothing to turn, so each frame applies only its own step.
        lastPoint = point;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        isTurning = false;
    }
}

}  // namespace tw
