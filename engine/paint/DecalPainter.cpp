/*
 * Stamps a box-shaped decal onto the surface texels of each target layer. Paint turns the
 * painter's matrix into a world-to-decal transform, joins it with each target's model matrix, and
 * asks the layer for the runs of texels near the box. The local paintRun first computes picture
 * coordinates and a box measure for a whole run, then filters by box, facing and strength before
 * blending and writing. Writes to a layer take place between its BeginStamp and EndStamp.
 */
#include "engine/paint/DecalPainter.h"

#include "engine/paint/TexelOps.h"

namespace engine::paint {

vec2 DecalPainter::HalfExtents() const {
    // The texture's aspect takes precedence over the shape's; a 200x100 picture gives (1, 0.5),
    // and no usable picture gives a square.
    const render::Texture2D* t = texture ? texture.get() : shape.get();
    if (!t || t->width() <= 0 || t->height() <= 0) return vec2(1.0f);
    const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    return w >= h ? vec2(1.0f, h / w) : vec2(w / h, 1.0f);
}

int64_t DecalPainter::Paint(std::span<const PaintTarget> targets, const vec3& position, const quat& rotation,
                            const vec3& scale) const {
    return Paint(targets, TRS(position, rotation, scale));
}

int64_t DecalPainter::Paint(std::span<const PaintTarget> targets, const mat4& painterWorld) const {
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!(radius > 0.0f) || !std::isfinite(radius)) return 0;
    const float alpha = Mathf::Clamp01(opacity);
    if (!(alpha > 0.0f)) return 0;
    // Applied right to left: scale by the radius, turn about the projection axis, then place in
    // the world. The radius scales z as well, which is why depth counts in radii.
    const mat4 decalToWorld = painterWorld *
                              glm::rotate(mat4(1.0f), angle * Mathf::Deg2Rad, vec3(0.0f, 0.0f, 1.0f)) *
                              glm::scale(mat4(1.0f), vec3(radius));
    mat4 worldToDecal;
    if (!detail::InvertAffine(decalToWorld, worldToDecal)) return 0;
    // Column 2 is the painter's +Z in world space. A zero axis normalises to NaN, which the next
    // check catches.
    const vec3 towardsPainter = -glm::normalize(vec3(painterWorld[2]));
    if (!std::isfinite(towardsPainter.x)) return 0;
    const float front = Mathf::Clamp(normalFront, 0.0f, 180.0f),
                back = Mathf::Clamp(normalBack, 0.0f, 180.0f);
    const float cosFront = std::cos(front * Mathf::Deg2Rad), cosBack = std::cos(back * Mathf::Deg2Rad);
    // Either limit at 180 degrees takes every facing: no normal needs looking at.
    const bool anyFacing = front >= 180.0f || back >= 180.0f;
    const vec2 half = HalfExtents();
    const vec3 box(half, 1.0f);
    const vec4 tint = color.ToVec4();
    // In this case a texel at full strength doesn't depend on what was there before, so the loop
    // can write `solid` without reading the destination.
    const bool plainOpaque = !texture && blend.mode == BlendMode::AlphaBlend && tint.a >= 1.0f;
    const float h = Mathf::Clamp01(hardness);
    // At hardness 0.75, core2 is 0.5625 and fade is 4: a texel at 0.9 of the radius gets (1 - 0.9)
    // * 4 = 0.4 of the strength. Hardness 1 would divide by zero, hence the separate case.
    const float core2 = h * h, fade = h < 1.0f ? 1.0f / (1.0f - h) : 0.0f;
    const bool roundSplash = round && !shape;
    const Color32 solid = detail::AlphaOver(Color32(), tint, 1.0f);
    const vec4 custom = blend.color.ToVec4();
    // The box measure at which a texel was already inside the inner box.
    const float inner = innerRadius > 0.0f ? innerRadius / radius : -1.0f;
    int64_t changed = 0;
    for (const PaintTarget& target : targets) {
        if (!target.layer || (targetLayer && target.layer != targetLayer)) continue;
        PaintLayer& layer = *target.layer;
        const mat4 modelToDecal = worldToDecal * target.modelToWorld;
        mat4 decalToModel;
        if (!detail::InvertAffine(modelToDecal, decalToModel)) continue;
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling
        // but not at unit length, so the facing test divides by the length.
        const mat3 normalToWorld = glm::transpose(glm::inverse(mat3(target.modelToWorld)));
        // Once this succeeds, the rest of the loop body must run through to EndStamp, so skip a
        // target before this point.
        if (!layer.BeginStamp()) continue;
        vec3 boxMin, boxMax;
        // The decal box's bounds in model space, where the layer's surface points live. They may
        // take in more than the turned box itself, so paintRun still tests each texel.
        detail::TransformedBox(decalToModel, box, boxMin, boxMax);
        const detail::LayerUvSampler customTexture(blend.texture, layer);
        const PaintLayer::Surface& s = layer.surface();
        const bool shapeIsTexture = shape && shape == texture;  // a sticker: one sample gives both
        const detail::BilinearSampler picturePixels(texture.get()), shapePixels(shape.get());
        const float m00 = modelToDecal[0][0], m01 = modelToDecal[1][0], m02 = modelToDecal[2][0],
                    m03 = modelToDecal[3][0];
        const float m10 = modelToDecal[0][1], m11 = modelToDecal[1][1], m12 = modelToDecal[2][1],
                    m13 = modelToDecal[3][1];
        const float m20 = modelToDecal[0][2], m21 = modelToDecal[1][2], m22 = modelToDecal[2][2],
                    m23 = modelToDecal[3][2];
        // Dividing by the half extents puts the picture's edges at -1 and 1 on both axes, whatever
        // its aspect.
        const float ix = 1.0f / half.x, iy = 1.0f / half.y;
        auto paintRun = [&](uint32_t begin, uint32_t end) {
            const uint32_t n = end - begin;
            // Pass 1 (vectorisable): picture coordinates and the box measure of every texel.
            float* scratch = detail::Scratch(3 * static_cast<size_t>(n)).data();
            float *us = scratch, *vs = scratch + n, *measure = scratch + 2 * n;
            const float* px = s.px.data() + begin;
            const float* py = s.py.data() + begin;
            const float* pz = s.pz.data() + begin;
            for (uint32_t i = 0; i < n; ++i) {
                const float qx = (m00 * px[i] + m01 * py[i] + m02 * pz[i] + m03) * ix;
                const float qy = (m10 * px[i] + m11 * py[i] + m12 * pz[i] + m13) * iy;
                const float qz = m20 * px[i] + m21 * py[i] + m22 * pz[i] + m23;
                us[i] = (qx + 1.0f) * 0.5f;
                vs[i] = (qy + 1.0f) * 0.5f;
                // A round splash's measure is its ellipse, so the texels outside it drop here.
                measure[i] = roundSplash ? std::max(qx * qx + qy * qy, qz * qz)
                                         : std::max(std::max(std::fabs(qx), std::fabs(qy)), std::fabs(qz));
            }
            constexpr uint32_t kAhead = 16;
            for (uint32_t i = 0; i < n; ++i) {
                // Fetches ahead only for texels that will pass the box test, as the others never
                // touch their pixel.
                if (i + kAhead < n && measure[i + kAhead] <= 1.0f && measure[i + kAhead] > inner)
                    layer.Prefetch(s.texel[begin + i + kAhead]);
                // The negated comparison also drops a NaN measure. Without an inner radius `inner`
                // is -1, which no measure reaches, so nothing is skipped for it.
                if (!(measure[i] <= 1.0f) || measure[i] <= inner) continue;
                const uint32_t k = begin + i;
                if (!anyFacing) {
                    const vec3 nw = normalToWorld * vec3(s.nx[k], s.ny[k], s.nz[k]);
                    const float len = glm::length(nw);
                    const float facing = len > 0.0f ? glm::dot(nw, towardsPainter) / len : 0.0f;
                    // The small tolerance keeps surfaces exactly at the limit despite rounding. A
                    // front limit of 60 degrees needs a facing of 0.5 or more; a limit of 0
                    // switches that side off altogether.
                    const bool faces = (front > 0.0f && facing >= cosFront - 1e-6f) ||
                                       (back > 0.0f && facing <= -cosBack + 1e-6f);
                    if (!faces) continue;
                }
                const float u = us[i], v = vs[i];
                vec4 picture(1.0f);
                // Custom replace takes its colour from elsewhere, so the picture is sampled there
                // only when its alpha is also the shape.
                if (texture && (blend.mode == BlendMode::AlphaBlend || shapeIsTexture))
                    picture = picturePixels.Sample(u, v);
                float strength = alpha;
                if (shapeIsTexture) {
                    strength *= picture.a;
                } else if (shape) {
                    strength *= static_cast<float>(shapePixels.SampleBytes(u, v).a) * (1.0f / 255.0f);
                } else if (roundSplash) {
                    // Recovers the -1..1 coordinates from u and v; the square root is needed only
                    // in the fading rim.
                    const float qx = 2.0f * u - 1.0f, qy = 2.0f * v - 1.0f, r2 = qx * qx + qy * qy;
                    if (r2 > core2) strength *= Mathf::Clamp01((1.0f - std::sqrt(r2)) * fade);
                }
                if (!(strength > 0.0f)) continue;
                const uint32_t texel = s.texel[k];
                if (plainOpaque && strength >= 1.0f) {  // a plain paint at full strength replaces the texel
                    changed += layer.Write(texel, solid);
                    continue;
                }
                const Color32& dst = layer.Read(texel);
                Color32 out;
                if (blend.mode == BlendMode::AlphaBlend) {
                    const vec4 src = tint * picture;
                    // When the shape is the texture, the picture's alpha is already part of
                    // strength; multiplying by it again would turn 0.5 into 0.25.
                    out = detail::AlphaOver(dst, src, (shapeIsTexture ? 1.0f : src.a) * strength);
                } else {
                    out =
                        detail::Replace(dst, custom * customTexture.Sample(texel), blend.channels * strength);
                }
                changed += layer.Write(texel, out);
            }
        };
        if (inner > 0.0f) {
            // A growing stamp skips the cells that lay wholly inside its inner box (the box
            // measure is convex, so a cell's largest is at one of its corners).
            layer.ForEachCell(boxMin, boxMax, [&](const vec3& lo, const vec3& hi, uint32_t begin, uint32_t end) {
                float most = 0.0f;
                // The bits of c choose the corner: c = 5 takes hi.x, lo.y and hi.z.
                for (int c = 0; c < 8; ++c) {
                    const vec3 p((c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z);
                    const float qx = (m00 * p.x + m01 * p.y + m02 * p.z + m03) * ix;
                    const float qy = (m10 * p.x + m11 * p.y + m12 * p.z + m13) * iy;
                    const float qz = m20 * p.x + m21 * p.y + m22 * p.z + m23;
                    most = std::max(most, std::max(std::max(std::fabs(qx), std::fabs(qy)), std::fabs(qz)));
                }
                if (most > inner) paintRun(begin, end);
            });
        } else {
            layer.ForEachRun(boxMin, boxMax, paintRun);
        }
        layer.EndStamp();
    }
    return changed;
}

}  // namespace engine::paint
