/*
 * Helpers that act on the objects passed to them; the only state kept here is the random generator
 * behind the ids. The log names share ShortName, and the four edge setters share SetOffsets, which
 * turns an edge into a size and position on one axis.
 */
#include "game/framework/EngineExt.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/TypeName.h"

namespace tw::Utility::EngineExt {

namespace {
std::string ShortName(const std::type_info& type) {
    std::string name = DemangledName(type);
    // Keeps what follows the last "::", so "tw::CameraTransition" becomes "CameraTransition".
    if (const size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}
// Offsets from the anchors: min = position - size x pivot, max = position + size x (1 - pivot).
void SetOffsets(engine::ui::RectTransform& rect, int axis, const float* min, const float* max) {
    engine::vec2 pos = rect.anchoredPosition(), size = rect.sizeDelta();
    const float pivot = rect.pivot()[axis];
    float lo = pos[axis] - size[axis] * pivot, hi = pos[axis] + size[axis] * (1.0f - pivot);
    // A null pointer leaves that edge where it was. With position 10, size 100 and pivot 0.5 the
    // edges are -40 and 60; setting min to 0 gives size 60 and position 30, and max is still 60.
    if (min) lo = *min;
    if (max) hi = *max;
    size[axis] = hi - lo;
    pos[axis] = lo + size[axis] * pivot;
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(pos);
}
}  // namespace

bool IsActive(const engine::Component* component) {
    return component && component->isActiveAndEnabled();
}

bool IsActive(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

std::string ComponentName(const engine::Component& component) {
    // typeid on a reference to a polymorphic object gives its actual class, so a derived component
    // is logged under its own name.
    return ShortName(typeid(component)) + ":: (" + component.gameObject().name() + ") ";
}

std::string SettingsAssetName(const std::type_info& type, const std::string& assetName) {
    return ShortName(type) + ":: (" + assetName + ") ";
}

void ComponentNotAssigned(const engine::Component& component) {
    engine::Log::Error("{}Component not assigned in the inspector", ComponentName(component));
}

void Stop(engine::RoutineHandle& routine, engine::Component& owner) {
    if (routine.IsRunning()) owner.StopRoutine(routine);
}

engine::Color MoveTowards(const engine::Color& current, const engine::Color& desired, float speed) {
    auto step = [speed](float a, float b) {
        const float d = b - a;
        // Within reach, the desired value is returned itself, so repeated calls settle exactly
        // without overshooting. From 0.2 to 0.5 with speed 0.1 gives 0.3. Channels move
        // independently and may arrive at different times.
        return std::abs(d) <= speed ? b : a + std::copysign(speed, d);
    };
    return {step(current.r, desired.r), step(current.g, desired.g), step(current.b, desired.b),
            step(current.a, desired.a)};
}

std::string GenerateUniqueId(const engine::GameObject& object) {
    static std::mt19937_64 rng{std::random_device{}()};
    // Two 64-bit draws supply all 32 hex digits. Uniqueness rests on chance; nothing is compared
    // with earlier ids.
    const uint64_t hi = rng(), lo = rng();
    return fmt::format("{}_{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", object.name(), hi >> 32, (hi >> 16) & 0xffff,
                       hi & 0xffff, lo >> 48, lo & 0xffffffffffffULL);
}

void SetLeft(engine::ui::RectTransform& rect, float v) { SetOffsets(rect, 0, &v, nullptr); }
void SetRight(engine::ui::RectTransform& rect, float v) {
    // The value is an inward distance, while the max offset grows outward, hence the sign: 20 puts
    // the edge at -20.
    const float max = -v;
    SetOffsets(rect, 0, nullptr, &max);
}
void SetTop(engine::ui::RectTransform& rect, float v) {
    const float max = -v;
    SetOffsets(rect, 1, nullptr, &max);
}
void SetBottom(engine::ui::RectTransform& rect, float v) { SetOffsets(rect, 1, &v, nullptr); }

// Needs minX <= maxX, as std::clamp requires. In the half-turn case y and z are dropped.
engine::quat ClampXAxis(engine::quat q, float minX, float maxX) {
    if (std::abs(q.w) < 1e-6f) {
        // x/w is unbounded here: take the half turn and rebuild from the clamped angle.
        const float angle = std::clamp(q.x >= 0.0f ? 180.0f : -180.0f, minX, maxX);
        const float half = glm::radians(angle) * 0.5f;
        return engine::quat(std::cos(half), std::sin(half), 0.0f, 0.0f);
    }
    // Dividing by w makes x the tangent of half the angle, and q and -q come out the same.
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    // A turn of 90 degrees has x = 1; clamped to 60 it becomes tan(30), about 0.577. The result
    // keeps w = 1, so it is generally not of unit length.
    const float angleX = std::clamp(2.0f * glm::degrees(std::atan(q.x)), minX, maxX);
    q.x = std::tan(glm::radians(angleX) * 0.5f);
    return q;
}

bool Contains(int layerMask, int layer) {
    // The range test comes first because shifting by a negative count or by 32 is undefined.
    // Unsigned values let layer 31 use the top bit.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) & (1u << layer)) != 0;
}

int MaskToLayer(int layerMask) {
    // Unsigned, so the right shift brings in zeros and the loop ends even when bit 31 is set. Mask
    // 20 shifts through 10, 5, 2 and 1, giving layer 4.
    unsigned m = static_cast<unsigned>(layerMask);
    if (m == 0) return -1;
    int layer = 0;
    while (m >>= 1) ++layer;
    return layer;
}

}  // namespace tw::Utility::EngineExt
