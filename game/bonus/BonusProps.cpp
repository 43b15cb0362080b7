/*
 * Assembles scene objects in layers: the colour overload of Prop makes a material with Toon and
 * passes it to the material overload, which starts from a placed Point and adds the mesh
 * components.
 */
#include "game/bonus/BonusProps.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace tw::BonusProps {

namespace r = engine::render;
using engine::GameObject;
using engine::vec3;

r::MaterialPtr Toon(engine::Color color) {
    auto m = r::Material::Create("Toon", color);
    m->SetColor("_Outline", Outline);
    return m;
}

GameObject* Prop(engine::Transform* parent, const char* name, r::MeshPtr mesh, r::MaterialPtr material,
                 vec3 position, vec3 euler, vec3 scale) {
    GameObject* go = Point(parent, name, position);
    go->transform().SetLocalEulerAngles(euler);
    // Children of a prop inherit this scale, so parts that must keep their own size belong under a
    // Point.
    go->transform().SetLocalScale(scale);
    go->AddComponent<r::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<r::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

GameObject* Prop(engine::Transform* parent, const char* name, r::MeshPtr mesh, engine::Color color,
                 vec3 position, vec3 euler, vec3 scale) {
    // Each call makes a new material. Props meant to share one should pass the same MaterialPtr to
    // the other overload.
    return Prop(parent, name, std::move(mesh), Toon(color), position, euler, scale);
}

GameObject* Point(engine::Transform* parent, const std::string& name, vec3 position) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    return go;
}

}  // namespace tw::BonusProps
