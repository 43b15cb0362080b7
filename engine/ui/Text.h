// UI text: UTF-8, a font by path (the game's rounded font by default), size, colour, nine-way
// alignment, wrapping or overflow, optional best fit, and an outline drawn under the letters.
// "<sprite=N>" in the text draws inlineSprites[N] in its own colours, one em box wide.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextGenerator.h"

namespace engine::ui {

class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // The font; the default font until one is set.
    const FontPtr& font();
    void SetFont(FontPtr font) { font_ = std::move(font); }
    void SetFontPath(const std::string& path) { font_ = Font::Load(path); }

    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = std::clamp(size, 0, 1000); }
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    Color outlineColor{0.2f, 0.12f, 0.25f, 1.0f};
    float outlineWidth = 0.0f;             // reference units; 0 = no outline
    std::vector<SpritePtr> inlineSprites;  // pictures for "<sprite=N>"; a missing one leaves its space

    // The layout for the current rectangle (recomputed when text, settings or size change).
    const TextLayout& layout();
    float preferredWidth();
    float preferredHeight();  // with wrapping at the current width
    vec2 PreferredSize() const override;

    void Populate(UiGeometry& geometry, const Rect& rect, const Color& color) override;
    bool AddGeometryKey(GeometryKey& key, const Rect& rect, float canvasScale) override;

private:
    TextSettings Settings(const vec2& extents);
    void PopulateInlineSprites(UiGeometry& g, const TextLayout& l, const vec2& origin, float alpha);
    const TextLayout& LayoutFor(const vec2& extents);

    std::string text_;
    FontPtr font_;
    int fontSize_ = 40;

    // Layout cache.
    std::string cachedText_;
    TextSettings cachedSettings_;
    bool layoutValid_ = false;
    TextLayout layout_;
    uint64_t layoutVersion_ = 0;

    // Quad cache, per layout, glyph pixel size and atlas generation.
    struct Quad {
        vec2 min, max, uvMin, uvMax;
    };
    std::vector<Quad> fills_, outlines_;
    uint64_t quadsLayoutVersion_ = 0, quadsGeneration_ = 0;
    int quadsPixelSize_ = 0, quadsOutline_ = 0;
};

}  // namespace engine::ui
