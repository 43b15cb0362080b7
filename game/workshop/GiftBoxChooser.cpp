/*
 * Polls for a mouse press each frame and casts a ray through the pointer. When the ray lands on
 * this object's own collider, the puff is shown first, then the choice goes out to listeners, then
 * the table slides off.
 */
#include "game/workshop/GiftBoxChooser.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/framework/BoxAnimation.h"
#include "game/workshop/DragInput.h"
#include "game/workshop/GameController.h"
#include "game/workshop/LastTableAnimator.h"

namespace tw {

void GiftBoxChooser::RefreshAvailabilityVisual() {
    if (auto* collider = dragCollider.get()) collider->SetEnabled(false);
}

void GiftBoxChooser::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::render::Camera* camera = GameController::MainCamera();
    if (!camera) return;
    const auto hit = engine::physics::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()),
                                                       DragInput::kRayLength, engine::physics::Physics::kAllLayers);
    // The hit must be on this very object: a collider on a child or on another object does not
    // count as a press.
    if (!hit || !hit->collider || &hit->collider->transform() != &transform()) return;
    if (engine::GameObject* box = giftBox.get())
        if (auto* animation = box->GetComponentInChildren<BoxAnimation>())
            if (engine::GameObject* puff = animation->puffEffect.get()) puff->SetActive(true);
    // Listeners get a null pointer when giftBox holds no object; the table still moves.
    OnGiftBoxChosed.Invoke(giftBox.get());
    if (LastTableAnimator* table = LastTableAnimator::Instance()) table->MoveDown();
}

}  // namespace tw
