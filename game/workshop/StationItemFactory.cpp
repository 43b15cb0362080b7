/*
 * Builds an item's model and hangs a pickable box on it, found again later by its child name.
 */
#include "game/workshop/StationItemFactory.h"

#include "engine/physics/BoxCollider.h"
#include "game/framework/ItemModelBuilder.h"
#include "game/state/ContentItemFactory.h"

namespace tw {

namespace {
constexpr const char* kDragCollider = "DragCollider";
}

engine::GameObject* StationItemFactory::Build(ContentKey key, engine::Transform* parent, const Kind& kind) {
    WorkshopLayers::Define();
    engine::GameObject* root = ContentItemFactory::BuildModel(key, parent);
    if (!root) return nullptr;
    // Measured in the root's local space, which is also the space of the new child's collider.
    const engine::Bounds bounds = ItemModelBuilder::LocalBounds(*root);
    engine::GameObject* pick = engine::GameObject::Create(kDragCollider, &root->transform());
    auto* collider = pick->AddComponent<engine::physics::BoxCollider>();
    collider->SetCenter(bounds.center);
    // At least 0.05 on each axis, so a flat model still has a box with some thickness to hit.
    collider->SetSize(glm::max(bounds.size(), engine::vec3(0.05f)));
    // Runs after the pick child is added, so the collider gets the item layer too.
    root->SetLayerRecursively(kind.layer);
    pick->SetTag(kind.tag);
    return root;
}

engine::physics::Collider* StationItemFactory::DragColliderOf(engine::GameObject& item) {
    engine::Transform* pick = item.transform().Find(kDragCollider);
    return pick ? pick->gameObject().GetComponent<engine::physics::Collider>() : nullptr;
}

}  // namespace tw
