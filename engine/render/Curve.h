// A value over 0..1 from a few keys, blended linearly and held flat past the ends.
#pragma once

#include <vector>

namespace engine::render {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys) { SetKeys(std::move(keys)); }
    static Curve Linear(float from, float to) { return Curve({{0.0f, from}, {1.0f, to}}); }

    // Keys are sorted by time; an empty curve evaluates to 1.
    void SetKeys(std::vector<CurveKey> keys);
    const std::vector<CurveKey>& keys() const { return keys_; }
    float Evaluate(float t) const;

private:
    std::vector<CurveKey> keys_;
};

}  // namespace engine::render
