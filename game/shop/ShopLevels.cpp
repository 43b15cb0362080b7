#include "game/shop/ShopLevels.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "game/framework/CameraTransition.h"
#include "game/state/LevelPrefab.h"
#include "game/workshop/GameController.h"

namespace tw {

namespace {
using engine::Color;
using engine::vec3;
namespace r = engine::render;

void Prop(engine::Transform* parent, const char* name, r::MeshPtr mesh, Color color, vec3 pos, vec3 euler = vec3(0.0f)) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalEulerAngles(euler);
    go->AddComponent<r::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto mat = r::Material::Create("Toon", color);
    mat->SetColor("_Outline", Color(0.35f, 0.22f, 0.4f, 1.0f));
    go->AddComponent<r::MeshRenderer>()->SetSharedMaterial(mat);
}

// A room in the shop's pastel colours: floor, back wall, counter, shelves with toy boxes.
void BuildRoom(engine::GameObject& root, Color wall, Color floor) {
    auto* t = &root.transform();
    Prop(t, "Floor", r::CreatePlane({24, 24}, 1), floor, {0, 0, 4});
    Prop(t, "BackWall", r::CreateBox({24, 12, 0.4f}), wall, {0, 6, 9});
    Prop(t, "Counter", r::CreateRoundedBox({5.0f, 1.1f, 1.6f}, 0.25f, 4), Color(1.0f, 0.72f, 0.45f), {0, 0.55f, 2.0f});
    Prop(t, "CounterTop", r::CreateRoundedBox({5.3f, 0.2f, 1.8f}, 0.08f, 3), Color(1.0f, 0.93f, 0.82f), {0, 1.2f, 2.0f});
    Prop(t, "Shelf", r::CreateRoundedBox({7.0f, 0.25f, 1.0f}, 0.1f, 3), Color(0.62f, 0.85f, 0.95f), {0, 3.4f, 8.4f});
    const Color boxes[] = {{0.98f, 0.55f, 0.65f}, {0.65f, 0.8f, 1.0f}, {1.0f, 0.86f, 0.4f}, {0.7f, 0.92f, 0.7f}};
    for (int i = 0; i < 4; ++i)
        Prop(t, "ToyBox", r::CreateRoundedBox({1.1f, 1.1f, 0.8f}, 0.18f, 3), boxes[i], {-2.4f + 1.6f * i, 4.1f, 8.4f},
             {0, 8.0f * (i % 2 ? 1 : -1), 0});
}

void BuildLevel(engine::GameObject& root, const char* name, Color wall, Color floor) {
    root.AddComponent<LevelPrefab>()->templateName = name;
    BuildRoom(root, wall, floor);

    auto* camGo = engine::GameObject::Create("Camera", &root.transform());
    camGo->SetTag("MainCamera");
    camGo->transform().SetLocalPosition({0, 4.6f, -7.5f});
    camGo->transform().LookAt({0, 2.2f, 4.0f});
    auto* camera = camGo->AddComponent<r::Camera>();
    camera->SetFieldOfView(50.0f);
    camera->SetBackgroundColor(wall);

    auto* light = engine::GameObject::Create("Light", &root.transform());
    light->transform().SetEulerAngles({50.0f, -25.0f, 0.0f});
    light->AddComponent<r::Light>();

    // The level driver with no stations: the toy finished in the workshop is kept.
    root.AddComponent<GameController>();
    CameraTransition::Create(&root.transform());
}
}  // namespace

void ShopLevels::RegisterTemplates() {
    engine::Prefab::Register(ShopTemplate, [](engine::GameObject& root) {
        r::RenderSettings::SetFog(false);
        BuildLevel(root, ShopTemplate, Color(0.99f, 0.84f, 0.88f), Color(0.97f, 0.9f, 0.78f));
    });
    engine::Prefab::Register(StorageTemplate, [](engine::GameObject& root) {
        BuildLevel(root, StorageTemplate, Color(0.78f, 0.72f, 0.95f), Color(0.93f, 0.88f, 0.98f));
    });
    engine::Prefab::Register(TradeTemplate, [](engine::GameObject& root) {
        r::RenderSettings::SetFog(false);
        BuildLevel(root, TradeTemplate, Color(0.75f, 0.88f, 0.98f), Color(0.95f, 0.92f, 0.85f));
    });
}

}  // namespace tw
