// The bonus features' scenery built from primitives (the claw machine, the room's upgradable
// parts): toon materials with the shop's outline, one mesh per object and empty anchors.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace tw::BonusProps {

inline constexpr engine::Color Outline{0.35f, 0.22f, 0.4f, 1.0f};


engine::render::MaterialPtr Toon(engine::Color color);
engine::GameObject* Prop(engine::Transform* parent, const char* name, engine::render::MeshPtr mesh,
                         engine::render::MaterialPtr material, engine::vec3 position,
                         engine::vec3 euler = engine::vec3(0.0f), engine::vec3 scale = engine::vec3(1.0f));
// The same with its own toon material of `color`.
engine::GameObject* Prop(engine::Transform* parent, const char* name, engine::render::MeshPtr mesh,
                         engine::Color color, engine::vec3 position, engine::vec3 euler = engine::vec3(0.0f),
                         engine::vec3 scale = engine::vec3(1.0f));
// An empty object placed under the parent (an anchor or a group).
engine::GameObject* Point(engine::Transform* parent, const std::string& name,
                          engine::vec3 position = engine::vec3(0.0f));

}  // namespace tw::BonusProps
