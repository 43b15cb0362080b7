// Moves a transform along a path that starts where it is and passes through the given
// points, straight or as a Catmull-Rom curve, at an even speed along the path's length.
#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/TweenPlugin.h"
#include "engine/tween/TweenTypes.h"

namespace engine::tween {

class PathPlugin final : public TweenPlugin {
public:
    PathPlugin(Transform& transform, std::vector<vec3> points, PathType type, bool local);

    void Startup(bool relative) override;
    void Apply(const TweenCore& core, float t, int increments) override;
    float Distance() const override { return length_; }

    // The point at a distance along the path (after Startup), for tests and tools.
    vec3 PointAtDistance(float distance) const;

private:
    vec3 Curve(size_t segment, float u) const;

    Transform* transform_;
    std::vector<vec3> points_;
    PathType type_;
    bool local_;
    std::vector<vec3> nodes_;  // the start, then the points
    struct Sample {
        float distance;
        size_t segment;
        float u;
    };
    std::vector<Sample> samples_;
    float length_ = 0.0f;
};

}  // namespace engine::tween
