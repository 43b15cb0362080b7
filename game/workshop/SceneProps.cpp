#include "game/workshop/SceneProps.h"

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace tw {

engine::GameObject* SceneProps::Prop(const char* name, engine::Transform* parent, engine::render::MeshPtr mesh,
                                     engine::Color color, engine::vec3 position, engine::vec3 euler,
                                     engine::vec3 scale) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    go->AddComponent<engine::render::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<engine::render::MeshRenderer>()->SetSharedMaterial(
        engine::render::Material::Create("Toon", color));
    return go;
}

}  // namespace tw
