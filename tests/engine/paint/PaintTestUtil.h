// Shared set-up for the paint tests: analytic parts and texel helpers.
#pragma once

#include <functional>

#include "engine/paint/PaintLayer.h"
#include "engine/render/Primitives.h"

namespace painttest {

using namespace engine;
using namespace engine::paint;

// A 2 x 2 quad at z = 0 facing -Z: the texel (i, j) of an n x n layer sits at
// ((2i + 1) / n - 1, (2j + 1) / n - 1, 0).
inline PaintLayerPtr QuadLayer(int n, Color fill = Color(1, 1, 1, 0)) {
    return std::make_shared<PaintLayer>(*render::CreateQuad(vec2(2.0f)), n, n, fill);
}

inline vec2 QuadTexelPosition(int i, int j, int n) {
    return vec2((2.0f * i + 1) / n - 1, (2.0f * j + 1) / n - 1);
}

inline bool Painted(const PaintLayer& layer, int x, int y) {
    return layer.texture()->GetPixel(x, y).a > 0;
}

// Texels where `painted` disagrees with `expected(x, y)`.
inline int Mismatches(const PaintLayer& layer, const std::function<bool(int, int)>& expected) {
    int bad = 0;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) bad += Painted(layer, x, y) != expected(x, y);
    return bad;
}

inline int PaintedCount(const PaintLayer& layer) {
    return Mismatches(layer, [](int, int) { return false; });
}

// Every texel of the surface with its model position and normal.
inline void ForEachSurfaceTexel(const PaintLayer& layer,
                                const std::function<void(int, int, vec3, vec3)>& fn) {
    const auto& s = layer.surface();
    for (size_t i = 0; i < s.size(); ++i)
        fn(s.texel[i] & 0xFFFF, s.texel[i] >> 16, vec3(s.px[i], s.py[i], s.pz[i]),
           glm::normalize(vec3(s.nx[i], s.ny[i], s.nz[i])));
}

// The layer halved n times as the counters see it: every reduced texel whose rounded mask
// is inside, with its rounded average RGBA and the full-size area it stands for.
inline void ForEachReducedTexel(const PaintLayer& layer, int n,
                                const std::function<void(const int (&rgba)[4], int64_t area)>& fn) {
    const int b = 1 << n, w = layer.width() >> n, h = layer.height() >> n;
    const int64_t area = int64_t(b) * b;
    for (int ry = 0; ry < h; ++ry)
        for (int rx = 0; rx < w; ++rx) {
            int64_t sum[4] = {}, mask = 0;
            for (int y = ry * b; y < ry * b + b; ++y)
                for (int x = rx * b; x < rx * b + b; ++x) {
                    const Color32 c = layer.texture()->GetPixel(x, y);
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
                    mask += layer.mask()[size_t(y) * layer.width() + x];
                }
            if ((mask + area / 2) / area < 128) continue;
            int v[4];
            for (int k = 0; k < 4; ++k) v[k] = int((sum[k] + area / 2) / area);
            fn(v, area);
        }
}

inline std::vector<Color32> Pixels(const PaintLayer& layer) {
    return layer.texture()->pixels();
}

}  // namespace painttest
