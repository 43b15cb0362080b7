/*
 * Turns characters into metrics and coverage bitmaps, from either a parsed TrueType file or a
 * fixed block font. Load resolves a path, reads and parses the file and caches the result, falling
 * back to the built-in font on failure. A font then fills its own metric, kerning and glyph maps
 * on demand. GetGlyph rasterises a glyph it lacks, thickens it for an outline, packs it and copies
 * it into the shared atlas; its cached rectangles hold only while the atlas generation stays the
 * same.
 */
#include "engine/ui/Font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_easy_font.h>
#include <stb_truetype.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/UiAtlas.h"

namespace engine::ui {

// Defined here so the header needs no stb_truetype. The info keeps pointing into Font::data_, so
// those bytes must stay unchanged for as long as it is used.
struct Font::TrueType {
    stbtt_fontinfo info;
};

namespace {

// The built-in font's cell: units per em, baseline from the top.
constexpr float kBuiltinEm = 10.0f;
constexpr float kBuiltinBaseline = 7.0f;

// Guards the font cache, the default path and the built-in font. It is not recursive, so a
// function holding it must not call another one that locks it.
std::mutex g_cacheMutex;
std::map<std::string, FontPtr> g_cache;
std::string g_defaultPath = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
FontPtr g_builtin;

std::string Resolve(const std::string& path) {
    std::filesystem::path p(path);
    // A relative path that exists from the working directory wins; otherwise it is taken from the
    // assets root, whether or not the file is there.
    if (p.is_relative() && !std::filesystem::exists(p)) p = std::filesystem::path(Assets::Root()) / p;
    return p.string();
}

bool ReadFile(const std::string& file, std::vector<unsigned char>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file counts as a failed read, so the parser is not handed an empty buffer.
    return !out.empty();
}

uint64_t GlyphKey(uint32_t cp, int pixelSize, int outline) {
    // Code point from bit 32 up, size in bits 8 to 23, outline in bits 0 to 7. GetGlyph clamps the
    // size to 512 and the outline to 64 first, so the masks lose nothing and different requests
    // get different keys.
    return (static_cast<uint64_t>(cp) << 32) | (static_cast<uint64_t>(pixelSize & 0xFFFF) << 8) |
           static_cast<uint64_t>(outline & 0xFF);
}

// Grows coverage by `radius` pixels (a disc, soft-edged): the glyph's outline.
std::vector<float> Dilate(const std::vector<float>& src, int w, int h, float radius) {
    std::vector<float> out(src.size(), 0.0f);
    const int r = static_cast<int>(std::ceil(radius + 0.5f));
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> taps;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // Full weight well inside the disc, falling to zero over one pixel at the rim. With
            // radius 2, a tap at distance 1 weighs 1, at distance 2 it weighs 0.5 and at distance
            // 3 it is dropped.
            const float wgt = Mathf::Clamp01(radius + 0.5f - d);
            if (wgt > 0.0f) taps.push_back({dx, dy, wgt});
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0.0f;
            for (const Tap& t : taps) {
                const int sx = x + t.dx, sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                // The strongest tap wins instead of a sum, so overlapping contributions do not
                // thicken soft edges. Coverage and weights stop at 1, which makes the early exit
                // below exact.
                best = std::max(best, src[static_cast<size_t>(sy) * w + sx] * t.weight);
                if (best >= 1.0f) break;
            }
            out[static_cast<size_t>(y) * w + x] = best;
        }
    return out;
}

}  // namespace

// Must be defined where TrueType is complete, because destroying the unique_ptr needs the full
// type.
Font::~Font() = default;

FontPtr Font::Builtin() {
    std::lock_guard lock(g_cacheMutex);
    if (!g_builtin) g_builtin = CreateBuiltin();
    return g_builtin;
}

