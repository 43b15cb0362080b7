// The toy a workshop level builds. For now what the level cycle and the station contract
// need: its content key, its paintable parts with their painting colliders, and the capsule
// collider the drag input picks it by.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/state/ContentKey.h"

namespace tw {

class Toy : public engine::Component {
public:
    struct MeshRendererWithCollider {
        engine::Ref<engine::render::Renderer> renderer;
        engine::Ref<engine::physics::Collider> paintingCollider;
        std::vector<engine::Ref<engine::physics::Collider>> additionalPaintingCollider;
    };

    ContentKey contentKey{};
    std::vector<MeshRendererWithCollider> meshRenderersWithColliders;
    engine::Ref<engine::physics::CapsuleCollider> capsuleCollider;
};

}  // namespace tw
