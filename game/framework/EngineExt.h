// Small helpers over engine objects and values: liveness and log names of components, the
// get-or-add and inactive-aware parent searches, a rotation's x angle clamped, layer masks,
// colour steps, unique ids and rectangle edges.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {
class RoutineHandle;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace tw::Utility::EngineExt {

// Clamps the rotation's angle about x to [minX, maxX] degrees (the quaternion taken relative
// to its w); a half turn (w = 0) counts as 180 degrees.
// Not null, active and enabled / active in the hierarchy (a destroyed one counts as none).
bool IsActive(const engine::Component* component);
bool IsActive(const engine::GameObject* object);

// "Type:: (object name) ", how framework log lines name their source.
std::string ComponentName(const engine::Component& component);
// The same for a settings asset: its type and its name.
std::string SettingsAssetName(const std::type_info& type, const std::string& assetName);
// Logs "<ComponentName>Component not assigned in the inspector".
void ComponentNotAssigned(const engine::Component& component);

template <class T>
T* GetAddComponent(engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return existing;
    return object.AddComponent<T>();
}
// With includeInactive, the first T on the object or its parents, inactive ones too.
template <class T>
T* GetComponentInParent(const engine::Component& component, bool includeInactive) {
    if (!includeInactive) return component.GetComponentInParent<T>();
    for (engine::Transform* t = &component.transform(); t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

void Stop(engine::RoutineHandle& routine, engine::Component& owner);
// Each channel moves toward the desired one by at most speed.
engine::Color MoveTowards(const engine::Color& current, const engine::Color& desired, float speed);
// name + "_" + a new random GUID text.
std::string GenerateUniqueId(const engine::GameObject& object);

// A rectangle's edge offsets from its anchors (left and bottom inward, right and top as well).
void SetLeft(engine::ui::RectTransform& rect, float v);
void SetRight(engine::ui::RectTransform& rect, float v);
void SetTop(engine::ui::RectTransform& rect, float v);
void SetBottom(engine::ui::RectTransform& rect, float v);

engine::quat ClampXAxis(engine::quat rotation, float minX, float maxX);
bool Contains(int layerMask, int layer);
// The highest layer whose bit is set; -1 for an empty mask.
int MaskToLayer(int layerMask);

}  // namespace tw::Utility::EngineExt