FontPtr Font::CreateBuiltin() {
    FontPtr f(new Font());
    f->builtin_ = true;
    f->path_ = "<built-in>";
    f->ascent_ = 8.0f / kBuiltinEm;
    f->descent_ = 2.5f / kBuiltinEm;
    f->lineHeight_ = 12.0f / kBuiltinEm;
    return f;
}

FontPtr Font::CreateTrueType(const std::string& path, std::vector<unsigned char> data) {
    FontPtr f(new Font());
    f->path_ = path;
    // The bytes move into the font before parsing, so stb's pointers refer to the copy that lives
    // with the font.
    f->data_ = std::move(data);
    f->tt_ = std::make_unique<TrueType>();
    const int offset = stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->tt_->info, f->data_.data(), offset)) return nullptr;
    // Scale for an em of one pixel. Metrics are stored at this size and multiplied by the
    // requested size later.
    f->emScale_ = stbtt_ScaleForMappingEmToPixels(&f->tt_->info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->tt_->info, &ascent, &descent, &gap);
    f->ascent_ = ascent * f->emScale_;
    // The file's descent is negative below the baseline; the stored one is positive.
    f->descent_ = -descent * f->emScale_;
    f->lineHeight_ = (ascent - descent + gap) * f->emScale_;
    // Written as a negation so that NaN is rejected along with zero and negative heights.
    if (!(f->lineHeight_ > 0.0f)) return nullptr;
    return f;
}

FontPtr Font::Load(const std::string& path) {
    {
        // The lock covers only the lookup. It is released before the slow file work and before
        // Builtin, which takes the same mutex and would otherwise deadlock.
        std::lock_guard lock(g_cacheMutex);
        auto it = g_cache.find(path);
        if (it != g_cache.end()) return it->second;
    }
    FontPtr font;
    std::vector<unsigned char> data;
    const std::string file = Resolve(path);
    if (!ReadFile(file, data)) {
        Log::Error("Font '{}' not found ({}); using the built-in font", path, file);
    } else if (!(font = CreateTrueType(path, std::move(data)))) {
        Log::Error("Font '{}' is not a readable TrueType font; using the built-in font", path);
    }
    // The fallback is cached under the requested path too, so a bad file is read and reported once
    // rather than on every call, until ClearCache.
    if (!font) font = Builtin();
    std::lock_guard lock(g_cacheMutex);
    // If another thread cached the same path meanwhile, emplace keeps that entry and this returns
    // it, so callers share one font.
    return g_cache.emplace(path, font).first->second;
}

FontPtr Font::Default() {
    return Load(DefaultPath());
}

std::string Font::DefaultPath() {
    std::lock_guard lock(g_cacheMutex);
    return g_defaultPath;
}

void Font::SetDefaultPath(const std::string& path) {
    std::lock_guard lock(g_cacheMutex);
    g_defaultPath = path;
}

// Fonts still held elsewhere stay alive through their shared pointers, and the built-in font is
// kept. The next Load of a path reads its file again.
void Font::ClearCache() {
    std::lock_guard lock(g_cacheMutex);
    g_cache.clear();
}

// Anything outside printable ASCII becomes '?', which keeps the index into stb's character table,
// code minus 32, between 0 and 94.
uint32_t Font::BuiltinChar(uint32_t cp) const {
    return (cp >= 32 && cp < 127) ? cp : static_cast<uint32_t>('?');
}

const Font::Metrics& Font::MetricsFor(uint32_t cp) {
    auto it = metrics_.find(cp);
    if (it != metrics_.end()) return it->second;
    Metrics m;
    if (builtin_) {
        // The low four bits hold the advance in cell units; a higher bit is a separate flag and
        // must be masked off.
        m.advance = (stb_easy_font_charinfo[BuiltinChar(cp) - 32].advance & 15) / kBuiltinEm;
    } else {
        m.glyphIndex = stbtt_FindGlyphIndex(&tt_->info, static_cast<int>(cp));
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&tt_->info, m.glyphIndex, &advance, &lsb);
        m.advance = advance * emScale_;
    }
    // References into an unordered_map survive later insertions, so the result stays valid while
    // other characters are added.
    return metrics_.emplace(cp, m).first->second;
}

