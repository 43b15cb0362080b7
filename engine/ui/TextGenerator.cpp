/*
 * Turns a UTF-8 string into positioned glyphs inside a rectangle whose y axis points up from its
 * bottom edge. The text is decoded to code points, with sprite tags folded into single ones;
 * BreakLines cuts these into ranges, and LayoutAt drops lines that do not fit, aligns the rest and
 * places the glyphs. Best fit repeats the breaking and placing at several sizes and keeps the
 * largest that FitsWrapped accepts. Measuring and placing both go through AdvanceOf and KernOf, so
 * spacing changes belong there, or line widths and pen positions will disagree.
 */
#include "engine/ui/TextGenerator.h"

#include <cmath>

namespace engine::ui {

namespace {

// The range is half-open and leaves out the '\n' that ended the line, so an empty line has begin
// == end.
struct RawLine {
    size_t begin, end;  // code point range, trailing spaces included
    float width;        // without trailing spaces
};

// Characters after which a wrapped line may break; a no-break space (U+00A0) is not among them and
// counts as part of its word.
bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// An inline sprite fills the em box: as wide as the line's ascent and descent are tall.
float AdvanceOf(Font& font, uint32_t c, float size) {
    return IsInlineSprite(c) ? font.Ascent(size) + font.Descent(size) : font.Advance(c, size);
}
float KernOf(Font& font, uint32_t left, uint32_t right, float size) {
    return IsInlineSprite(left) || IsInlineSprite(right) ? 0.0f : font.Kerning(left, right, size);
}

// Breaks the text into lines at a size; maxWidth <= 0 or !wrap: only at '\n'.
std::vector<RawLine> BreakLines(const std::vector<uint32_t>& cps, Font& font, float size, bool wrap,
                                float maxWidth) {
    std::vector<RawLine> lines;
    size_t lineStart = 0;
    float x = 0.0f;               // pen at the end of what is on the line
    float widthNoSpace = 0.0f;    // line width without trailing spaces
    size_t lastBreak = SIZE_MAX;  // index of the space the line may break at
    float widthAtBreak = 0.0f;
    uint32_t prev = 0;
    const bool wrapping = wrap && maxWidth > 0.0f;
    // Runs one step past the end so that the last line is stored like the others: empty text gives
    // one empty line, "a\n" gives two.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == '\n') {
            lines.push_back({lineStart, i, widthNoSpace});
            lineStart = i + 1;
            x = widthNoSpace = 0.0f;
            lastBreak = SIZE_MAX;
            prev = 0;
            continue;
        }
        const uint32_t c = cps[i];
        const float kern = prev ? KernOf(font, prev, c, size) : 0.0f;
        const float advance = AdvanceOf(font, c, size);
        if (IsSpace(c)) {
            // Spaces are not tested against maxWidth, so they hang past the edge. The width kept
            // for a break is the one before the run of spaces.
            if (lastBreak == SIZE_MAX || !IsSpace(cps[i - 1])) widthAtBreak = widthNoSpace;
            lastBreak = i;
            x += kern + advance;
            prev = c;
            continue;
        }
        const float newWidth = x + kern + advance;
        // With maxWidth 10 and characters 1 wide, "aaaa bbbbbb" overflows at the sixth b (4 + 1 +
        // 6 = 11): the range 0 to 5 is stored with width 4, and the new line starts with five b's.
        // Requiring i > lineStart leaves at least one character on a line, however narrow the
        // rectangle; the slack absorbs float rounding.
        if (wrapping && newWidth > maxWidth + 1e-3f && i > lineStart) {
            // widthAtBreak is 0 when only spaces precede the word; breaking there would store a
            // blank line, so the word is cut between letters instead.
            if (lastBreak != SIZE_MAX && lastBreak >= lineStart && widthAtBreak > 0.0f) {
                // Break after the spaces that end the last full word.
                size_t wordStart = lastBreak + 1;
                lines.push_back({lineStart, wordStart, widthAtBreak});
                lineStart = wordStart;
            } else {
                lines.push_back({lineStart, i, widthNoSpace});
                lineStart = i;
            }
            // Re-measure what moved to the new line.
            x = 0.0f;
            prev = 0;
            lastBreak = SIZE_MAX;
            // Measured afresh because the first character moved no longer has a left neighbour to
            // kern with.
            for (size_t j = lineStart; j < i; ++j) {
                x += (prev ? KernOf(font, prev, cps[j], size) : 0.0f) + AdvanceOf(font, cps[j], size);
                prev = cps[j];
            }
            widthNoSpace = x;
            const float k2 = prev ? KernOf(font, prev, c, size) : 0.0f;
            x += k2 + advance;
        } else {
            x = newWidth;
        }
        widthNoSpace = x;
        prev = c;
    }
    return lines;
}

