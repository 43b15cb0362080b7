// An axis-aligned box in the object's space: centre and size, scaled by the transform.
#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

class BoxCollider : public Collider {
public:
    const vec3& center() const { return center_; }
    void SetCenter(const vec3& c);
    const vec3& size() const { return size_; }
    void SetSize(const vec3& s);

protected:
    ShapeBuild BuildShape(const vec3& lossyScale) override;

private:
    vec3 center_{0.0f};
    vec3 size_{1.0f};
};

}  // namespace engine::physics
