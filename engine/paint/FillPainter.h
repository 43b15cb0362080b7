// Paints every mask-inside texel of a layer at once (a paint can's flood, a reset to a colour):
// colour times texture (sampled at the layer's UVs), alpha-blended, or the blend's custom replace.
#pragma once

#include "engine/paint/PaintBlend.h"
#include "engine/paint/PaintLayer.h"

namespace engine::paint {

class FillPainter {
public:
    Color color = Color::white();
    render::TexturePtr texture;  // multiplies the colour; none = white
    float opacity = 1.0f;
    PaintBlend blend;

    // Returns the number of texels changed.
    int64_t Paint(PaintLayer& layer) const;
};

}  // namespace engine::paint
