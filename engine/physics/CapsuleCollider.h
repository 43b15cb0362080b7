// A capsule along one local axis (direction 0 = X, 1 = Y, 2 = Z). Height is the full length
// including both caps; it never goes below the diameter.
#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

class CapsuleCollider : public Collider {
public:
    const vec3& center() const { return center_; }
    void SetCenter(const vec3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);  // clamped to 0..2

protected:
    ShapeBuild BuildShape(const vec3& lossyScale) override;

private:
    vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine::physics
