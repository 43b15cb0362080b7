/*
 * Works out how long a clip lasts and translates animated properties to and from their JSON names.
 * One name table, indexed by enum value, serves both directions.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine::anim {

namespace {
constexpr const char* kNames[] = {
    "localPosition.x",
    "localPosition.y",
    "localPosition.z",
    "localEulerAngles.x",
    "localEulerAngles.y",
    "localEulerAngles.z",
    "localScale.x",
    "localScale.y",
    "localScale.z",
    "alpha",
    "color.r",
    "color.g",
    "color.b",
    "color.a",
    "anchoredPosition.x",
    "anchoredPosition.y",
    "sizeDelta.x",
    "sizeDelta.y",
    "fillAmount",
    "active",
};
// Catches a missing or extra name, but not two names in the wrong order, which must follow the
// enum.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(AnimatedProperty::Count));
}  // namespace

// A finite positive length wins. Otherwise the latest last key counts: curves ending at 0.5 and
// 1.2 give 1.2, and no curves give 0.
float AnimationClip::Length() const {
    if (std::isfinite(length) && length > 0.0f) return length;
    float end = 0.0f;
    for (const Binding& b : curves) end = std::max(end, b.curve.length());
    return end;
}

// Returns the clip itself so that calls can be chained.
AnimationClip& AnimationClip::Add(std::string path, AnimatedProperty property, AnimationCurve curve) {
    curves.push_back({std::move(path), property, std::move(curve)});
    return *this;
}

const char* PropertyName(AnimatedProperty p) {
    const auto i = static_cast<size_t>(p);
    return i < static_cast<size_t>(AnimatedProperty::Count) ? kNames[i] : "?";
}

// Matching is exact and case-sensitive; a non-string or unknown name ends in Fail.
void FromJson(const nlohmann::json& j, AnimatedProperty& out, JsonReadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (size_t i = 0; i < static_cast<size_t>(AnimatedProperty::Count); ++i)
            if (s == kNames[i]) {
                out = static_cast<AnimatedProperty>(i);
                return;
            }
    }
    ctx.Fail("an animated property such as \"localScale.x\", \"alpha\" or \"active\"", j);
}

nlohmann::ordered_json ToJson(AnimatedProperty p) {
    return PropertyName(p);
}

}  // namespace engine::anim
