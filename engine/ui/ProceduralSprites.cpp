/*
 * Draws simple shapes pixel by pixel into small textures, mostly by turning the distance from a
 * pixel's centre to an edge into anti-aliased alpha. Sizes are clamped before they go into the
 * cache key, so requests that clamp to the same shape share one sprite. On a cache miss the pixels
 * are drawn and the picture is placed in the shared UI atlas, or keeps its own texture. A single
 * mutex covers the lookup, the drawing and the placing.
 */
#include "engine/ui/ProceduralSprites.h"

#include <functional>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/ui/UiAtlas.h"

namespace engine::ui {

namespace {

std::mutex g_mutex;
// The first number of the key tells the shapes apart (0 white, 1 rounded rectangle, 2 circle or
// ring, 3 coin, 4 edge glow); the others are its parameters, with 0 where unused.
std::map<std::tuple<int, int, int, int>, SpritePtr> g_cache;

// Signed distance from p to a rounded box [x0,x1]x[y0,y1] with corner radius r (negative inside).
float RoundedBoxDistance(vec2 p, float x0, float y0, float x1, float y1, float r) {
    const vec2 c((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
    // Half the size of the box after shrinking it by r; the final "- r" grows it back with round
    // corners. For a 10 by 10 box with r 2, half is 3: the centre gives -3 - 2 = -5, and (0.5, 5)
    // gives 1.5 - 2 = -0.5.
    const vec2 half((x1 - x0) * 0.5f - r, (y1 - y0) * 0.5f - r);
    const vec2 q = glm::abs(p - c) - half;
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Coverage(float distance) {
    // A ramp one pixel wide, centred on the edge: -0.5 or less gives 1, 0 gives 0.5, and 0.5 or
    // more gives 0.
    return Mathf::Clamp01(0.5f - distance);
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// The picture goes into the UI atlas when it fits there (so it batches with text and other
// sprites); otherwise it keeps its own texture.
SpritePtr Placed(const render::TexturePtr& tex, const vec4& border) {
    render::IntRect r;
    if (UiAtlas::Shared().AddSprite(*tex, r))
        return Sprite::Create(UiAtlas::Shared().texture(),
                              Rect{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                                   static_cast<float>(r.height)},
                              border, tex->name);
    return Sprite::Create(tex, {}, border, tex->name);
}

SpritePtr Cached(std::tuple<int, int, int, int> key, const std::function<SpritePtr()>& make) {
    // The lock is held while make() runs, so a shape is drawn once even when two threads ask
    // together. The mutex is not recursive: a make function must not request another cached
    // sprite.
    std::lock_guard lock(g_mutex);
    auto it = g_cache.find(key);
    if (it != g_cache.end()) return it->second;
    SpritePtr s = make();
    g_cache.emplace(key, s);
    return s;
}

}  // namespace

SpritePtr ProceduralSprites::White() {
    return Cached({0, 0, 0, 0}, [] {
        auto tex = std::make_shared<render::Texture2D>(1, 1, Color32(255, 255, 255, 255));
        tex->name = "UI/White";
        return Placed(tex, vec4(0.0f));
    });
}

SpritePtr ProceduralSprites::RoundedRect(int radius, int bottomEdge, float edgeShade) {
    radius = std::clamp(radius, 1, 256);
    bottomEdge = std::clamp(bottomEdge, 0, 256);
    // Rounded to 0..255 so that it fits the integer key; shades that round to the same step share
    // a sprite, and 0.5 becomes 128. NaN or infinity falls back to 0.7.
    const int shade =
        static_cast<int>(std::lround(Mathf::Clamp01(std::isfinite(edgeShade) ? edgeShade : 0.7f) * 255.0f));
    return Cached({1, radius, bottomEdge, shade}, [=] {
        // Two corners plus a 2-pixel middle that slicing can stretch: radius 8 with bottomEdge 4
        // makes 18 by 22.
        const int w = radius * 2 + 2, h = radius * 2 + 2 + bottomEdge;
        auto tex = std::make_shared<render::Texture2D>(w, h, Color32(255, 255, 255, 0));
        tex->name = "UI/RoundedRect" + std::to_string(radius) + "_" + std::to_string(bottomEdge);
        const float r = static_cast<float>(radius), shadeF = shade / 255.0f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const vec2 p(x + 0.5f, y + 0.5f);
                const float face =
                    Coverage(RoundedBoxDistance(p, 0.0f, static_cast<float>(bottomEdge),
                                                static_cast<float>(w), static_cast<float>(h), r));
                // The base is the face's shape moved down by bottomEdge, so it shows only in the
                // band below the face.
                const float base = bottomEdge > 0
                                       ? Coverage(RoundedBoxDistance(p, 0.0f, 0.0f, static_cast<float>(w),
                                                                     static_cast<float>(h - bottomEdge), r))
                                       : 0.0f;
                // The face is laid over the base. Dividing by the total alpha gives a colour not
                // multiplied by alpha: face 0.5, base 1 and shade 0.6 give alpha 1 and brightness
                // 0.8. Fully clear pixels skip the division by zero.
                const float a = face + (1.0f - face) * base;
                const float v = a > 0.0f ? (face + (1.0f - face) * base * shadeF) / a : 1.0f;
                tex->SetPixel(x, y, Color32(Byte(v), Byte(v), Byte(v), Byte(a)));
            }
        const float b = static_cast<float>(radius);
        // The second border includes the bottom band, so stretching the middle leaves the band's
        // height alone.
        return Placed(tex, vec4(b, b + bottomEdge, b, b));
    });
}

SpritePtr ProceduralSprites::Circle(int diameter) {
    // Thickness 0 means no hole, so a circle and a zero-thickness ring share one cache entry.
    return Ring(diameter, 0);
}

SpritePtr ProceduralSprites::Ring(int diameter, int thickness) {
    diameter = std::clamp(diameter, 2, 1024);
    thickness = std::clamp(thickness, 0, diameter / 2);
    return Cached({2, diameter, thickness, 0}, [=] {
        auto tex = std::make_shared<render::Texture2D>(diameter, diameter, Color32(255, 255, 255, 0));
        tex->name = thickness ? "UI/Ring" + std::to_string(diameter) : "UI/Circle" + std::to_string(diameter);
        // An inner radius of -1 marks a filled disc. Diameter 20 with thickness 3 gives radii 10
        // and 7, each edge half covered at exactly that distance.
        const float c = diameter * 0.5f, outer = c, inner = thickness ? c - thickness : -1.0f;
        for (int y = 0; y < diameter; ++y)
            for (int x = 0; x < diameter; ++x) {
                const float d = glm::length(vec2(x + 0.5f, y + 0.5f) - vec2(c));
                float a = Coverage(d - outer);
                if (inner >= 0.0f) a *= Coverage(inner - d);
                tex->SetPixel(x, y, Color32(255, 255, 255, Byte(a)));
            }
        return Placed(tex, vec4(0.0f));
    });
}

SpritePtr ProceduralSprites::Coin(int diameter) {
    diameter = std::clamp(diameter, 8, 1024);
    return Cached({3, diameter, 0, 0}, [=] {
        auto tex = std::make_shared<render::Texture2D>(diameter, diameter, Color32(255, 255, 255, 0));
        tex->name = "UI/Coin" + std::to_string(diameter);
        const float c = diameter * 0.5f;
        const Color rim{0.86f, 0.55f, 0.10f}, face{1.0f, 0.80f, 0.22f}, shine{1.0f, 0.93f, 0.55f};
        for (int y = 0; y < diameter; ++y)
            for (int x = 0; x < diameter; ++x) {
                const vec2 p = vec2(x + 0.5f, y + 0.5f) - vec2(c);
                const float d = glm::length(p);
                const float a = Coverage(d - c);
                // Rim outside 80% of the radius, a darker groove ring at 55-62%, a light spot
                // towards the upper left.
                const float inFace = Coverage(d - c * 0.8f);
                // The product is high only where both tests hold, between the two radii: 27.5 to
                // 31 pixels for a diameter of 100.
                const float groove = Coverage(d - c * 0.62f) * Coverage(c * 0.55f - d);
                Color col = Color::Lerp(rim, face, inFace);
                col = Color::Lerp(col, rim, groove * 0.8f);
                const float light = std::max(0.0f, 1.0f - glm::length(p - vec2(-c * 0.3f, c * 0.3f)) / (c * 0.45f));
                // The light spot reaches about 0.87 of the radius, past the face's edge at 0.8, so
                // inFace keeps it off the rim.
                col = Color::Lerp(col, shine, light * 0.6f * inFace);
                col.a = a;
                tex->SetPixel(x, y, Color32::From(col));
            }
        return Placed(tex, vec4(0.0f));
    });
}

SpritePtr ProceduralSprites::EdgeGlow(bool brightOnRight) {
    return Cached({4, brightOnRight ? 1 : 0, 0, 0}, [=] {
        constexpr int w = 64, h = 128;
        auto tex = std::make_shared<render::Texture2D>(w, h, Color32(255, 255, 255, 0));
        tex->name = brightOnRight ? "UI/EdgeGlowRight" : "UI/EdgeGlowLeft";
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float fromEdge = ((brightOnRight ? w - 1 - x : x) + 0.5f) / w;  // 0 at the bright edge
                // Squared, so the glow drops quickly: halfway across, a quarter is left.
                const float across = (1.0f - fromEdge) * (1.0f - fromEdge);
                const float along = (y + 0.5f) / h;
                // Both ends fade in over 30% of the length, smoothed by the cubic below: 15% along
                // gives e 0.5 and half strength.
                const float e = Mathf::Clamp01(std::min(along, 1.0f - along) / 0.3f);
                const float ends = e * e * (3.0f - 2.0f * e);
                tex->SetPixel(x, y, Color32(255, 255, 255, Byte(across * ends)));
            }
        return Placed(tex, vec4(0.0f));
    });
}

void ProceduralSprites::ClearCache() {
    // Takes the same lock as the lookups; the next request for a shape draws it anew.
    std::lock_guard lock(g_mutex);
    g_cache.clear();
}

}  // namespace engine::ui
