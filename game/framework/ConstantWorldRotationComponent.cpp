/*
 * Stores the world rotation once in Awake and writes it back in each LateUpdate, undoing turns
 * inherited from parents.
 */
#include "game/framework/ConstantWorldRotationComponent.h"

namespace tw {

void ConstantWorldRotationComponent::Awake() {
    initRotation = transform().rotation();
}

void ConstantWorldRotationComponent::LateUpdate() {
    transform().SetRotation(initRotation);
}

}  // namespace tw
