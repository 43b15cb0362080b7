// Lays UTF-8 text out in a rectangle: lines broken at '\n' and, when wrapping, at spaces (a
// word longer than the line is broken between letters), kerning, nine-way alignment, lines
// that do not fit dropped when truncating, and best fit (the largest size in a range that fits).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

struct TextSettings {
    FontPtr font;
    float fontSize = 40.0f;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // horizontal overflow: wrap (true) or run on
    bool truncate = false;  // vertical overflow: drop lines that do not fit
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    vec2 extents{0.0f};  // the rectangle's size
};

struct TextLayout {
    struct Glyph {
        uint32_t codepoint;
        vec2 pen;  // on the baseline, relative to the rectangle's bottom-left
        int line;
    };
    struct Line {
        int firstGlyph = 0, glyphCount = 0;
        float width = 0.0f;
        float baseline = 0.0f;  // y relative to the rectangle's bottom
    };
    std::vector<Glyph> glyphs;  // visible glyphs only (no spaces or line breaks)
    std::vector<Line> lines;
    float fontSize = 0.0f;   // the size used (best fit may shrink it)
    vec2 size{0.0f};         // width of the widest line, height of the lines
    bool truncated = false;  // lines were dropped
};

// Inline pictures: "<sprite=N>" in a text stands for picture N of the text (a coin beside a
// price, say); it takes one em box on the line and reads as this code point in the layout.
constexpr uint32_t kInlineSpriteBase = 0x10F000;
constexpr uint32_t kInlineSpriteCount = 0x100;
inline bool IsInlineSprite(uint32_t codepoint) {
    return codepoint >= kInlineSpriteBase && codepoint < kInlineSpriteBase + kInlineSpriteCount;
}

class TextGenerator {
public:
    static TextLayout Generate(const std::string& utf8, const TextSettings& settings);
    // Width of the text on one line per '\n'-separated part, and the height of those lines.
    static vec2 PreferredSize(const std::string& utf8, const TextSettings& settings);
    // UTF-8 to code points; invalid bytes become U+FFFD.
    static std::vector<uint32_t> DecodeUtf8(const std::string& utf8);
    // As DecodeUtf8, with each "<sprite=N>" (N 0..255) read as one inline-sprite code point.
    static std::vector<uint32_t> DecodeText(const std::string& utf8);
};

}  // namespace engine::ui
