/*
 * Stores keys in time order, evaluates the curve between them and converts curves to and from
 * JSON. Constructors, AddKey and the JSON reader pass through SetKeys, which drops unusable keys
 * and sorts the rest. Evaluate depends on that order for its binary search.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, Interpolation::Linear}, {t1, v1, Interpolation::Linear}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0.0f, value, Interpolation::Constant}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys.erase(
        std::remove_if(keys.begin(), keys.end(),
                       [](const Keyframe& k) { return !std::isfinite(k.time) || !std::isfinite(k.value); }),
        keys.end());
    // The sort is stable so that keys sharing a time keep their given order. Such a pair makes a
    // jump: the curve arrives at the first value and goes on from the last.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

void AnimationCurve::AddKey(float time, float value, Interpolation interpolation) {
    std::vector<Keyframe> k = keys_;
    k.push_back({time, value, interpolation});
    SetKeys(std::move(k));
}

// A non-finite time, even positive infinity, gives the first key's value.
float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (!std::isfinite(t) || t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // Finds the first key strictly later than t. The two early returns above guarantee that it
    // exists and has a key before it.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                       [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (!(span > 0.0f)) return b.value;
    float u = (t - a.time) / span;
    // The earlier key decides how the whole segment behaves; the later key supplies just the
    // target value.
    switch (a.interpolation) {
        case Interpolation::Constant:
            return a.value;
        case Interpolation::Smooth:
            // Smoothstep. From 0 to 10 at a quarter of the way, u becomes 0.0625 * 2.5 = 0.15625,
            // giving 1.5625 where linear gives 2.5.
            u = u * u * (3.0f - 2.0f * u);
            break;
        default:
            break;
    }
    return a.value + (b.value - a.value) * u;
}

void FromJson(const nlohmann::json& j, AnimationCurve::Interpolation& out, JsonReadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "linear") {
            out = AnimationCurve::Interpolation::Linear;
            return;
        }
        if (s == "constant") {
            out = AnimationCurve::Interpolation::Constant;
            return;
        }
        if (s == "smooth") {
            out = AnimationCurve::Interpolation::Smooth;
            return;
        }
    }
    ctx.Fail("\"linear\", \"constant\" or \"smooth\"", j);
}

nlohmann::ordered_json ToJson(AnimationCurve::Interpolation v) {
    switch (v) {
        case AnimationCurve::Interpolation::Constant:
            return "constant";
        case AnimationCurve::Interpolation::Smooth:
            return "smooth";
        default:
            return "linear";
    }
}

void FromJson(const nlohmann::json& j, AnimationCurve::Keyframe& out, JsonReadContext& ctx) {
    if (j.is_array()) {
        if (j.size() < 2 || j.size() > 3) ctx.Fail("[time, value] or [time, value, interpolation]", j);
        ctx.ReadElement(j[0], 0, out.time);
        ctx.ReadElement(j[1], 1, out.value);
        // With two elements the key keeps the interpolation it came with, which is linear for a
        // new key.
        if (j.size() == 3) ctx.ReadElement(j[2], 2, out.interpolation);
        return;
    }
    if (!j.is_object()) ctx.Fail("a key ([time, value] or an object)", j);
    ctx.Read(j, "time", out.time);
    ctx.Read(j, "value", out.value);
    ctx.Read(j, "interpolation", out.interpolation);
}

// Writes the object form, even for a key that was read from an array.
nlohmann::ordered_json ToJson(const AnimationCurve::Keyframe& k) {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["time"] = engine::ToJson(k.time);
    o["value"] = engine::ToJson(k.value);
    o["interpolation"] = ToJson(k.interpolation);
    return o;
}

// Reads into a temporary list and hands it to SetKeys, so file data may be unsorted.
void FromJson(const nlohmann::json& j, AnimationCurve& out, JsonReadContext& ctx) {
    std::vector<AnimationCurve::Keyframe> keys;
    JsonReadValue(j, keys, ctx);
    out.SetKeys(std::move(keys));
}

nlohmann::ordered_json ToJson(const AnimationCurve& c) {
    return JsonWriteValue(c.keys());
}

}  // namespace engine::anim
