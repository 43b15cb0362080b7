/*
 * Draws each broken look texel by texel from a small table of settings: dirt first, then scratches
 * and patches where the look has them, blended on top. The randomness comes from a hash of
 * coordinates and seed instead of a running generator, so texels can be worked out on their own
 * and a look comes out the same each time. A name is checked against the table before the cache is
 * asked, so the cache holds only known looks.
 */
#include "game/workshop/stations/ToyBathPainter/BrokenLook.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"

namespace tw {

namespace {
using engine::Color32;

constexpr int Size = 256;

float Hash(int x, int y, int seed) {
    // The mixing is done in unsigned arithmetic, where overflow simply wraps. The low 16 bits are
    // then scaled to 0 to 1, both ends included.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}
// Smooth value noise on a grid of `cell` texels.
float Noise(int x, int y, int cell, int seed) {
    // Texel 40 with a cell of 32 falls in square 1 at fraction 0.25, which the easing curve turns
    // into about 0.156. The curve is flat at both ends, so no creases show along the grid lines.
    // Coordinates must not be negative, or the fractions would be too.
    const int gx = x / cell, gy = y / cell;
    const float fx = static_cast<float>(x % cell) / cell, fy = static_cast<float>(y % cell) / cell;
    auto s = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const float a = Hash(gx, gy, seed), b = Hash(gx + 1, gy, seed), c = Hash(gx, gy + 1, seed),
                d = Hash(gx + 1, gy + 1, seed);
    const float top = a + (b - a) * s(fx), bottom = c + (d - c) * s(fx);
    return top + (bottom - top) * s(fy);
}
Color32 Over(Color32 base, Color32 top) {
    // Colours are weighted by their alpha and divided by the combined alpha again, so a
    // see-through layer does not darken the result. Half over half gives 0.5 + 0.5 * 0.5 = 0.75.
    const float a = top.a / 255.0f, b = base.a / 255.0f, out = a + b * (1.0f - a);
    // Two fully transparent texels would otherwise lead to a division by zero.
    if (out <= 0.0f) return Color32(0, 0, 0, 0);
    auto mix = [&](uint8_t t, uint8_t u) {
        return static_cast<uint8_t>(std::lround((t * a + u * b * (1.0f - a)) / out));
    };
    return Color32(mix(top.r, base.r), mix(top.g, base.g), mix(top.b, base.b), static_cast<uint8_t>(std::lround(out * 255)));
}

// Dirt blotches of brown-grey, thicker where the noise is high.
Color32 Dirt(int x, int y, int seed, float amount) {
    const float n = 0.6f * Noise(x, y, 32, seed) + 0.4f * Noise(x, y, 9, seed + 1);
    // With an amount of 0.45 dirt starts where the noise passes 0.55, and noise of 0.65 gives an
    // alpha of 0.3. The cap of 0.85 lets some of the toy's colour through.
    const float a = std::clamp((n - (1.0f - amount)) * 3.0f, 0.0f, 0.85f);
    const float shade = 0.8f + 0.2f * Hash(x, y, seed + 2);
    return Color32(static_cast<uint8_t>(120 * shade), static_cast<uint8_t>(96 * shade), static_cast<uint8_t>(78 * shade),
                   static_cast<uint8_t>(a * 255));
}
// Thin light scratches along a few diagonals.
Color32 Scratches(int x, int y, int seed) {
    for (int k = 0; k < 9; ++k) {
        // These values depend only on k and the seed, so each texel finds the same nine lines
        // again without storing them.
        const float ox = Hash(k, 1, seed) * Size, oy = Hash(k, 2, seed) * Size, slope = Hash(k, 3, seed) * 1.6f - 0.8f;
        const float len = 30.0f + Hash(k, 4, seed) * 60.0f;
        const float dx = static_cast<float>(x) - ox;
        if (dx < 0.0f || dx > len) continue;
        // The distance is measured along y only, so steeper scratches come out a little thinner.
        if (std::fabs(static_cast<float>(y) - (oy + slope * dx)) < 1.2f) return Color32(235, 230, 220, 210);
    }
    return Color32(0, 0, 0, 0);
}
// Square patches with dark stitches round their edges.
Color32 Patches(int x, int y, int seed) {
    for (int k = 0; k < 5; ++k) {
        // A corner lies at 196 at most and a side is at most 34 + 24 = 58, so a patch ends by 254
        // and is not cut off at the texture's edge. Where patches overlap, the lowest k wins.
        const int px = static_cast<int>(Hash(k, 5, seed) * (Size - 60)), py = static_cast<int>(Hash(k, 6, seed) * (Size - 60));
        const int w = 34 + static_cast<int>(Hash(k, 7, seed) * 24);
        if (x < px || y < py || x >= px + w || y >= py + w) continue;
        const int ex = std::min(x - px, px + w - 1 - x), ey = std::min(y - py, py + w - 1 - y);
        // Stitches run on the ring three texels in from the edge; three of every six diagonal
        // steps are dark, which makes the dashes.
        if (std::min(ex, ey) == 3 && (x + y) % 6 < 3) return Color32(70, 55, 60, 255);
        const bool light = k % 2 == 0;
        return light ? Color32(215, 196, 160, 255) : Color32(170, 190, 205, 255);
    }
    return Color32(0, 0, 0, 0);
}

struct Look {
    const char* name;
    int seed;
    float dirt;
    bool scratches, patches;
};
constexpr Look kLooks[] = {
    {"Broken/Scuffed", 11, 0.45f, true, false},
    {"Broken/Muddy", 23, 0.75f, false, false},
    {"Broken/Patched", 37, 0.35f, true, true},
};

const Look* Find(const std::string& name) {
    for (const Look& l : kLooks)
        if (name == l.name) return &l;
    return nullptr;
}
}  // namespace

std::vector<std::string> BrokenLook::Names() {
    std::vector<std::string> names;
    for (const Look& l : kLooks) names.emplace_back(l.name);
    return names;
}

bool BrokenLook::Exists(const std::string& name) {
    return Find(name) != nullptr;
}

engine::render::TexturePtr BrokenLook::Texture(const std::string& name) {
    if (name.empty()) return nullptr;
    const Look* look = Find(name);
    if (!look) {
        engine::Log::Warning("No broken look named {}", name);
        return nullptr;
    }
    static std::map<std::string, engine::render::TexturePtr> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto texture = std::make_shared<engine::render::Texture2D>(Size, Size, Color32(0, 0, 0, 0));
    texture->name = name;
    texture->wrap = engine::render::WrapMode::Repeat;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            Color32 c = Dirt(x, y, look->seed, look->dirt);
            if (look->scratches) c = Over(c, Scratches(x, y, look->seed));
            // Patches go on last and are opaque, so they hide the dirt and scratches beneath them.
            if (look->patches) c = Over(c, Patches(x, y, look->seed));
            texture->pixels()[static_cast<size_t>(y * Size + x)] = c;
        }
    // The pixels were written straight into the buffer, so the texture has to be told that they
    // changed.
    texture->MarkAllDirty();
    cache[name] = texture;
    return texture;
}

}  // namespace tw
