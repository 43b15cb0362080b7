/*
 * Turns small look descriptions into scene objects built from simple meshes, and draws their
 * textures pixel by pixel. A builder makes a root with a Model child and hangs its parts under
 * that child, so the whole model can be scaled apart from the root. Textures are cached by kind
 * and serialized look, meshes by a numeric id, and both caches keep their entries until the
 * program ends. Patterns come from repeatable hash noise, and sticker shapes from signed distances
 * that are turned into soft-edged coverage.
 */
#include "game/framework/ItemModelBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace tw {

namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Transform;
using engine::vec2;
using engine::vec3;
namespace render = engine::render;

constexpr float kPi = 3.14159265f;

// Small deterministic hash noise for the drawn textures.
float Hash(int x, int y, int seed = 0) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and overflowing products
    // are well defined and give the same result on each run.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    // The shifts fold high bits into the low 16 that are kept; dividing by 65535 gives a value
    // from 0 to 1, both ends included.
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Eases 0..1 with zero slope at both ends (0.25 becomes 0.15625), which hides creases where noise
// cells meet.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise that tiles every `period` cells.
float Noise(float x, float y, int period, int seed) {
    // Floor is needed because a plain cast rounds toward zero and would put -0.5 in cell 0 instead
    // of -1.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - x0), fy = Smooth(y - y0);
    // The C++ remainder keeps the sign of its left side, so the period is added and reduced again:
    // with period 4, index -1 becomes 3. The period must be positive.
    auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    // Blends the two corners of the lower row along x, then those of the upper row, then the two
    // results along y.
    return (a + (b - a) * fx) * (1.0f - fy) + (c + (d - c) * fx) * fy;
}

// Distances to the nearest and second nearest jittered cell point (tiling every period).
vec2 Cells(float x, float y, int period, int seed) {
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    float f1 = 1e9f, f2 = 1e9f;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            // The hash takes the wrapped cell index while the position below keeps the unwrapped
            // one. A neighbour across the border thus repeats the jitter of its twin but is still
            // measured at its real distance.
            const int wx = ((gx % period) + period) % period, wy = ((gy % period) + period) % period;
            // The jitter keeps a cell's point between 0.15 and 0.85 of its cell; the second seed
            // makes y independent of x.
            const vec2 p(gx + 0.15f + 0.7f * Hash(wx, wy, seed), gy + 0.15f + 0.7f * Hash(wx, wy, seed + 1));
            const float d = glm::length(p - vec2(x, y));
            if (d < f1) {
                // The former nearest moves to second place, which keeps f1 <= f2. Their difference
                // falls to zero on the border between two cells, and giraffe and leather use that
                // to find seams.
                f2 = f1;
                f1 = d;
            } else if (d < f2) {
                f2 = d;
            }
        }
    return {f1, f2};
}

Color Hue(float h) {
    // Wraps any input into one turn of the colour wheel, so callers may pass sums above 1.
    h = h - std::floor(h);
    const float r = std::clamp(std::abs(h * 6.0f - 3.0f) - 1.0f, 0.0f, 1.0f);
    const float g = std::clamp(2.0f - std::abs(h * 6.0f - 2.0f), 0.0f, 1.0f);
    const float b = std::clamp(2.0f - std::abs(h * 6.0f - 4.0f), 0.0f, 1.0f);
    // Lifting each channel to at least 0.35 softens the hue: pure red comes out as 1, 0.35, 0.35.
    return {0.35f + 0.65f * r, 0.35f + 0.65f * g, 0.35f + 0.65f * b, 1.0f};
}

// Gives 0.5 on the edge, 1 from half a soft width inside and 0 from half a soft width outside.
// Callers that keep the default soft scale the distance instead: times 40 makes the blend 1/40
// wide.
float Coverage(float signedDistance, float soft = 1.0f) {
    return std::clamp(0.5f - signedDistance / soft, 0.0f, 1.0f);
}

