/*
 * Blends one colour, optionally times a texture, into each texel the mask marks as inside, all in
 * a single stamp.
 */
#include "engine/paint/FillPainter.h"

#include "engine/paint/TexelOps.h"

namespace engine::paint {

int64_t FillPainter::Paint(PaintLayer& layer) const {
    const float alpha = Mathf::Clamp01(opacity);
    if (!(alpha > 0.0f) || !layer.BeginStamp()) {
        layer.EndStamp();
        return 0;
    }
    const bool replace = blend.mode == BlendMode::ReplaceCustom;
    const detail::LayerUvSampler sampler(replace ? blend.texture : texture, layer);
    const vec4 base = replace ? blend.color.ToVec4() : color.ToVec4();
    // The amounts for custom replace, channel by channel: a channel set to 0 gets amount 0 at any
    // opacity.
    const vec4 k = blend.channels * alpha;
    // Goes by the mask rather than the surface points, so texels marked through SetMask are filled
    // even where no triangle lies.
    const std::vector<uint8_t>& mask = layer.mask();
    int64_t changed = 0;
    for (int y = 0; y < layer.height(); ++y) {
        const uint8_t* row = mask.data() + static_cast<size_t>(y) * layer.width();
        for (int x = 0; x < layer.width(); ++x) {
            if (row[x] < PaintLayer::kMaskInside) continue;
            const uint32_t texel = PaintLayer::PackTexel(x, y);
            const vec4 src = base * sampler.Sample(texel);
            const Color32& dst = layer.Read(texel);
            const Color32 out =
                replace ? detail::Replace(dst, src, k) : detail::AlphaOver(dst, src, src.a * alpha);
            changed += layer.Write(texel, out);
        }
    }
    layer.EndStamp();
    return changed;
}

}  // namespace engine::paint
