/*
 * Copies the spray's current settings into its decal painter at each stamp, so a changed colour or
 * radius counts from the next stamp on.
 */
#include "game/workshop/PaintDecal.h"

namespace tw {

int64_t PaintDecal::Stamp(std::span<const engine::paint::PaintTarget> targets, const engine::vec3& point,
                          const engine::quat& rotation, const engine::vec3& scale) {
    painter_.color = color;
    painter_.radius = radius;
    painter_.normalFront = normalFront;
    painter_.normalBack = normalBack;
    painter_.round = true;
    painter_.hardness = hardness;
    return painter_.Paint(targets, point, rotation, scale);
}

}  // namespace tw