TextLayout LayoutAt(const std::vector<uint32_t>& cps, const TextSettings& s, float size) {
    TextLayout out;
    out.fontSize = size;
    Font& font = *s.font;
    const float maxWidth = s.extents.x;
    const std::vector<RawLine> raw = BreakLines(cps, font, size, s.wrap, maxWidth);
    const float spacing = std::isfinite(s.lineSpacing) ? s.lineSpacing : 1.0f;
    const float lineHeight = font.LineHeight(size) * spacing;
    const float ascent = font.Ascent(size), descent = font.Descent(size);
    // Height of n lines: the first line's ascent, n-1 line steps, the last line's descent.
    auto heightOf = [&](size_t n) {
        // Line spacing stretches only the steps between lines: ascent 30, descent 10 and a step of
        // 50 give 40 for one line and 140 for three.
        return n == 0 ? 0.0f : ascent + descent + lineHeight * static_cast<float>(n - 1);
    };
    size_t count = raw.size();
    // Whole lines go from the end, possibly all of them. The flag also tells Fits that this size
    // is too big, since the remaining height alone would pass.
    if (s.truncate) {
        while (count > 0 && heightOf(count) > s.extents.y + 1e-3f) --count;
        out.truncated = count < raw.size();
    }
    float widest = 0.0f;
    for (size_t i = 0; i < count; ++i) widest = std::max(widest, raw[i].width);
    out.size = {widest, heightOf(count)};
    const float ax = AnchorX(s.alignment), ay = AnchorY(s.alignment);
    // In a rectangle 100 high, a 40 high block has its top at 100 for upper, 70 for middle and 40
    // for lower. A block taller than the rectangle spills down, both ways or up respectively.
    const float top = s.extents.y - (s.extents.y - out.size.y) * (1.0f - ay);
    for (size_t li = 0; li < count; ++li) {
        const RawLine& r = raw[li];
        TextLayout::Line line;
        line.width = r.width;
        line.baseline = top - ascent - lineHeight * static_cast<float>(li);
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        // Uses the width without trailing spaces, so these do not shift centred or right-aligned
        // lines.
        float x = (s.extents.x - r.width) * ax;
        uint32_t prev = 0;
        for (size_t i = r.begin; i < r.end; ++i) {
            const uint32_t c = cps[i];
            if (prev) x += KernOf(font, prev, c, size);
            // Spaces move the pen but leave no glyph, so glyph indices do not match code point
            // indices.
            if (!IsSpace(c)) out.glyphs.push_back({c, {x, line.baseline}, static_cast<int>(li)});
            x += AdvanceOf(font, c, size);
            prev = c;
        }
        line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
        out.lines.push_back(line);
    }
    return out;
}

bool Fits(const TextLayout& l, const TextSettings& s) {
    if (l.truncated) return false;
    if (l.size.y > s.extents.y + 1e-3f) return false;
    // With wrapping, width is judged in FitsWrapped by the longest word, as the lines themselves
    // have already been cut to the width.
    return s.wrap ? true : l.size.x <= s.extents.x + 1e-3f;
}

// A wrapped layout also fails to fit when a single word is wider than the line.
bool FitsWrapped(const std::vector<uint32_t>& cps, const TextLayout& l, const TextSettings& s) {
    if (!Fits(l, s)) return false;
    if (!s.wrap) return true;
    // Words broken between letters mean the size is too big.
    float longestWord = 0.0f, word = 0.0f;
    uint32_t prev = 0;
    for (uint32_t c : cps) {
        if (IsSpace(c) || c == '\n') {
            word = 0.0f;
            prev = 0;
            continue;
        }
        word += (prev ? KernOf(*s.font, prev, c, l.fontSize) : 0.0f) + AdvanceOf(*s.font, c, l.fontSize);
        prev = c;
        longestWord = std::max(longestWord, word);
    }
    return longestWord <= s.extents.x + 1e-3f;
}

}  // namespace

