/*
 * Stores the home pose of the accessory and of its model when initialised, and ResetPositions puts
 * both back. Positions are kept in local space and rotations in world space, so the order of
 * restoring matters.
 */
#include "game/workshop/Accesoir.h"

#include "engine/physics/Collider.h"
#include "game/workshop/NewItemMarker.h"

namespace tw {

engine::GameObject* Accesoir::Model() const {
    engine::Transform* child = transform().GetChild(0);
    // Null when there is no child, so each caller checks the result.
    return child ? &child->gameObject() : nullptr;
}

void Accesoir::Initialize() {
    ToyCreateItem::Initialize();
    startPositionParent = transform().localPosition();
    if (engine::GameObject* model = Model()) startPositionAccesoir = model->transform().localPosition();
    NewItemMarker::Consume(*this);
    startRotationParent = transform().rotation();
    if (engine::GameObject* model = Model()) startRotationAccesoir = model->transform().rotation();
    if (dragCollider) dragCollider->gameObject().SetTag("Accesoir");
}

void Accesoir::ShowAccesoir() {
    if (engine::GameObject* model = Model()) model->SetActive(true);
}

void Accesoir::HideAccesoir() {
    if (engine::GameObject* model = Model()) model->SetActive(false);
    HideMarker();
}

void Accesoir::ResetPositions() {
    // The parent turns before the model: the model's rotation is a world one, and turning the
    // parent afterwards would spoil it.
    transform().SetRotation(startRotationParent);
    transform().SetLocalPosition(startPositionParent);
    if (engine::GameObject* model = Model()) {
        model->transform().SetLocalPosition(startPositionAccesoir);
        model->transform().SetRotation(startRotationAccesoir);
    }
    gameObject().SetActive(false);  // its enable-time behaviour starts again
    gameObject().SetActive(true);
    // The model may have been hidden by HideAccesoir.
    ShowAccesoir();
}

}  // namespace tw
