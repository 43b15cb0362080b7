// Paints every surface texel inside a sphere (a spray cloud): full strength up to `hardness` of
// the radius, fading linearly to nothing at the radius. The painter's world matrix places it;
// its rotation and scale stretch the sphere into an ellipsoid (e.g. scale (1, 1, 10) reaches
// ten times further along the painter's forward axis).
#pragma once

#include <span>

#include "engine/paint/PaintBlend.h"
#include "engine/paint/PaintLayer.h"

namespace engine::paint {

class SpherePainter {
public:
    Color color = Color::white();
    float radius = 0.1f;
    float hardness = 1.0f;  // 0: linear fade from the centre; 1: hard edge
    float opacity = 1.0f;
    PaintBlend blend;

    // Returns the number of texels changed over all targets.
    int64_t Paint(std::span<const PaintTarget> targets, const mat4& painterWorld) const;
    int64_t Paint(std::span<const PaintTarget> targets, const vec3& centre) const;
    int64_t Paint(const PaintTarget& target, const mat4& painterWorld) const {
        return Paint({&target, 1}, painterWorld);
    }
    int64_t Paint(const PaintTarget& target, const vec3& centre) const { return Paint({&target, 1}, centre); }

    // Paint strength at a normalised distance d (0 at the centre, 1 at the radius).
    float Strength(float d) const;
};

}  // namespace engine::paint
