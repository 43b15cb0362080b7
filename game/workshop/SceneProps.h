// Scene props of the workshop built from primitives: one mesh with a toon material, placed
// under a parent, and particle bursts. The level templates and the stations' machines are made
// of them.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace tw {

struct SceneProps {
    struct Burst {
        const char* name;
        engine::Color from, to;
        int count;
        float speed, size, lifetime, gravity;
        float duration = 1.2f, radius = 0.3f;
        bool shrinking = true;  // the particles shrink as they live
    };

    static engine::GameObject* Prop(const char* name, engine::Transform* parent, engine::render::MeshPtr mesh,
                                    engine::Color color, engine::vec3 position, engine::vec3 euler = engine::vec3(0.0f),
                                    engine::vec3 scale = engine::vec3(1.0f));
    // Particles from a small sphere in the burst's colours; inactive.
    static engine::GameObject* Effect(engine::Transform* parent, const Burst& burst, engine::vec3 position,
                                      bool looping = false);
};

}  // namespace tw
