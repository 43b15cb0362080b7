/*
 * Lays out a string and draws it as textured quads from a font atlas, with an optional outline and
 * inline sprites. Two caches sit behind this: LayoutFor keeps the last layout and raises
 * layoutVersion_ when it makes a new one, and Populate keeps quads that are rebuilt when that
 * version, the atlas generation, the pixel size or the outline changes. AddGeometryKey uses the
 * same version and generation to describe what would be drawn.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

namespace {
// Decides whether a cached layout is still good. A setting that affects layout but is not compared
// here would leave old text on screen when it changes.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing &&
           a.alignment == b.alignment && a.wrap == b.wrap && a.truncate == b.truncate &&
           a.bestFit == b.bestFit && a.minSize == b.minSize && a.maxSize == b.maxSize &&
           a.extents == b.extents;
}
}  // namespace

const FontPtr& Text::font() {
    // The default font is fetched on first use and then kept in font_.
    if (!font_) font_ = Font::Default();
    return font_;
}

TextSettings Text::Settings(const vec2& extents) {
    TextSettings s;
    s.font = font();
    s.fontSize = static_cast<float>(fontSize_);
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    s.extents = glm::max(extents, vec2(0.0f));
    return s;
}

const TextLayout& Text::LayoutFor(const vec2& extents) {
    const TextSettings s = Settings(extents);
    // Text and settings are compared on each call, so a changed setting needs no explicit
    // invalidation. The returned reference points at the single cached layout, which a later call
    // with another size replaces.
    if (!layoutValid_ || cachedText_ != text_ || !SameSettings(s, cachedSettings_)) {
        layout_ = TextGenerator::Generate(text_, s);
        cachedText_ = text_;
        cachedSettings_ = s;
        layoutValid_ = true;
        ++layoutVersion_;
    }
    return layout_;
}

const TextLayout& Text::layout() {
    RectTransform* rt = rectTransform();
    return LayoutFor(rt ? rt->size() : vec2(0.0f));
}

float Text::preferredWidth() {
    return TextGenerator::PreferredSize(text_, Settings(vec2(0.0f))).x;
}

float Text::preferredHeight() {
    RectTransform* rt = rectTransform();
    // Height is measured for the current width. It goes straight to the generator, so the cached
    // layout and its version are untouched.
    TextSettings s = Settings(vec2(rt ? rt->size().x : 0.0f, 0.0f));
    // The height passed in is 0, so truncation and best fit would measure against no room at all.
    s.truncate = false;
    s.bestFit = false;
    return TextGenerator::Generate(text_, s).size.y;
}

vec2 Text::PreferredSize() const {
    // Measuring may store the default font through font(), which a const method could not do.
    auto* self = const_cast<Text*>(this);
    return {self->preferredWidth(), self->preferredHeight()};
}

void Text::Populate(UiGeometry& g, const Rect& rect, const Color& color) {
    if (text_.empty()) return;
    const TextLayout& l = LayoutFor({rect.width, rect.height});
    if (l.glyphs.empty() || !(l.fontSize > 0.0f)) return;
    // LayoutFor has gone through font(), so font_ is already filled in if it was unset.
    Font& f = *font_;
    // Glyphs are rasterised at their size on screen: 20 units at a canvas scale of 1.5 ask for 30
    // pixels. The minimum of 1 also protects the division below.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(l.fontSize * g.canvasScale())));
    // An outline that would round to 0 pixels is raised to 1, so a thin one stays visible; 0 means
    // there is no outline pass.
    const int outline =
        outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(outlineWidth * g.canvasScale()))) : 0;
    if (quadsLayoutVersion_ != layoutVersion_ || quadsGeneration_ != f.atlasGeneration() ||
        quadsPixelSize_ != pixelSize || quadsOutline_ != outline) {
        // Brings glyph pixel measures back to layout units: 20 units drawn at 30 pixels give about
        // 0.667 units per pixel.
        const float unitsPerPixel = l.fontSize / pixelSize;
        // Fetching a glyph can change the atlas and make rectangles collected earlier wrong. Quads
        // are therefore held in pending and accepted only if the generation stayed the same
        // throughout; otherwise the glyphs are collected once more.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const uint64_t generation = f.atlasGeneration();
            fills_.clear();
            outlines_.clear();
            struct Pending {
                render::IntRect r;
                vec2 min, max;
                bool outline;
            };
            std::vector<Pending> pending;
            for (const TextLayout::Glyph& gl : l.glyphs)
                for (int pass = 0; !IsInlineSprite(gl.codepoint) && pass < (outline ? 2 : 1); ++pass) {
                    const Font::Glyph& fg = f.GetGlyph(gl.codepoint, pixelSize, pass == 1 ? outline : 0);
                    // Glyphs without pixels, such as a space, need no quad; their advance is
                    // already in the pen positions.
                    if (fg.atlasRect.empty()) continue;
                    const vec2 min = gl.pen + vec2(fg.left, fg.bottom) * unitsPerPixel;
                    const vec2 max = min + vec2(fg.atlasRect.width, fg.atlasRect.height) * unitsPerPixel;
                    pending.push_back({fg.atlasRect, min, max, pass == 1});
                }
            if (f.atlasGeneration() != generation) continue;  // the atlas moved under us: once more
            // The atlas size is read after the last glyph has been fetched, since the texture
            // coordinates are fractions of it: pixel 128 in an atlas 512 wide becomes 0.25.
            const float aw = static_cast<float>(f.atlas()->width()),
                        ah = static_cast<float>(f.atlas()->height());
            for (const Pending& p : pending) {
                const Quad q{p.min, p.max, vec2(p.r.x / aw, p.r.y / ah),
                             vec2((p.r.x + p.r.width) / aw, (p.r.y + p.r.height) / ah)};
                (p.outline ? outlines_ : fills_).push_back(q);
            }
            break;
        }
        quadsLayoutVersion_ = layoutVersion_;
        quadsGeneration_ = f.atlasGeneration();
        quadsPixelSize_ = pixelSize;
        quadsOutline_ = outline;
    }
    g.SetTexture(f.atlas());
    // Cached quads hold no rectangle origin and no colour. Both are applied while emitting, so
    // moving or recolouring the text does not rebuild them.
    const vec2 origin(rect.x, rect.y);
    // Outlines go in before the fills, so that the fills are drawn over them.
    if (!outlines_.empty()) {
        Color oc = outlineColor;
        // The outline fades with the text: alpha 0.5 on both gives 0.25.
        oc.a *= color.a;
        const Color32 c = ToColor32(oc);
        for (const Quad& q : outlines_) g.Quad(origin + q.min, origin + q.max, q.uvMin, q.uvMax, c);
    }
    const Color32 c = ToColor32(color);
    for (const Quad& q : fills_) g.Quad(origin + q.min, origin + q.max, q.uvMin, q.uvMax, c);
    // Comes last because it switches the geometry's texture away from the atlas.
    PopulateInlineSprites(g, l, origin, color.a);
}

bool Text::AddGeometryKey(GeometryKey& key, const Rect& rect, float) {
    if (text_.empty()) return true;  // nothing is drawn
    // The key has no entry for the sprites, so text with inline sprites declines to give one.
    if (!inlineSprites.empty()) return false;
    LayoutFor({rect.width, rect.height});  // a new layout takes a new version
    const Font& f = *font_;
    key.Add(layoutVersion_);
    key.Add(f.atlasGeneration());
    // The atlas size is part of the key because texture coordinates are divided by it.
    key.Add(f.atlas() ? f.atlas()->width() : 0), key.Add(f.atlas() ? f.atlas()->height() : 0);
    key.Add(outlineWidth), key.Add(outlineColor);
    return true;
}

void Text::PopulateInlineSprites(UiGeometry& g, const TextLayout& l, const vec2& origin, float alpha) {
    if (inlineSprites.empty()) return;
    Font& f = *font_;
    const float ascent = f.Ascent(l.fontSize), descent = f.Descent(l.fontSize);
    // The sprite gets a square as tall as the line's ascent plus descent, less a margin of 4% on
    // each side: 15 + 5 gives a box of 20, an inset of 0.8 and a side of 18.4.
    const float box = ascent + descent, inset = box * 0.04f;
    // Sprites keep their own colours and take only the text's alpha.
    Color tint = Color::white();
    tint.a = alpha;
    const Color32 c = ToColor32(tint);
    for (const TextLayout::Glyph& gl : l.glyphs) {
        if (!IsInlineSprite(gl.codepoint)) continue;
        // The code point's distance from the base is the index into inlineSprites. An index past
        // the end, or an entry without a texture, draws nothing and leaves its space in the line
        // empty.
        const size_t index = gl.codepoint - kInlineSpriteBase;
        if (index >= inlineSprites.size() || !inlineSprites[index] || !inlineSprites[index]->texture)
            continue;
        const Sprite& sprite = *inlineSprites[index];
        // The pen sits on the baseline, so the square starts one descent below it.
        const vec2 min = origin + gl.pen + vec2(inset, -descent + inset);
        const vec2 max = min + vec2(box - 2.0f * inset);
        g.SetTexture(sprite.texture);
        g.Quad(min, max, sprite.UvAt(vec2(0.0f)), sprite.UvAt(sprite.size()), c);
    }
}

}  // namespace engine::ui
