// Projects a picture onto the surface texels inside a box: a sticker, a paint-can splash, the
// bath's dye. The painter's world matrix places the box (its +Z is the projection direction, its
// scale stretches the box, z being the depth in radii); `radius` is half the longer side and
// `angle` turns the picture about the projection axis. Surfaces are painted by how they face the
// projection: front-facing within `normalFront` degrees of facing it head-on, back-facing within
// `normalBack` degrees of facing straight away.
#pragma once

#include <span>

#include "engine/paint/PaintBlend.h"
#include "engine/paint/PaintLayer.h"

namespace engine::paint {

class DecalPainter {
public:
    static constexpr float kAnyFacing = 180.0f;

    Color color = Color::white();  // tints the texture (alpha blend)
    render::TexturePtr texture;    // the picture; none = plain colour
    render::TexturePtr shape;      // its alpha is the paint strength; none = the whole rectangle
    // Without a shape: an ellipse in the rectangle instead, at full strength out to `hardness`
    // of its radius and fading to nothing at its rim (a splash, without sampling a picture).
    bool round = false;
    float hardness = 0.75f;
    float radius = 0.1f;
    // A growing stamp: texels already inside the box at this radius (same place, same facing
    // rules) are left as they are, so each step paints only what the larger radius adds.
    // 0: none.
    float innerRadius = 0.0f;
    float angle = 0.0f;  // degrees about the projection axis
    float opacity = 1.0f;
    float normalFront = 90.0f;
    float normalBack = 0.0f;
    PaintLayer* targetLayer = nullptr;  // when set, only this layer is painted
    PaintBlend blend;

    // Returns the number of texels changed over all targets.
    int64_t Paint(std::span<const PaintTarget> targets, const mat4& painterWorld) const;
    int64_t Paint(std::span<const PaintTarget> targets, const vec3& position, const quat& rotation,
                  const vec3& scale = vec3(1.0f)) const;
    int64_t Paint(const PaintTarget& target, const mat4& painterWorld) const {
        return Paint({&target, 1}, painterWorld);
    }

    // Half extents of the picture in radii (the longer side is 1), from the texture's or shape's aspect.
    vec2 HalfExtents() const;
};

}  // namespace engine::paint
