// One paint-can flood on a toy part: a decal painter placed at the tapped point, facing along
// the finger's ray, that paints only its target part with the can's paint ("replace custom":
// the can's colour times its pattern at the part's own UVs) on any facing. The station grows
// its radius; it paints once a frame, after the frame's tweens, until it is destroyed, and
// only what the radius added since the last frame (while neither it nor the part moved).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/paint/DecalPainter.h"
#include "engine/render/Renderer.h"

namespace tw {

class CanFloodDecal : public engine::Component {
public:
    engine::paint::DecalPainter painter;
    engine::Ref<engine::render::Renderer> part;  // places the part's layer in the world

    void LateUpdate() override { Paint(); }
    // Paints the part once at the painter's present radius; the texels changed.
    int64_t Paint();

    // A decal painter set up for flooding: it paints on every facing.
    static engine::paint::DecalPainter Template();

private:
    float paintedRadius_ = 0.0f;
    engine::mat4 lastWorld_{0.0f}, lastPart_{0.0f};
};

}  // namespace tw