float Font::Advance(uint32_t cp, float size) {
    return MetricsFor(cp).advance * size;
}

float Font::Kerning(uint32_t left, uint32_t right, float size) {
    if (builtin_) return 0.0f;
    const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = kerning_.find(key);
    // Kerning is stored per unit of size, so one lookup in the font serves every size of the same
    // ordered pair.
    if (it == kerning_.end()) {
        const int a = MetricsFor(left).glyphIndex, b = MetricsFor(right).glyphIndex;
        it = kerning_.emplace(key, stbtt_GetGlyphKernAdvance(&tt_->info, a, b) * emScale_).first;
    }
    return it->second * size;
}

bool Font::HasGlyph(uint32_t cp) {
    if (builtin_) return cp >= 32 && cp < 127;
    // Glyph index 0 is the font's missing-glyph shape, which FindGlyphIndex returns for an
    // unmapped character.
    return MetricsFor(cp).glyphIndex != 0;
}

bool Font::Rasterise(uint32_t cp, int pixelSize, std::vector<float>& cov, int& w, int& h, float& left,
                     float& bottom) {
    if (builtin_) {
        char text[2] = {static_cast<char>(BuiltinChar(cp)), 0};
        static char buffer[64 * 64];
        const int quads = stb_easy_font_print(0.0f, 0.0f, text, nullptr, buffer, sizeof(buffer));
        if (quads <= 0) return false;
        const float unit = pixelSize / kBuiltinEm;
        // Quads are in cell units, y down from the cell top; turn them into pixel boxes, y up
        // from the baseline.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        std::vector<vec4> boxes;
        for (int q = 0; q < quads; ++q) {
            // Each quad is 64 bytes: four vertices of three floats and a four-byte colour. Corner
            // 2 therefore starts at float 8 and lies diagonally opposite corner 0.
            const float* v = reinterpret_cast<const float*>(buffer + q * 64);
            const float qx0 = v[0] * unit, qx1 = v[4 * 2] * unit;  // corners 0 and 2
            // Flipping y swaps the corners: corner 2, lower on screen, gives the box's bottom. At
            // size 20 a unit is 2 pixels, so cell y 7 maps to 0 and cell y 0 to 14.
            const float qy0 = (kBuiltinBaseline - v[4 * 2 + 1]) * unit,
                        qy1 = (kBuiltinBaseline - v[1]) * unit;
            boxes.push_back({qx0, qy0, qx1, qy1});
            x0 = std::min(x0, qx0);
            x1 = std::max(x1, qx1);
            y0 = std::min(y0, qy0);
            y1 = std::max(y1, qy1);
        }
        // Rounding outwards makes the bitmap hold every partly covered pixel.
        const int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
        w = static_cast<int>(std::ceil(x1)) - ix0;
        h = static_cast<int>(std::ceil(y1)) - iy0;
        if (w <= 0 || h <= 0) return false;
        cov.assign(static_cast<size_t>(w) * h, 0.0f);
        for (const vec4& b : boxes)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const float px = static_cast<float>(ix0 + x), py = static_cast<float>(iy0 + y);
                    // Overlap of the pixel with the box along x, then y; their product is the
                    // covered area. A box ending at x 2.5 half covers pixel 2. Boxes sharing a
                    // pixel add up, capped at 1.
                    const float ox = std::max(0.0f, std::min(px + 1.0f, b.z) - std::max(px, b.x));
                    const float oy = std::max(0.0f, std::min(py + 1.0f, b.w) - std::max(py, b.y));
                    float& c = cov[static_cast<size_t>(y) * w + x];
                    c = std::min(1.0f, c + ox * oy);
                }
        left = static_cast<float>(ix0);
        bottom = static_cast<float>(iy0);
        return true;
    }
    const int index = MetricsFor(cp).glyphIndex;
    const float scale = emScale_ * pixelSize;
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    stbtt_GetGlyphBitmapBox(&tt_->info, index, scale, scale, &bx0, &by0, &bx1, &by1);
    w = bx1 - bx0;
    h = by1 - by0;
    if (w <= 0 || h <= 0) return false;
    std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h, 0);
    stbtt_MakeGlyphBitmap(&tt_->info, bitmap.data(), w, h, w, scale, scale, index);
    cov.assign(bitmap.size(), 0.0f);
    for (int y = 0; y < h; ++y)  // stb rows are top first
        for (int x = 0; x < w; ++x)
            cov[static_cast<size_t>(h - 1 - y) * w + x] = bitmap[static_cast<size_t>(y) * w + x] / 255.0f;
    left = static_cast<float>(bx0);
    // stb's box has y pointing down, so its lower edge is negated: by1 = 3, a descender, gives a
    // bottom of -3.
    bottom = static_cast<float>(-by1);
    return true;
}

