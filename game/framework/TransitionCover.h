// The full-screen cover of the camera transition, with a bear-head window cut into it. The
// window is the shape of the mask object: centred on it and sized by its scale (at scale 1
// the head is ShapeRadius reference units across its half; 625 clears the whole screen,
// 0.1 closes it).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace tw {

class TransitionCover : public engine::ui::Graphic {
public:
    static constexpr float ShapeRadius = 4.0f;
    static constexpr int Segments = 160;

    engine::Ref<engine::GameObject> mask;

    // Distance from the head's centre to the edge of the bear shape along `angleRadians`,
    // for a head of radius 1 (the ears reach further).
    static float ShapeExtent(float angleRadians);

    void Populate(engine::ui::UiGeometry& geometry, const engine::Rect& rect,
                  const engine::Color& color) override;
};

}  // namespace tw
