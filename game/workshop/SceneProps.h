// Scene props of the workshop built from primitives: one mesh with a toon material, placed
// under a parent. The level templates and the stations' machines are made of them.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace tw {

struct SceneProps {
    static engine::GameObject* Prop(const char* name, engine::Transform* parent, engine::render::MeshPtr mesh,
                                    engine::Color color, engine::vec3 position, engine::vec3 euler = engine::vec3(0.0f),
                                    engine::vec3 scale = engine::vec3(1.0f));
};

}  // namespace tw