const render::TexturePtr& Font::atlas() const { return UiAtlas::Shared().texture(); }

uint64_t Font::atlasGeneration() const { return UiAtlas::Shared().glyphGeneration(); }

const Font::Glyph& Font::GetGlyph(uint32_t cp, int pixelSize, int outline) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 64);
    UiAtlas& atlas = UiAtlas::Shared();
    // Checked before the lookup, since a clear caused by any font makes the rectangles cached here
    // stale.
    if (glyphsGeneration_ != atlas.glyphGeneration()) {
        glyphs_.clear();  // their rectangles were given to other glyphs
        glyphsGeneration_ = atlas.glyphGeneration();
    }
    const uint64_t key = GlyphKey(cp, pixelSize, outline);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    Glyph g;
    std::vector<float> cov;
    int w = 0, h = 0;
    float left = 0.0f, bottom = 0.0f;
    if (Rasterise(cp, pixelSize, cov, w, h, left, bottom)) {
        // Dilation spreads coverage up to `outline` pixels; the extra pixel leaves an empty
        // border. The offsets below move left and down by the same pad, so the glyph itself does
        // not shift against the pen.
        const int pad = outline > 0 ? outline + 1 : 0;
        if (pad > 0) {
            const int pw = w + 2 * pad, ph = h + 2 * pad;
            std::vector<float> padded(static_cast<size_t>(pw) * ph, 0.0f);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    padded[static_cast<size_t>(y + pad) * pw + x + pad] = cov[static_cast<size_t>(y) * w + x];
            cov = Dilate(padded, pw, ph, static_cast<float>(outline));
            w = pw;
            h = ph;
            left -= pad;
            bottom -= pad;
        }
        render::IntRect r;
        if (!atlas.PackGlyph(w, h, r)) {
            // Full: every font starts over (callers see the generation change).
            atlas.ClearGlyphs();
            glyphs_.clear();
            glyphsGeneration_ = atlas.glyphGeneration();
            // Still no room after clearing, so an empty glyph is cached and the character draws
            // nothing, without being rasterised again in this generation.
            if (!atlas.PackGlyph(w, h, r)) return glyphs_.emplace(key, g).first->second;
        }
        render::Texture2D& tex = *atlas.texture();
        Color32* px = tex.data();
        const int aw = tex.width();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[static_cast<size_t>(r.y + y) * aw + r.x + x] =
                    Color32(255, 255, 255,
                            static_cast<uint8_t>(
                                std::lround(Mathf::Clamp01(cov[static_cast<size_t>(y) * w + x]) * 255.0f)));
        tex.MarkDirty(r);
        g.atlasRect = r;
        g.left = left;
        g.bottom = bottom;
    }
    // Blank glyphs such as the space are stored too, with an empty rectangle, so they skip
    // Rasterise next time.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine::ui
