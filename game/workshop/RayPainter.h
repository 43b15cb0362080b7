// A spray's painter: while its object is on, it stamps once a frame where its ray (from its
// position along its forward) meets the painting collider of a toy part, over every part of
// that toy. A ray that meets anything else paints nothing. The stamp's shape is the
// subclass's (a sphere cloud or a projected decal); the object's local scale stretches it
// (scale (1, 1, 10) reaches ten radii deep along the spray).
#pragma once

#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/paint/PaintLayer.h"
#include "engine/physics/Collider.h"

namespace engine::physics {
struct RaycastHit;
}

namespace tw {

class Toy;

class RayPainter : public engine::Component {
public:
    static constexpr float RayLength = 500.0f;
    // The layer of the toy parts' painting colliders.
    unsigned layerMask = 1u << 0;
    engine::Color color = engine::Color::white();
    float radius = 0.3f;

    // Casts the ray and stamps; the number of texels changed (0 when no toy part was met).
    int64_t PaintAlongRay();
    // Stamps at a hit on one of `toy`'s parts.
    int64_t PaintAt(Toy& toy, const engine::vec3& point);
    // The toy part a collider paints (its index), or -1.
    static int PartOf(const Toy& toy, const engine::physics::Collider* collider);

    void Update() override { PaintAlongRay(); }

protected:
    virtual int64_t Stamp(std::span<const engine::paint::PaintTarget> targets, const engine::vec3& point,
                          const engine::quat& rotation, const engine::vec3& scale) = 0;

private:
    std::vector<engine::paint::PaintTarget> targets_;
    engine::Ref<engine::physics::Collider> lastCollider_;
    engine::Ref<Toy> lastToy_;
};

}  // namespace tw
