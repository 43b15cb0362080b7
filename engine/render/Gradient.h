// A colour ramp over 0..1 from a few keys, blended linearly (alpha included).
#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine::render {

struct GradientKey {
    float time = 0.0f;
    Color color;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(const Color& from, const Color& to) : keys_{{0.0f, from}, {1.0f, to}} {}
    explicit Gradient(std::vector<GradientKey> keys) { SetKeys(std::move(keys)); }

    // Keys are sorted by time; an empty gradient evaluates to white.
    void SetKeys(std::vector<GradientKey> keys);
    const std::vector<GradientKey>& keys() const { return keys_; }
    Color Evaluate(float t) const;

private:
    std::vector<GradientKey> keys_;
};

}  // namespace engine::render
