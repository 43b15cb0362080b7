/*
 * Paints a growing flood ring by ring, remembering the radius already covered and the two
 * placements it was covered at.
 */
#include "game/workshop/stations/ToyCanPainter/CanFloodDecal.h"

#include <algorithm>

namespace tw {

int64_t CanFloodDecal::Paint() {
    engine::render::Renderer* r = part.get();
    if (!r || !painter.targetLayer) return 0;
    const engine::paint::PaintTarget target{painter.targetLayer, r->transform().localToWorldMatrix()};
    // Only what the radius added since the last frame; a part that moved is painted afresh.
    const engine::mat4 world = transform().localToWorldMatrix();
    const engine::mat4 placed = target.modelToWorld;
    // With both placements unchanged, growth from 0.1 to 0.3 paints only the ring between them. A
    // move or a smaller radius starts again from the centre.
    if (world != lastWorld_ || placed != lastPart_ || painter.radius < paintedRadius_) paintedRadius_ = 0.0f;
    painter.innerRadius = paintedRadius_;
    const int64_t changed = painter.Paint(target, world);
    paintedRadius_ = std::max(paintedRadius_, painter.radius);
    lastWorld_ = world;
    lastPart_ = placed;
    return changed;
}

// The radius is only a starting value; the station sets its own on each copy.
engine::paint::DecalPainter CanFloodDecal::Template() {
    engine::paint::DecalPainter decal;
    decal.radius = 0.1f;
    decal.normalFront = engine::paint::DecalPainter::kAnyFacing;
    decal.normalBack = engine::paint::DecalPainter::kAnyFacing;
    return decal;
}

}  // namespace tw