// Signed distances (negative inside) of the sticker shapes and glyphs, p in -1..1.
float SdCircle(vec2 p, float r) { return glm::length(p) - r; }
// b is the half size with the rounding included, as r is taken off the box first and added back at
// the end. For b = 1 and r = 0.22, the point (1, 0) gives 0.22 - 0.22 = 0, exactly on the edge.
float SdBox(vec2 p, vec2 b, float r) {
    const vec2 q = glm::abs(p) - b + vec2(r);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// Joins two circles for the lobes with a wedge for the tip. The point is divided by s and the
// result multiplied by it, so the distance stays in the caller's units.
float SdHeart(vec2 p, float s) {
    p /= s;
    p.y += 0.2f;
    const float a = glm::length(p - vec2(-0.34f, 0.25f)) - 0.42f;
    const float b = glm::length(p - vec2(0.34f, 0.25f)) - 0.42f;
    const float v = std::max(std::abs(p.x) * 1.05f - p.y * 0.95f - 0.66f, p.y - 0.35f);
    return std::min(std::min(a, b), std::max(v, -(p.y + 0.75f) - std::abs(p.x) * 10.0f)) * s;
}
float SdStar(vec2 p, float r, float inner) {
    // Passing x before y measures the angle from the upward axis, which puts one point of the star
    // at the top.
    const float angle = std::atan2(p.x, p.y);
    const float sector = 2.0f * kPi / 5.0f;
    // The two added turns' worth of pi keep the fmod input positive; the result is the offset from
    // the nearest point's axis, within half a sector either way.
    const float a = std::fmod(angle + kPi * 2.0f + sector * 0.5f, sector) - sector * 0.5f;
    const float t = std::abs(a) / (sector * 0.5f);
    // The edge radius falls in a straight line with the angle, from r at a point to r * inner in a
    // valley. The returned value is therefore measured along the radius and is not the true
    // shortest distance.
    const float edge = r * inner + (r - r * inner) * (1.0f - t);
    return glm::length(p) - edge;
}
float SdFlower(vec2 p, float r) {
    const float angle = std::atan2(p.y, p.x);
    // The cosine swings the radius between 0.56 r and r six times per turn, making six petals.
    return glm::length(p) - r * (0.78f + 0.22f * std::cos(angle * 6.0f));
}
float SdHexagon(vec2 p, float r) {
    const vec2 q = glm::abs(p);
    // r reaches the flat sides; the corners on the x axis lie at r / 0.866, about 1.155 r.
    // ShapeDistance passes 0.9 r to bring them back near r.
    return std::max(q.x * 0.866f + q.y * 0.5f, q.y) - r;
}
float SdDrop(vec2 p, float r) {
    const float circle = glm::length(p + vec2(0.0f, 0.2f * r)) - r * 0.72f;
    // The cone meets the vertical axis at y = r, the tip of the drop, and is cut off below the
    // circle's centre so that only the circle shapes the bottom.
    const float cone = std::abs(p.x) * 1.3f + (p.y - r) * 0.62f;
    return std::min(circle, std::max(cone, -(p.y + 0.2f * r)));
}
float SdCloud(vec2 p, float r) {
    float d = SdBox(p + vec2(0.0f, 0.25f * r), vec2(0.85f * r, 0.35f * r), 0.3f * r);
    // Taking the smaller distance joins shapes, so the two puffs merge with the rounded base.
    d = std::min(d, glm::length(p - vec2(-0.35f * r, 0.1f * r)) - 0.42f * r);
    d = std::min(d, glm::length(p - vec2(0.3f * r, 0.2f * r)) - 0.5f * r);
    return d;
}
float SdSegment(vec2 p, vec2 a, vec2 b, float w) {
    const vec2 pa = p - a, ba = b - a;
    // Clamping the projection to the segment gives round ends. a and b must differ, or this
    // divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - w;
}

float ShapeDistance(const std::string& shape, vec2 p, float r) {
    if (shape == "square") return SdBox(p, vec2(r), r * 0.22f);
    if (shape == "heart") return SdHeart(p, r);
    // The star gets a larger radius than the other shapes: for the sticker's 0.92 its points reach
    // 0.9936, still inside the -1..1 picture.
    if (shape == "star") return SdStar(p, r * 1.08f, 0.5f);
    if (shape == "flower") return SdFlower(p, r);
    if (shape == "drop") return SdDrop(p, r);
    if (shape == "hexagon") return SdHexagon(p, r * 0.9f);
    if (shape == "cloud") return SdCloud(p, r);
    // Serves "circle" and also any name not matched above.
    return SdCircle(p, r);
}

// Glyphs drawn in the middle of a sticker (p in the glyph's own -1..1 box).
float GlyphDistance(const std::string& glyph, vec2 p) {
    if (glyph == "dot") return SdCircle(p, 0.45f);
    if (glyph == "heart") return SdHeart(p, 0.85f);
    if (glyph == "star") return SdStar(p, 0.95f, 0.45f);
    // The absolute value turns the disc's edge into a band, here from radius 0.44 to 0.76.
    if (glyph == "ring") return std::abs(SdCircle(p, 0.6f)) - 0.16f;
    if (glyph == "cross") return std::min(SdBox(p, vec2(0.7f, 0.18f), 0.1f), SdBox(p, vec2(0.18f, 0.7f), 0.1f));
    if (glyph == "smile") {
        float d = std::min(SdCircle(p - vec2(-0.35f, 0.3f), 0.15f), SdCircle(p - vec2(0.35f, 0.3f), 0.15f));
        const float arc = std::abs(SdCircle(p - vec2(0.0f, 0.15f), 0.62f)) - 0.1f;
        // The larger of two distances keeps only their overlap, so of the ring just the part below
        // y = -0.05 remains as the mouth.
        return std::min(d, std::max(arc, p.y + 0.05f));
    }
    if (glyph == "bolt") {
        float d = SdSegment(p, vec2(0.25f, 0.85f), vec2(-0.3f, 0.0f), 0.14f);
        d = std::min(d, SdSegment(p, vec2(-0.3f, 0.0f), vec2(0.3f, 0.0f), 0.14f));
        return std::min(d, SdSegment(p, vec2(0.3f, 0.0f), vec2(-0.25f, -0.85f), 0.14f));
    }
    if (glyph == "note") {
        float d = SdCircle(p - vec2(-0.25f, -0.5f), 0.28f);
        d = std::min(d, SdBox(p - vec2(0.0f, 0.15f), vec2(0.07f, 0.65f), 0.03f));
        return std::min(d, SdSegment(p, vec2(0.0f, 0.8f), vec2(0.45f, 0.5f), 0.1f));
    }
    if (glyph == "moon")
        return std::max(SdCircle(p, 0.7f), -SdCircle(p - vec2(0.35f, 0.2f), 0.6f));
    // A distance this large has zero coverage, so an unknown glyph draws nothing.
    return 1e9f;
}

template <class Look>
std::string LookKey(const char* kind, const Look& look) {
    // The kind prefix keeps apart looks of different types, whose cached pictures differ in size
    // and drawing.
    return std::string(kind) + engine::JsonWriteValue(look).dump();
}

// Returns the stored texture for the key, or draws it by asking shade for the colour of each
// pixel. shade runs only inside this call, which is why the callers can capture their look by
// reference.
render::TexturePtr CachedTexture(const std::string& key, int width, int height,
                                 const std::function<Color(float u, float v, int x, int y)>& shade) {
    static std::mutex mutex;
    static std::map<std::string, render::TexturePtr> cache;
    // Held while drawing too, so two threads cannot draw the same key twice. shade must not call
    // back into this function, because std::mutex is not recursive.
    std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto tex = std::make_shared<render::Texture2D>(width, height);
    tex->name = key;
    tex->wrap = render::WrapMode::Repeat;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            tex->SetPixel(x, y, Color32::From(shade((x + 0.5f) / width, (y + 0.5f) / height, x, y)));
    cache.emplace(key, tex);
    return tex;
}

Color PatternColor(const PaintLook& look, float u, float v) {
    const std::string& p = look.pattern;
    const Color& a = look.color;
    const Color& b = look.color2;
    if (p == "leopard" || p == "rainbow") {
        // The cell count equals the period, so the spots continue across the edge when the texture
        // repeats. Patterns that call Cells elsewhere keep the same match.
        const vec2 c = Cells(u * 6.0f, v * 6.0f, 6, 7);
        // Marks the band where the nearest-point distance lies between about 0.18 and 0.32; the
        // core below fills distances under 0.17 with a weaker tint.
        const float ring = Coverage((std::abs(c.x - 0.25f) - 0.07f) * 40.0f);
        const float core = Coverage((c.x - 0.17f) * 40.0f);
        const Color spot = p == "rainbow" ? Hue(u * 0.8f + v * 0.5f) : b;
        Color out = Color::Lerp(a, Color::Lerp(a, spot, 0.45f), core);
        return Color::Lerp(out, p == "rainbow" ? Color{0.2f, 0.15f, 0.2f, 1.0f} : spot, ring);
    }
    if (p == "cow") {
        const float n = Noise(u * 4.0f, v * 4.0f, 4, 3) * 0.7f + Noise(u * 8.0f, v * 8.0f, 8, 4) * 0.3f;
        // The negative factor flips the test: noise under 0.55 takes color2 and noise above it
        // takes color, with a narrow blend between.
        return Color::Lerp(a, b, Coverage((0.55f - n) * -30.0f));
    }
    if (p == "giraffe") {
        const vec2 c = Cells(u * 5.0f, v * 5.0f, 5, 11);
        // Where the two nearest cell points are almost equally far, the pixel is a seam and takes
        // color; the patches inside take color2.
        return Color::Lerp(b, a, Coverage((c.y - c.x - 0.12f) * 30.0f));
    }
    if (p == "snake") {
        const float su = u * 10.0f, sv = v * 14.0f;
        const float row = std::floor(sv);
        // Odd rows move by half a scale, as in brickwork. The 14 rows are an even number, so the
        // alternation still holds where the texture repeats.
        const float cu = su + (static_cast<int>(row) % 2 ? 0.5f : 0.0f);
        const vec2 q(cu - std::floor(cu) - 0.5f, sv - row - 0.5f);
        // The sum of the two offsets is constant along a diamond, so the test below fills diamond
        // scales, at most 85% towards color2.
        const float scale = std::abs(q.x) + std::abs(q.y);
        return Color::Lerp(a, b, Coverage((0.38f - scale) * -25.0f) * 0.85f);
    }
    if (p == "tiger" || p == "zebra") {
        const float width = p == "zebra" ? 0.45f : 0.28f;
        const float wave = std::sin((v * (p == "zebra" ? 9.0f : 7.0f) + 0.35f * Noise(u * 4.0f, v * 3.0f, 4, 9)) * 2.0f * kPi +
                                    std::sin(u * 2.0f * kPi) * 0.8f);
        // Stripes fill where the wave rises above 1 - 2 * width: above 0.1 for zebra and 0.44 for
        // tiger, so the tiger's stripes are thinner.
        return Color::Lerp(a, b, Coverage((wave - (1.0f - 2.0f * width)) * -6.0f));
    }
    return a;
}

// Adds one part in the parent's local space. Meshes are shared between parts, so size a part
// through scale; editing its mesh would change the other parts that use it.
GameObject* MeshPart(const char* name, Transform* parent, render::MeshPtr mesh, render::MaterialPtr material,
                     vec3 position, vec3 euler = vec3(0.0f), vec3 scale = vec3(1.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    go->AddComponent<render::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<render::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

// Callers that give a texture pass white and let the picture carry the colours.
render::MaterialPtr Toon(Color color, render::TexturePtr texture = nullptr) {
    auto m = render::Material::Create("Toon", color);
    if (texture) m->SetMainTexture(std::move(texture));
    return m;
}

GameObject* Root(const char* name, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    // Must stay the first child created, because ModelOf finds it by index 0.
    GameObject::Create("Model", &root->transform());
    return root;
}

Transform* ModelOf(GameObject* root) { return root->transform().GetChild(0); }

// make runs only while the slot is empty, so reusing an id for a different mesh would return the
// earlier one. PartMesh uses ids 1 to 7 and the builders 10 to 21; a new mesh needs an unused
// number.
const render::MeshPtr& Shared(int id, const std::function<render::MeshPtr()>& make) {
    static std::mutex mutex;
    static std::map<int, render::MeshPtr> meshes;
    std::lock_guard lock(mutex);
    auto& slot = meshes[id];
    if (!slot) slot = make();
    // The reference outlives the lock because std::map does not move its elements and no entry is
    // erased or replaced.
    return slot;
}

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

const std::vector<std::string>& ItemModelNames::PaintStyles() {
    // These lists and the string tests in the drawing code are kept in step by hand: a new name
    // needs an entry here and a branch there. "plain" has no branch, as it is what PaintTexture
    // falls back to.
    static const std::vector<std::string> names{"plain", "gradient", "glitter", "pattern"};
    return names;
}
const std::vector<std::string>& ItemModelNames::Patterns() {
    static const std::vector<std::string> names{"leopard", "cow", "giraffe", "snake", "tiger", "zebra", "rainbow"};
    return names;
}
const std::vector<std::string>& ItemModelNames::StickerShapes() {
    // "circle" is the fallback of ShapeDistance, so a misspelt shape draws a circle and only a
    // check against this list reveals it.
    static const std::vector<std::string> names{"circle", "square", "heart", "star", "flower", "drop", "hexagon", "cloud"};
    return names;
}
const std::vector<std::string>& ItemModelNames::StickerGlyphs() {
    static const std::vector<std::string> names{"", "dot", "heart", "star", "smile", "bolt", "ring", "cross", "note", "moon"};
    return names;
}
const std::vector<std::string>& ItemModelNames::MaterialPatterns() {
    static const std::vector<std::string> names{"solid", "fabric", "blanket", "hearts", "knitted", "leather", "stars"};
    return names;
}
const std::vector<std::string>& ItemModelNames::PartShapes() {
    // Must match the names PartMesh accepts, as Accessory leaves out a part whose shape has no
    // mesh.
    static const std::vector<std::string> names{"sphere", "box", "roundedBox", "capsule", "cylinder", "cone", "torus"};
    return names;
}
bool ItemModelNames::Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

render::TexturePtr ItemModelBuilder::PaintTexture(const PaintLook& look) {
    return CachedTexture(LookKey("Paint", look), 64, 128, [&look](float u, float v, int x, int y) {
        if (look.style == "gradient") return Color::Lerp(look.color, look.color2, v);
        if (look.style == "glitter") {
            const float h = Hash(x, y, 5);
            // Halving the coordinates gives each 2 by 2 block one shade, a coarser grain under the
            // single-pixel sparkles.
            const Color base = Color::Lerp(look.color, Darker(look.color, 0.85f), Hash(x / 2, y / 2, 6) * 0.6f);
            // About a tenth of the pixels pass 0.9, and the excess sets their strength: 0.95 goes
            // halfway to color2.
            return h > 0.9f ? Color::Lerp(base, look.color2, (h - 0.9f) * 10.0f) : base;
        }
        if (look.style == "pattern") return PatternColor(look, u, v);
        return look.color;
    });
}

render::TexturePtr ItemModelBuilder::MaterialTexture(const MaterialLook& look) {
    return CachedTexture(LookKey("Material", look), 128, 128, [&look](float u, float v, int x, int y) {
        const std::string& p = look.pattern;
        const Color& a = look.base;
        const Color& b = look.accent;
        if (p == "fabric") {
            // Alternates blocks of 2 by 2 pixels like a checkerboard to suggest crossing threads.
            const bool warp = ((x / 2) + (y / 2)) % 2 == 0;
            return Color::Lerp(a, b, (warp ? 0.25f : 0.0f) + Hash(x, y, 1) * 0.15f);
        }
        if (p == "blanket") {
            const float s1 = std::fmod(u * 4.0f, 1.0f) < 0.25f ? 0.5f : 0.0f;
            const float s2 = std::fmod(v * 4.0f, 1.0f) < 0.25f ? 0.5f : 0.0f;
            // Adding 0.6 before the remainder moves the thin line to between 0.4 and 0.46 of each
            // repeat, clear of the wide stripe in the first quarter.
            const float thin = (std::fmod(u * 4.0f + 0.6f, 1.0f) < 0.06f || std::fmod(v * 4.0f + 0.6f, 1.0f) < 0.06f) ? 0.8f : 0.0f;
            // The sum needs the cap: a wide stripe crossing a thin line gives 0.5 + 0.8 = 1.3.
            return Color::Lerp(a, b, std::min(1.0f, s1 + s2 + thin));
        }
        if (p == "hearts") {
            // Splits the texture into five by five cells and maps each to -1..1, the space the
            // distance functions expect.
            const vec2 cell(std::fmod(u * 5.0f, 1.0f) * 2.0f - 1.0f, std::fmod(v * 5.0f, 1.0f) * 2.0f - 1.0f);
            return Color::Lerp(a, b, Coverage(SdHeart(cell, 0.65f) * 30.0f));
        }
        if (p == "stars") {
            const vec2 cell(std::fmod(u * 5.0f, 1.0f) * 2.0f - 1.0f, std::fmod(v * 5.0f, 1.0f) * 2.0f - 1.0f);
            return Color::Lerp(a, b, Coverage(SdStar(cell, 0.7f, 0.45f) * 30.0f));
        }
        if (p == "knitted") {
            // Shifting v by the distance from the column's middle bends the rows into the V shape
            // of knitting.
            const float cu = std::fmod(u * 8.0f, 1.0f), cv = std::fmod(v * 8.0f + std::abs(cu - 0.5f), 1.0f);
            const float stitch = std::abs(cv - 0.5f) * 2.0f;
            return Color::Lerp(a, b, stitch * 0.5f + (std::abs(cu - 0.5f) > 0.46f ? 0.4f : 0.0f));
        }
        if (p == "leather") {
            const vec2 c = Cells(u * 10.0f, v * 10.0f, 10, 21);
            // Creases between cells get up to 80% accent and the fine grain adds at most 8%, so
            // the blend stays below 1.
            return Color::Lerp(a, b, Coverage((c.y - c.x - 0.08f) * 40.0f) * 0.8f + Hash(x, y, 2) * 0.08f);
        }
        // Reached by "solid" and by unknown names: the base colour with soft noise that darkens it
        // by at most 6%.
        return Color::Lerp(a, Darker(a, 0.94f), Noise(u * 16.0f, v * 16.0f, 16, 1));
    });
}

render::TexturePtr ItemModelBuilder::StickerTexture(const StickerLook& look) {
    return CachedTexture(LookKey("Sticker", look), 128, 128, [&look](float u, float v, int, int) {
        const vec2 p(u * 2.0f - 1.0f, v * 2.0f - 1.0f);
        // The picture spans 2 units over 128 pixels, so this is one pixel and the edges blend over
        // just that width. It must follow the texture size.
        const float soft = 2.0f / 128.0f;
        // The same shape at two sizes: the strip between 0.92 and 0.78 shows the outline colour.
        const float outer = ShapeDistance(look.shape, p, 0.92f);
        const float inner = ShapeDistance(look.shape, p, 0.78f);
        Color c = Color::Lerp(look.outline, look.fill, Coverage(inner, soft));
        // Dividing the point fits the glyph's own -1..1 box into the middle 45%; multiplying the
        // distance back restores sticker units, so soft still means one pixel.
        if (!look.glyph.empty()) c = Color::Lerp(c, look.glyphColor, Coverage(GlyphDistance(look.glyph, p / 0.45f) * 0.45f, soft));
        // Set last because the colour blends above also mix alpha; the final alpha depends on the
        // outer shape alone.
        c.a = Coverage(outer, soft);
        return c;
    });
}

// Returns null for an unknown name, which Accessory tests for; the other callers pass fixed names
// from this list.
render::MeshPtr ItemModelBuilder::PartMesh(const std::string& shape) {
    if (shape == "sphere") return Shared(1, [] { return render::CreateSphere(0.5f, 20, 14); });
    if (shape == "box") return Shared(2, [] { return render::CreateBox(vec3(1.0f)); });
    if (shape == "roundedBox") return Shared(3, [] { return render::CreateRoundedBox(vec3(1.0f), 0.18f, 3); });
    if (shape == "capsule") return Shared(4, [] { return render::CreateCapsule(0.25f, 1.0f, 1, 16, 6); });
    if (shape == "cylinder") return Shared(5, [] { return render::CreateCylinder(0.5f, 1.0f, 20); });
    if (shape == "cone") return Shared(6, [] { return render::CreateCone(0.5f, 1.0f, 20); });
    if (shape == "torus") return Shared(7, [] { return render::CreateTorus(0.4f, 0.1f, 24, 10); });
    return nullptr;
}

GameObject* ItemModelBuilder::SprayBottle(const PaintLook& look, Transform* parent) {
    GameObject* root = Root("SprayBottle", parent);
    Transform* m = ModelOf(root);
    const auto body = Shared(10, [] { return render::CreateCylinder(0.2f, 0.62f, 24); });
    // Raised by half its 0.62 height so that the bottle stands on y = 0.
    MeshPart("Body", m, body, Toon(Color::white(), PaintTexture(look)), vec3(0.0f, 0.31f, 0.0f));
    // A flattened sphere centred on the body's top edge, as wide as the body (0.4), so its upper
    // half rounds off the cylinder.
    MeshPart("Shoulder", m, PartMesh("sphere"), Toon(look.color), vec3(0.0f, 0.62f, 0.0f), vec3(0.0f), vec3(0.4f, 0.22f, 0.4f));
    MeshPart("Neck", m, PartMesh("cylinder"), Toon({0.95f, 0.95f, 0.97f}), vec3(0.0f, 0.76f, 0.0f), vec3(0.0f),
             vec3(0.14f, 0.12f, 0.14f));
    MeshPart("Head", m, PartMesh("roundedBox"), Toon({0.98f, 0.98f, 1.0f}), vec3(0.0f, 0.88f, -0.02f), vec3(0.0f),
             vec3(0.2f, 0.16f, 0.26f));
    MeshPart("Nozzle", m, PartMesh("cylinder"), Toon({0.4f, 0.4f, 0.45f}), vec3(0.0f, 0.9f, -0.17f), vec3(90.0f, 0.0f, 0.0f),
             vec3(0.06f, 0.08f, 0.06f));
    MeshPart("Trigger", m, PartMesh("roundedBox"), Toon({0.98f, 0.98f, 1.0f}), vec3(0.0f, 0.76f, -0.14f), vec3(-20.0f, 0.0f, 0.0f),
             vec3(0.07f, 0.16f, 0.06f));
    return root;
}

GameObject* ItemModelBuilder::PaintCan(const PaintLook& look, Transform* parent) {
    GameObject* root = Root("PaintCan", parent);
    Transform* m = ModelOf(root);
    const Color tin{0.82f, 0.84f, 0.9f};
    MeshPart("Can", m, Shared(11, [] { return render::CreateCylinder(0.3f, 0.5f, 28); }), Toon(tin), vec3(0.0f, 0.25f, 0.0f));
    // Slightly wider than the can (0.306 against 0.3), so the label's surface does not coincide
    // with the tin and flicker.
    MeshPart("Label", m, Shared(12, [] { return render::CreateCylinder(0.306f, 0.3f, 28); }),
             Toon(Color::white(), PaintTexture(look)), vec3(0.0f, 0.24f, 0.0f));
    MeshPart("Paint", m, Shared(13, [] { return render::CreateCylinder(0.27f, 0.03f, 28); }),
             Toon(Color::white(), PaintTexture(look)), vec3(0.0f, 0.505f, 0.0f));
    MeshPart("Rim", m, Shared(14, [] { return render::CreateTorus(0.285f, 0.025f, 28, 8); }), Toon(Darker(tin, 0.9f)),
             vec3(0.0f, 0.5f, 0.0f));
    // Turned upright and centred at rim height, so its upper half arches over the can.
    MeshPart("Handle", m, Shared(15, [] { return render::CreateTorus(0.3f, 0.018f, 28, 6); }), Toon({0.55f, 0.56f, 0.62f}),
             vec3(0.0f, 0.5f, 0.0f), vec3(90.0f, 0.0f, 0.0f), vec3(1.0f, 1.0f, 1.0f));
    // A brush resting in the paint, its tip tinted with it.
    MeshPart("BrushHandle", m, PartMesh("cylinder"), Toon({0.95f, 0.72f, 0.45f}), vec3(0.1f, 0.62f, 0.05f),
             vec3(0.0f, 0.0f, -24.0f), vec3(0.05f, 0.42f, 0.05f));
    MeshPart("BrushTip", m, PartMesh("sphere"), Toon(look.color), vec3(0.02f, 0.46f, 0.02f), vec3(0.0f, 0.0f, -24.0f),
             vec3(0.08f, 0.14f, 0.08f));
    return root;
}

GameObject* ItemModelBuilder::BathBomb(const PaintLook& look, Transform* parent) {
    GameObject* root = Root("BathBomb", parent);
    Transform* m = ModelOf(root);
    // Works on a copy, so the caller's look keeps its style. The changed copy is also what forms
    // the texture key, so a plain bomb shares its texture with the equivalent glitter look.
    PaintLook speckled = look;
    if (speckled.style == "plain") speckled.style = "glitter";
    MeshPart("Ball", m, Shared(16, [] { return render::CreateSphere(0.3f, 24, 16); }),
             Toon(Color::white(), PaintTexture(speckled)), vec3(0.0f, 0.3f, 0.0f));
    MeshPart("Seam", m, Shared(17, [] { return render::CreateTorus(0.3f, 0.02f, 28, 6); }), Toon(Darker(look.color, 0.85f)),
             vec3(0.0f, 0.3f, 0.0f), vec3(90.0f, 0.0f, 0.0f));
    return root;
}

GameObject* ItemModelBuilder::Sticker(const StickerLook& look, Transform* parent) {
    GameObject* root = Root("Sticker", parent);
    Transform* m = ModelOf(root);
    auto face = render::Material::Create("Toon", Color::white());
    face->SetMainTexture(StickerTexture(look));
    face->SetRenderQueue(3000);
    if (look.raised) {
        // A thick badge: a plate in the outline colour with the picture on its front.
        MeshPart("Plate", m, Shared(18, [] { return render::CreateCylinder(0.5f, 1.0f, 32); }), Toon(look.outline),
                 vec3(0.0f, 0.34f, 0.04f), vec3(90.0f, 0.0f, 0.0f), vec3(0.62f, 0.1f, 0.62f));
        // The plate, 0.1 thick around z = 0.04, ends at z = -0.01; the picture lies at -0.012,
        // just in front, so the plate does not cover it.
        MeshPart("Face", m, Shared(19, [] { return render::CreateQuad(vec2(1.0f)); }), face, vec3(0.0f, 0.34f, -0.012f),
                 vec3(0.0f), vec3(0.64f));
    } else {
        MeshPart("Face", m, Shared(19, [] { return render::CreateQuad(vec2(1.0f)); }), face, vec3(0.0f, 0.34f, 0.0f),
                 vec3(0.0f), vec3(0.64f));
    }
    return root;
}

// Parts with an unknown shape are skipped, so an empty or wholly unknown list still yields a root
// with an empty Model.
GameObject* ItemModelBuilder::Accessory(const std::vector<ModelPart>& parts, Transform* parent) {
    GameObject* root = Root("Accessory", parent);
    Transform* m = ModelOf(root);
    for (const ModelPart& part : parts)
        if (render::MeshPtr mesh = PartMesh(part.shape))
            MeshPart(part.shape.c_str(), m, mesh, Toon(part.color), part.position, part.rotation, part.scale);
    return root;
}

GameObject* ItemModelBuilder::MaterialSwatch(const MaterialLook& look, Transform* parent) {
    GameObject* root = Root("MaterialSwatch", parent);
    Transform* m = ModelOf(root);
    MeshPart("Cushion", m, Shared(20, [] { return render::CreateRoundedBox(vec3(0.7f, 0.7f, 0.16f), 0.07f, 3); }),
             Toon(Color::white(), MaterialTexture(look)), vec3(0.0f, 0.36f, 0.0f));
    return root;
}

GameObject* ItemModelBuilder::Spacer(vec3 size, Transform* parent) {
    GameObject* root = Root("Spacer", parent);
    // The size lives only in the scale of a Model without a mesh, so LocalBounds does not see it.
    ModelOf(root)->SetLocalScale(size);
    return root;
}

GameObject* ItemModelBuilder::Border(vec3 size, Color color, Transform* parent) {
    GameObject* root = Root("Border", parent);
    // Scales the shared unit box, so the corner rounding stretches with size; the half-height
    // offset stands the divider on y = 0.
    MeshPart("Divider", ModelOf(root), PartMesh("roundedBox"), Toon(color), vec3(0.0f, size.y * 0.5f, 0.0f), vec3(0.0f), size);
    return root;
}

GameObject* ItemModelBuilder::VideoLockBadge(Transform* parent) {
    GameObject* root = Root("VideoLock", parent);
    Transform* m = ModelOf(root);
    // Enlarges all the parts together, so the sizes below are before scaling: the 0.34 plate ends
    // up about 0.49 wide.
    m->SetLocalScale(vec3(1.45f));
    MeshPart("Plate", m, PartMesh("cylinder"), Toon({0.62f, 0.42f, 0.95f}), vec3(0.0f), vec3(90.0f, 0.0f, 0.0f),
             vec3(0.34f, 0.05f, 0.34f));
    MeshPart("Rim", m, PartMesh("torus"), Toon({1.0f, 1.0f, 1.0f}), vec3(0.0f), vec3(90.0f, 0.0f, 0.0f), vec3(0.42f));
    // The play sign: a three-sided cone laid flat, pointing right.
    MeshPart("Play", m, Shared(21, [] { return render::CreateCone(0.5f, 1.0f, 3); }), Toon(Color::white()),
             vec3(0.015f, 0.0f, -0.035f), vec3(0.0f, 0.0f, -90.0f), vec3(0.16f, 0.15f, 0.03f));
    return root;
}

GameObject* ItemModelBuilder::PadlockBadge(Transform* parent) {
    GameObject* root = Root("Padlock", parent);
    Transform* m = ModelOf(root);
    const Color gold{1.0f, 0.78f, 0.22f};
    // The parts are layered along z with smaller values nearer the viewer: plate 0.03, rim 0,
    // shackle -0.02, body -0.04. Moving one can hide another.
    MeshPart("Plate", m, PartMesh("cylinder"), Toon({0.32f, 0.3f, 0.42f}), vec3(0.0f, 0.0f, 0.03f), vec3(90.0f, 0.0f, 0.0f),
             vec3(0.62f, 0.05f, 0.62f));
    MeshPart("Rim", m, PartMesh("torus"), Toon(Color::white()), vec3(0.0f), vec3(90.0f, 0.0f, 0.0f), vec3(0.76f));
    // The shackle: a ring half hidden behind the body.
    MeshPart("Shackle", m, PartMesh("torus"), Toon({0.86f, 0.87f, 0.92f}), vec3(0.0f, 0.07f, -0.02f),
             vec3(90.0f, 0.0f, 0.0f), vec3(0.34f, 0.5f, 0.4f));
    MeshPart("Body", m, PartMesh("roundedBox"), Toon(gold), vec3(0.0f, -0.06f, -0.04f), vec3(0.0f), vec3(0.3f, 0.24f, 0.08f));
    // The body's front is at -0.04 - 0.04 = -0.08, and this disc, 0.01 thick around -0.085, rests
    // right on it.
    MeshPart("Keyhole", m, PartMesh("cylinder"), Toon({0.25f, 0.17f, 0.08f}), vec3(0.0f, -0.04f, -0.085f),
             vec3(90.0f, 0.0f, 0.0f), vec3(0.055f, 0.01f, 0.055f));
    MeshPart("Slot", m, PartMesh("box"), Toon({0.25f, 0.17f, 0.08f}), vec3(0.0f, -0.09f, -0.085f), vec3(0.0f),
             vec3(0.025f, 0.07f, 0.01f));
    return root;
}

GameObject* ItemModelBuilder::NewStar(Transform* parent) {
    GameObject* root = Root("NewStar", parent);
    Transform* m = ModelOf(root);
    const Color gold{1.0f, 0.84f, 0.2f};
    m->SetLocalScale(vec3(1.6f));
    MeshPart("Core", m, PartMesh("sphere"), Toon(gold), vec3(0.0f), vec3(0.0f), vec3(2.2f, 2.2f, 1.0f));
    for (int i = 0; i < 5; ++i) {
        const float angle = 72.0f * i;
        const float rad = angle * kPi / 180.0f;
        // The position and the tilt use the same angle, so each cone points away from the centre.
        // For i = 1 the angle is 72 degrees and the position about (-1.52, 0.49).
        MeshPart("Point", m, PartMesh("cone"), Toon(gold), vec3(-std::sin(rad) * 1.6f, std::cos(rad) * 1.6f, 0.0f),
                 vec3(0.0f, 0.0f, angle), vec3(1.3f, 1.6f, 0.5f));
    }
    return root;
}

// Encloses the meshes below root in one box in root's own space. It transforms the corners of each
// mesh's box, not its vertices, so the result can be larger than a rotated mesh but not smaller.
engine::Bounds ItemModelBuilder::LocalBounds(GameObject& root) {
    engine::Bounds b;
    bool any = false;
    // Undoes root's own placement, so the result does not depend on where root stands in the
    // scene.
    const engine::mat4 toRoot = root.transform().worldToLocalMatrix();
    root.ForEachInHierarchy([&](GameObject& go) {
        auto* filter = go.GetComponent<render::MeshFilter>();
        if (!filter || !filter->sharedMesh()) return;
        const engine::Bounds mb = filter->sharedMesh()->ComputeBounds();
        const engine::mat4 m = toRoot * go.transform().localToWorldMatrix();
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose min or max per axis: i = 5 takes max x, min y, max z.
            const vec3 corner(i & 1 ? mb.max().x : mb.min().x, i & 2 ? mb.max().y : mb.min().y, i & 4 ? mb.max().z : mb.min().z);
            const vec3 p = vec3(m * engine::vec4(corner, 1.0f));
            if (!any) {
                // The first corner starts the box; growing the default box instead would pull its
                // initial contents into the result.
                b = engine::Bounds(p, vec3(0.0f));
                any = true;
            } else {
                b.Encapsulate(p);
            }
        }
    });
    // With no mesh found, this is still the default-constructed box.
    return b;
}

}  // namespace tw