std::vector<uint32_t> TextGenerator::DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A stray continuation byte or a sequence cut off by the end costs one U+FFFD, and
        // decoding resumes at the very next byte. E2 82 41 thus gives U+FFFD, U+FFFD, 'A'.
        if (len == 0 || i + len > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The lead byte's payload bits come first, then six from each continuation byte: E2 82 AC
        // goes 0x2, 0x82, 0x20AC.
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Dropping '\r' makes "\r\n" a single line break.
        if (cp != '\r') out.push_back(cp);
        i += len;
    }
    return out;
}

std::vector<uint32_t> TextGenerator::DecodeText(const std::string& utf8) {
    std::vector<uint32_t> cps = DecodeUtf8(utf8);
    static constexpr char kOpen[] = "<sprite=";
    constexpr size_t kOpenLength = sizeof kOpen - 1;
    std::vector<uint32_t> out;
    out.reserve(cps.size());
    for (size_t i = 0; i < cps.size(); ++i) {
        // Strictly less, so at least one code point follows the opening.
        bool opens = i + kOpenLength < cps.size();
        for (size_t k = 0; opens && k < kOpenLength; ++k) opens = cps[i + k] == static_cast<uint32_t>(kOpen[k]);
        if (opens) {
            size_t j = i + kOpenLength;
            uint32_t index = 0;
            int digits = 0;
            // Three digits at most keep index below 1000, so it cannot overflow; 256 to 999 are
            // refused by the count check below.
            while (j < cps.size() && cps[j] >= '0' && cps[j] <= '9' && digits < 3) {
                index = index * 10 + (cps[j] - '0');
                ++j;
                ++digits;
            }
            // "<sprite=12>" becomes kInlineSpriteBase + 12. A tag that fails here, such as
            // "<sprite=>" or "<sprite=300>", stays in the text as ordinary characters.
            if (digits > 0 && j < cps.size() && cps[j] == '>' && index < kInlineSpriteCount) {
                out.push_back(kInlineSpriteBase + index);
                // j is at the '>', which the loop's own ++i then steps over.
                i = j;
                continue;
            }
        }
        out.push_back(cps[i]);
    }
    return out;
}

TextLayout TextGenerator::Generate(const std::string& utf8, const TextSettings& settings) {
    TextSettings s = settings;
    if (!s.font) s.font = Font::Default();
    const std::vector<uint32_t> cps = DecodeText(utf8);
    const float size = std::isfinite(s.fontSize) ? std::max(0.0f, s.fontSize) : 0.0f;
    if (!s.bestFit) return LayoutAt(cps, s, size);
    // Best fit ignores fontSize. Sizes start at 1, and a minSize above maxSize collapses the range
    // to the smaller value.
    int lo = std::max(1, std::min(s.minSize, s.maxSize)), hi = std::max(lo, s.maxSize);
    TextLayout best = LayoutAt(cps, s, static_cast<float>(lo));
    // Nothing smaller may be tried, so the minimum size is used even though it does not fit.
    if (!FitsWrapped(cps, best, s)) return best;
    while (lo < hi) {
        // Throughout the search, lo is a size that fits and best is its layout. Rounding up is
        // needed to finish: for 10 and 11 it tries 11, while rounding down would try 10 again
        // without end.
        const int mid = (lo + hi + 1) / 2;
        TextLayout l = LayoutAt(cps, s, static_cast<float>(mid));
        if (FitsWrapped(cps, l, s)) {
            lo = mid;
            best = std::move(l);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

vec2 TextGenerator::PreferredSize(const std::string& utf8, const TextSettings& settings) {
    TextSettings s = settings;
    if (!s.font) s.font = Font::Default();
    s.wrap = false;
    s.truncate = false;
    s.bestFit = false;
    // The zero extents shift only glyph positions; with wrapping and truncation off, the size
    // returned does not depend on them.
    s.extents = vec2(0.0f);
    return LayoutAt(DecodeText(utf8), s, std::isfinite(s.fontSize) ? std::max(0.0f, s.fontSize) : 0.0f).size;
}

}  // namespace engine::ui
