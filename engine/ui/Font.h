// A typeface for UI text: TrueType (stb_truetype) loaded by path, or the small built-in
// block font used when a font file is missing (an error names the file; text stays visible).
// Glyphs are rasterised on demand, per pixel size and outline width, into the UI atlas
// (shared by every font and the procedural sprites): white, with coverage in alpha.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::ui {

class Font;
using FontPtr = std::shared_ptr<Font>;

class Font {
public:
    struct Glyph {
        render::IntRect atlasRect;  // empty for blank glyphs (space)
        float left = 0.0f;          // pixels from the pen to the bitmap's left edge
        float bottom = 0.0f;        // pixels from the baseline up to the bitmap's bottom edge
    };

    // Cached per path; a relative path is looked up under the assets root. A file that cannot be
    // read logs an error naming it and gives the built-in font.
    static FontPtr Load(const std::string& path);
    // The game's UI font (Comfortaa Bold unless changed).
    static FontPtr Default();
    static std::string DefaultPath();
    static void SetDefaultPath(const std::string& path);
    static FontPtr Builtin();
    static void ClearCache();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    bool isBuiltin() const { return builtin_; }

    // Metrics for a font size (the em size), in the same units as `size`.
    float Ascent(float size) const { return ascent_ * size; }
    float Descent(float size) const { return descent_ * size; }  // below the baseline, positive
    float LineHeight(float size) const { return lineHeight_ * size; }
    float Advance(uint32_t codepoint, float size);
    float Kerning(uint32_t left, uint32_t right, float size);
    bool HasGlyph(uint32_t codepoint);

    // Rasterises on first use. The reference is valid until the next GetGlyph call.
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize, int outlinePixels = 0);
    const render::TexturePtr& atlas() const;
    // Changes whenever atlas rectangles move (the atlas's glyphs were cleared).
    uint64_t atlasGeneration() const;

private:
    Font() = default;
    static FontPtr CreateBuiltin();
    static FontPtr CreateTrueType(const std::string& path, std::vector<unsigned char> data);

    struct Metrics {
        int glyphIndex = 0;
        float advance = 0.0f;  // per unit of font size
    };
    const Metrics& MetricsFor(uint32_t codepoint);
    uint32_t BuiltinChar(uint32_t codepoint) const;
    // Coverage bitmap (rows bottom first) of a glyph at a pixel size; false when blank.
    bool Rasterise(uint32_t codepoint, int pixelSize, std::vector<float>& coverage, int& w, int& h,
                   float& left, float& bottom);

    std::string path_;
    bool builtin_ = false;
    std::vector<unsigned char> data_;
    struct TrueType;
    std::unique_ptr<TrueType> tt_;
    float ascent_ = 0.8f, descent_ = 0.2f, lineHeight_ = 1.2f;
    float emScale_ = 1.0f;  // font units -> em
    std::unordered_map<uint32_t, Metrics> metrics_;
    std::unordered_map<uint64_t, float> kerning_;  // per unit of font size
    std::unordered_map<uint64_t, Glyph> glyphs_;
    uint64_t glyphsGeneration_ = 0;  // the atlas generation glyphs_ belongs to
};

}  // namespace engine::ui
