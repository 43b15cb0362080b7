/*
 * Stamps with a sphere painter that gets the current settings each time.
 */
#include "game/workshop/PaintSphere.h"

namespace tw {

int64_t PaintSphere::Stamp(std::span<const engine::paint::PaintTarget> targets, const engine::vec3& point,
                           const engine::quat& rotation, const engine::vec3& scale) {
    painter_.color = color;
    painter_.radius = radius;
    painter_.hardness = hardness;
    // Applied from right to left: scale, turn, then move, so the point itself is neither scaled
    // nor turned.
    const engine::mat4 world =
        glm::translate(engine::mat4(1.0f), point) * glm::mat4_cast(rotation) * glm::scale(engine::mat4(1.0f), scale);
    return painter_.Paint(targets, world);
}

}  // namespace tw
