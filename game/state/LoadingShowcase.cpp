#include "game/state/LoadingShowcase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"

namespace tw {

namespace {
using engine::Color;
using engine::vec3;
namespace r = engine::render;

engine::GameObject* Part(const char* name, engine::Transform* parent, r::MeshPtr mesh, Color color, vec3 pos,
                         vec3 scale = vec3(1.0f)) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalScale(scale);
    go->AddComponent<r::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto mat = r::Material::Create("Toon", color);
    mat->SetColor("_Outline", Color(0.35f, 0.2f, 0.4f, 1.0f));
    go->AddComponent<r::MeshRenderer>()->SetSharedMaterial(mat);
    return go;
}
}  // namespace

engine::GameObject* LoadingShowcase::Build() {
    auto* root = engine::GameObject::Create("LoadingShowcase");

    auto* camGo = engine::GameObject::Create("Main Camera", &root->transform());
    camGo->SetTag("MainCamera");
    camGo->transform().SetPosition({0.0f, 2.6f, -10.5f});
    camGo->transform().LookAt({0.0f, 1.3f, 0.0f});
    auto* cam = camGo->AddComponent<r::Camera>();
    cam->SetFieldOfView(36.0f);
    cam->SetBackgroundColor(Color(0.99f, 0.82f, 0.87f, 1.0f));

    auto* lightGo = engine::GameObject::Create("Light", &root->transform());
    lightGo->transform().SetEulerAngles({45.0f, -30.0f, 0.0f});
    lightGo->AddComponent<r::Light>();
    r::RenderSettings::SetFog(true);
    r::RenderSettings::SetFogColor(Color(0.99f, 0.82f, 0.87f, 1.0f));
    r::RenderSettings::SetFogStartDistance(11.0f);
    r::RenderSettings::SetFogEndDistance(24.0f);
    r::RenderSettings::SetAmbientLight(Color(0.55f, 0.5f, 0.6f, 1.0f));

    Part("Stand", &root->transform(), r::CreateCylinder(1.4f, 0.3f, 40), Color(0.62f, 0.85f, 0.95f), {0, 0.15f, 0});
    Part("Floor", &root->transform(), r::CreatePlane({30, 30}, 1), Color(0.97f, 0.9f, 0.78f), {0, 0, 0});

    auto* toy = engine::GameObject::Create("Toy", &root->transform());
    toy->transform().SetLocalPosition({0, 0.3f, 0});
    toy->AddComponent<LoadingShowcase>();
    const Color fur(1.0f, 0.72f, 0.35f), belly(1.0f, 0.92f, 0.8f), dark(0.25f, 0.16f, 0.2f);
    Part("Body", &toy->transform(), r::CreateSphere(0.75f, 32, 20), fur, {0, 0.8f, 0}, {1.0f, 1.05f, 0.95f});
    Part("Belly", &toy->transform(), r::CreateSphere(0.5f, 24, 16), belly, {0, 0.7f, -0.42f}, {1.0f, 1.0f, 0.45f});
    Part("Head", &toy->transform(), r::CreateSphere(0.6f, 32, 20), fur, {0, 1.85f, 0});
    Part("EarL", &toy->transform(), r::CreateSphere(0.22f, 20, 12), fur, {-0.45f, 2.35f, 0});
    Part("EarR", &toy->transform(), r::CreateSphere(0.22f, 20, 12), fur, {0.45f, 2.35f, 0});
    Part("Snout", &toy->transform(), r::CreateSphere(0.25f, 20, 12), belly, {0, 1.72f, -0.52f}, {1.2f, 0.9f, 0.8f});
    Part("Nose", &toy->transform(), r::CreateSphere(0.08f, 12, 8), dark, {0, 1.8f, -0.74f});
    Part("EyeL", &toy->transform(), r::CreateSphere(0.07f, 12, 8), dark, {-0.2f, 1.98f, -0.53f});
    Part("EyeR", &toy->transform(), r::CreateSphere(0.07f, 12, 8), dark, {0.2f, 1.98f, -0.53f});
    Part("ArmL", &toy->transform(), r::CreateCapsule(0.18f, 0.8f), fur, {-0.75f, 0.95f, 0}, vec3(1.0f));
    Part("ArmR", &toy->transform(), r::CreateCapsule(0.18f, 0.8f), fur, {0.75f, 0.95f, 0}, vec3(1.0f));
    Part("Bow", &toy->transform(), r::CreateTorus(0.16f, 0.07f, 20, 10), Color(0.95f, 0.35f, 0.55f), {0, 1.3f, -0.55f});

    auto* sparkles = engine::GameObject::Create("Sparkles", &root->transform());
    sparkles->transform().SetLocalPosition({0, 1.2f, 0});
    auto* ps = sparkles->AddComponent<r::ParticleSystem>();
    ps->main.startLifetime = 1.6f;
    ps->main.startSpeed = 1.4f;
    ps->main.startSize = 0.22f;
    ps->main.startColor = Color(1.0f, 0.85f, 0.2f, 1.0f);
    ps->main.randomStartColor = true;
    ps->main.startColor2 = Color(1.0f, 0.45f, 0.7f, 1.0f);
    ps->main.gravityModifier = -0.05f;
    ps->emission.rateOverTime = 14.0f;
    ps->emission.bursts.push_back({0.0f, 24});
    ps->shape.shapeType = r::ParticleShape::Sphere;
    ps->shape.radius = 1.6f;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = r::Curve::Linear(1.0f, 0.0f);
    return root;
}

void LoadingShowcase::Update() { transform().Rotate({0.0f, turnSpeed * engine::Time::deltaTime(), 0.0f}); }

}  // namespace tw
