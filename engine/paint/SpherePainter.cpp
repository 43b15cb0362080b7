/*
 * Maps surface texels into a space where the painter's ellipsoid is the unit sphere, so one
 * squared distance per texel decides both coverage and fade. Paint rejects unusable parameters,
 * then for each target inverts the mapping to get a model-space box and recolours the texels of
 * the grid runs it overlaps, between BeginStamp and EndStamp. Strength gives the same falloff for
 * a single distance, without opacity.
 */
#include "engine/paint/SpherePainter.h"

#include "engine/paint/TexelOps.h"

namespace engine::paint {

float SpherePainter::Strength(float d) const {
    // Written as a negation so that NaN also gives 0.
    if (!(d <= 1.0f)) return 0.0f;
    const float h = Mathf::Clamp01(hardness);
    // Returns before the division, whose divisor would be zero. With hardness 0.5, d = 0.75 gives
    // 0.25 / 0.5 = 0.5.
    if (h >= 1.0f) return 1.0f;
    return Mathf::Clamp01((1.0f - d) / (1.0f - h));
}

int64_t SpherePainter::Paint(std::span<const PaintTarget> targets, const vec3& centre) const {
    return Paint(targets, glm::translate(mat4(1.0f), centre));
}

int64_t SpherePainter::Paint(std::span<const PaintTarget> targets, const mat4& painterWorld) const {
    if (!(radius > 0.0f) || !std::isfinite(radius)) return 0;
    // The colour's own alpha counts only in AlphaBlend mode; other modes are driven by opacity
    // alone.
    const float alpha =
        Mathf::Clamp01(opacity) * (blend.mode == BlendMode::AlphaBlend ? Mathf::Clamp01(color.a) : 1.0f);
    if (!(alpha > 0.0f)) return 0;
    mat4 worldToUnit;
    if (!detail::InvertAffine(painterWorld * glm::scale(mat4(1.0f), vec3(radius)), worldToUnit)) return 0;
    const vec4 paint(color.r, color.g, color.b, 1.0f);
    const vec4 custom = blend.color.ToVec4();
    // Inside the hard core an opaque paint simply replaces the texel.
    const float h = Mathf::Clamp01(hardness);
    // Squared to compare with d2 directly, which spares core texels the square root: hardness 0.5
    // gives 0.25.
    const float core2 = h * h;
    const float fade = h < 1.0f ? 1.0f / (1.0f - h) : 0.0f;  // strength falls by this per unit distance
    const bool opaque = blend.mode == BlendMode::AlphaBlend && alpha >= 1.0f;
    const Color32 solid = detail::AlphaOver(Color32(), paint, 1.0f);
    int64_t changed = 0;
    for (const PaintTarget& target : targets) {
        if (!target.layer) continue;
        PaintLayer& layer = *target.layer;
        const mat4 modelToUnit = worldToUnit * target.modelToWorld;
        mat4 unitToModel;
        if (!detail::InvertAffine(modelToUnit, unitToModel)) continue;
        // Comes after the inversion check, so that no stamp is begun and then left without its
        // EndStamp.
        if (!layer.BeginStamp()) continue;
        vec3 boxMin, boxMax;
        detail::TransformedBox(unitToModel, vec3(1.0f), boxMin, boxMax);
        const detail::LayerUvSampler customTexture(blend.texture, layer);
        const PaintLayer::Surface& s = layer.surface();
        layer.ForEachRun(boxMin, boxMax, [&](uint32_t begin, uint32_t end) {
            float* d2 = detail::Scratch(end - begin).data();
            detail::UnitDistances(s, begin, end, modelToUnit, d2);
            constexpr uint32_t kAhead = 16;
            for (uint32_t i = 0; i < end - begin; ++i) {
                // The index is checked first, which keeps the look-ahead read of d2 inside this
                // run.
                if (begin + i + kAhead < end && d2[i + kAhead] <= 1.0f)
                    layer.Prefetch(s.texel[begin + i + kAhead]);
                if (!(d2[i] <= 1.0f)) continue;
                const uint32_t texel = s.texel[begin + i];
                if (opaque && d2[i] <= core2) {
                    // Write returns false for an unchanged colour, which adds 0 to the count.
                    changed += layer.Write(texel, solid);
                    continue;
                }
                // A fade of 0 means hardness 1, where strength stays at alpha right up to the
                // edge.
                const float strength =
                    (fade > 0.0f ? Mathf::Clamp01((1.0f - std::sqrt(d2[i])) * fade) : 1.0f) * alpha;
                if (!(strength > 0.0f)) continue;
                const Color32& dst = layer.Read(texel);
                const Color32 out = blend.mode == BlendMode::AlphaBlend
                                        ? detail::AlphaOver(dst, paint, strength)
                                        : detail::Replace(dst, custom * customTexture.Sample(texel),
                                                          blend.channels * strength);
                changed += layer.Write(texel, out);
            }
        });
        layer.EndStamp();
    }
    return changed;
}

}  // namespace engine::paint
