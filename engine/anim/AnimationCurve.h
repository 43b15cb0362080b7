// A float over time from keys: each key holds its value until the next one (constant),
// blends straight to it (linear), or eases into it (smooth: flat at both keys). Held flat
// before the first key and after the last.
#pragma once

#include <vector>

#include "engine/assets/JsonFields.h"

namespace engine::anim {

class AnimationCurve {
public:
    enum class Interpolation { Linear, Constant, Smooth };
    struct Keyframe {
        float time = 0.0f;
        float value = 0.0f;
        Interpolation interpolation = Interpolation::Linear;  // towards the next key
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);

    // Sorted by time; keys with a non-finite time or value are dropped.
    void SetKeys(std::vector<Keyframe> keys);
    const std::vector<Keyframe>& keys() const { return keys_; }
    void AddKey(float time, float value, Interpolation interpolation = Interpolation::Linear);
    // 0 for an empty curve.
    float Evaluate(float time) const;
    float length() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;
};

// JSON: a key is [time, value] or {"time", "value", "interpolation": "linear"|"constant"|"smooth"};
// a curve is an array of keys.
void FromJson(const nlohmann::json& j, AnimationCurve::Interpolation& out, JsonReadContext& ctx);
nlohmann::ordered_json ToJson(AnimationCurve::Interpolation value);
void FromJson(const nlohmann::json& j, AnimationCurve::Keyframe& out, JsonReadContext& ctx);
nlohmann::ordered_json ToJson(const AnimationCurve::Keyframe& value);
void FromJson(const nlohmann::json& j, AnimationCurve& out, JsonReadContext& ctx);
nlohmann::ordered_json ToJson(const AnimationCurve& value);

}  // namespace engine::anim
