/*
 * Assembles ready-made scene objects in code: a mesh with a coloured toon material, or a particle
 * system filled from a Burst. Both are created under the given parent and placed in its local
 * space, and the caller gets the object to adjust or switch on.
 */
#include "game/workshop/SceneProps.h"

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace tw {

engine::GameObject* SceneProps::Prop(const char* name, engine::Transform* parent, engine::render::MeshPtr mesh,
                                     engine::Color color, engine::vec3 position, engine::vec3 euler,
                                     engine::vec3 scale) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    // The mesh pointer is moved into the filter, so it must not be used below this line.
    go->AddComponent<engine::render::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<engine::render::MeshRenderer>()->SetSharedMaterial(
        engine::render::Material::Create("Toon", color));
    return go;
}

engine::GameObject* SceneProps::Effect(engine::Transform* parent, const Burst& b, engine::vec3 position,
                                       bool looping) {
    namespace render = engine::render;
    engine::GameObject* go = engine::GameObject::Create(b.name, parent);
    go->transform().SetLocalPosition(position);
    auto* ps = go->AddComponent<render::ParticleSystem>();
    ps->SetSharedMaterial(render::Material::Create("Particles", engine::Color::white()));
    ps->main.duration = b.duration;
    ps->main.looping = looping;
    ps->main.startLifetime = b.lifetime;
    ps->main.startSpeed = b.speed;
    ps->main.startSize = b.size;
    ps->main.startColor = b.from;
    // Each particle starts with a random colour between the burst's two.
    ps->main.randomStartColor = true;
    ps->main.startColor2 = b.to;
    ps->main.gravityModifier = b.gravity;
    // Particles live in world space, so those already emitted stay behind if the parent moves.
    ps->main.simulationSpace = render::SimulationSpace::World;
    // No steady stream: all b.count particles come out together at time 0, and with looping on
    // again each b.duration seconds.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, b.count}};
    ps->shape.shapeType = render::ParticleShape::Sphere;
    ps->shape.radius = b.radius;
    if (b.shrinking) {
        ps->sizeOverLifetime.enabled = true;
        // A particle ends its life at a fifth of its starting size.
        ps->sizeOverLifetime.size = render::Curve::Linear(1.0f, 0.2f);
    }
    go->SetActive(false);
    return go;
}

}  // namespace tw
