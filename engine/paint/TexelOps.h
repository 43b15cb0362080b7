// Per-texel helpers shared by the painters (internal to engine/paint).
#pragma once

#include <cstring>

#include "engine/paint/PaintBlend.h"
#include "engine/paint/PaintLayer.h"

// The x86-64 build carries AVX2 copies of the hottest counting loops as well, picked at run
// time; elsewhere (and with TW_NO_CLONES, to measure or test the other path) only the portable
// code is built.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(TW_NO_CLONES)
#define TW_PAINT_AVX2 1
#define TW_PAINT_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TW_PAINT_AVX2 0
#define TW_PAINT_CLONES
#endif

namespace engine::paint::detail {

inline vec4 ToVec4(const Color32& c) {
    return vec4(c.r, c.g, c.b, c.a) * (1.0f / 255.0f);
}

inline uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

// Straight-alpha "over": src (alpha already folded into `a`) onto dst.
inline Color32 AlphaOver(const Color32& dst, const vec4& src, float a) {
    if (!(a > 0.0f)) return dst;
    if (a >= 1.0f) return {ToByte(src.r), ToByte(src.g), ToByte(src.b), 255};
    const vec4 d = ToVec4(dst);
    const float keep = d.a * (1.0f - a);
    const float outA = a + keep;
    const float inv = 1.0f / outA;
    return {ToByte((src.r * a + d.r * keep) * inv), ToByte((src.g * a + d.g * keep) * inv),
            ToByte((src.b * a + d.b * keep) * inv), ToByte(outA)};
}

// Moves each channel of dst towards custom by k (per channel, 0..1).
inline Color32 Replace(const Color32& dst, const vec4& custom, const vec4& k) {
    const vec4 d = ToVec4(dst);
    const vec4 out = d + (custom - d) * glm::clamp(k, vec4(0.0f), vec4(1.0f));
    return {ToByte(out.r), ToByte(out.g), ToByte(out.b), ToByte(out.a)};
}

// Nearest sample of a texture at a layer texel's UV (texel centres mapped across).
class LayerUvSampler {
public:
    LayerUvSampler(const render::TexturePtr& texture, const PaintLayer& layer) {
        if (texture && texture->width() > 0 && texture->height() > 0) {
            data_ = texture->data();
            tw_ = texture->width();
            th_ = texture->height();
        }
        lw_ = std::max(1, layer.width());
        lh_ = std::max(1, layer.height());
    }
    bool empty() const { return data_ == nullptr; }
    vec4 Sample(uint32_t packedTexel) const {
        if (!data_) return vec4(1.0f);
        const int64_t x = packedTexel & 0xFFFF, y = packedTexel >> 16;
        const int64_t sx = std::min<int64_t>(tw_ - 1, (2 * x + 1) * tw_ / (2 * lw_));
        const int64_t sy = std::min<int64_t>(th_ - 1, (2 * y + 1) * th_ / (2 * lh_));
        return ToVec4(data_[sy * tw_ + sx]);
    }

private:
    const Color32* data_ = nullptr;
    int64_t tw_ = 0, th_ = 0, lw_ = 1, lh_ = 1;
};

// Bilinear samples (clamped) of a texture at uv 0..1 in 8-bit fixed point, two channels at a
// time in 32-bit lanes; white when there is no texture.
class BilinearSampler {
public:
    explicit BilinearSampler(const render::Texture2D* texture) {
        if (texture && texture->width() > 0 && texture->height() > 0) {
            data_ = texture->data();
            w_ = texture->width();
            h_ = texture->height();
        }
    }
    bool empty() const { return data_ == nullptr; }
    Color32 SampleBytes(float u, float v) const {
        if (!data_) return Color32(255, 255, 255, 255);
        const float fx = Mathf::Clamp01(u) * static_cast<float>(w_) - 0.5f;
        const float fy = Mathf::Clamp01(v) * static_cast<float>(h_) - 0.5f;
        const int ix = static_cast<int>(fx + 1.0f) - 1,
                  iy = static_cast<int>(fy + 1.0f) - 1;  // floor for fx >= -1
        const uint32_t wx = static_cast<uint32_t>((fx - static_cast<float>(ix)) * 256.0f);
        const uint32_t wy = static_cast<uint32_t>((fy - static_cast<float>(iy)) * 256.0f);
        const int x0 = std::clamp(ix, 0, w_ - 1), x1 = std::clamp(ix + 1, 0, w_ - 1);
        const int y0 = std::clamp(iy, 0, h_ - 1), y1 = std::clamp(iy + 1, 0, h_ - 1);
        const uint32_t top = Lerp(Word(x0, y0), Word(x1, y0), wx),
                       bottom = Lerp(Word(x0, y1), Word(x1, y1), wx);
        const uint32_t c = Lerp(top, bottom, wy);
        uint8_t bytes[4];
        std::memcpy(bytes, &c, 4);  // the word holds the texel's bytes in memory order
        return Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    vec4 Sample(float u, float v) const { return ToVec4(SampleBytes(u, v)); }

private:
    uint32_t Word(int x, int y) const {
        uint32_t w;
        std::memcpy(&w, data_ + static_cast<size_t>(y) * w_ + x, 4);
        return w;
    }
    // a + (b - a) * t / 256 per byte, t in 0..256.
    static uint32_t Lerp(uint32_t a, uint32_t b, uint32_t t) {
        constexpr uint32_t kMask = 0x00FF00FFu;
        const uint32_t s = 256 - t;
        const uint32_t rb = (((a & kMask) * s + (b & kMask) * t) >> 8) & kMask;
        const uint32_t ga = ((((a >> 8) & kMask) * s + ((b >> 8) & kMask) * t) >> 8) & kMask;
        return rb | (ga << 8);
    }
    const Color32* data_ = nullptr;
    int w_ = 0, h_ = 0;
};

// Inverse of an affine matrix; false when its 3x3 part is singular or not finite.
inline bool InvertAffine(const mat4& m, mat4& inverse) {
    const float det = glm::determinant(mat3(m));
    if (!std::isfinite(det) || std::fabs(det) < 1e-18f) return false;
    inverse = glm::inverse(m);
    return true;
}

// Model-space bounding box of the box [-half, half] under an affine matrix.
inline void TransformedBox(const mat4& m, const vec3& half, vec3& outMin, vec3& outMax) {
    const vec3 centre(m[3]);
    vec3 extent(0.0f);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) extent[row] += std::fabs(m[col][row]) * half[col];
    outMin = centre - extent;
    outMax = centre + extent;
}

// Reusable scratch for the stamp loops.
inline std::vector<float>& Scratch(size_t n) {
    thread_local std::vector<float> buffer;
    if (buffer.size() < n) buffer.resize(n);
    return buffer;
}

// Squared unit-space radius of each surface texel in [begin, end): |m * p|^2 for p the texel's
// model position (m takes the model into the unit sphere of the stamp).
inline void UnitDistances(const PaintLayer::Surface& s, uint32_t begin, uint32_t end, const mat4& m,
                          float* out) {
    const float* px = s.px.data() + begin;
    const float* py = s.py.data() + begin;
    const float* pz = s.pz.data() + begin;
    const uint32_t n = end - begin;
    const float m00 = m[0][0], m01 = m[1][0], m02 = m[2][0], m03 = m[3][0];
    const float m10 = m[0][1], m11 = m[1][1], m12 = m[2][1], m13 = m[3][1];
    const float m20 = m[0][2], m21 = m[1][2], m22 = m[2][2], m23 = m[3][2];
    for (uint32_t i = 0; i < n; ++i) {
        const float qx = m00 * px[i] + m01 * py[i] + m02 * pz[i] + m03;
        const float qy = m10 * px[i] + m11 * py[i] + m12 * pz[i] + m13;
        const float qz = m20 * px[i] + m21 * py[i] + m22 * pz[i] + m23;
        out[i] = qx * qx + qy * qy + qz * qz;
    }
}

}  // namespace engine::paint::detail
