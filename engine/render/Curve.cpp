/*
 * Sorts keys by time, then finds the first key at or after the asked time and blends linearly from
 * the key before it.
 */
#include "engine/render/Curve.h"

#include <algorithm>

namespace engine::render {

void Curve::SetKeys(std::vector<CurveKey> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 1.0f;
    // Written as a negated test so that NaN also lands here and gives the first key's value.
    if (!(t > keys_.front().time)) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    for (size_t i = 1; i < keys_.size(); ++i)
        if (t <= keys_[i].time) {
            const CurveKey& a = keys_[i - 1];
            const CurveKey& b = keys_[i];
            const float span = b.time - a.time;
            const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * f;
        }
    return keys_.back().value;
}

}  // namespace engine::render
