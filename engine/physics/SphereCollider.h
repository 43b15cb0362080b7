// A sphere in the object's space; its radius is scaled by the largest scale component.
#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

class SphereCollider : public Collider {
public:
    const vec3& center() const { return center_; }
    void SetCenter(const vec3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    ShapeBuild BuildShape(const vec3& lossyScale) override;

private:
    vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine::physics
