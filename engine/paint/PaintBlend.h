// How a painter combines its paint with a layer's texels: alpha blending of the painter's own
// colour (and texture), or "replace custom", which moves the masked channels towards a custom
// colour times a custom texture sampled at the layer's own UVs (paint cans, the bath).
#pragma once

#include "engine/render/Texture.h"

namespace engine::paint {

enum class BlendMode { AlphaBlend, ReplaceCustom };

struct PaintBlend {
    BlendMode mode = BlendMode::AlphaBlend;
    Color color = Color::white();           // ReplaceCustom: the custom colour
    render::TexturePtr texture;             // ReplaceCustom: multiplies the colour; none = white
    vec4 channels{1.0f, 1.0f, 1.0f, 1.0f};  // ReplaceCustom: how far each of R, G, B, A is replaced

    static PaintBlend AlphaBlend() { return {}; }
    static PaintBlend ReplaceCustom(const Color& color, render::TexturePtr texture = nullptr,
                                    const vec4& channels = vec4(1.0f)) {
        return {BlendMode::ReplaceCustom, color, std::move(texture), channels};
    }
};

}  // namespace engine::paint
