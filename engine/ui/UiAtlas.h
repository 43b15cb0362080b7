// One texture for the UI's procedural sprites and its font glyphs, so a screen of panels,
// icons and labels draws from a single texture and batches into a few draw calls.
// Sprites are packed in shelves from the top and stay for the life of the process; glyphs
// fill shelves from the bottom and are all dropped together when the two meet (every font
// then rasterises again what it next draws).
#pragma once

#include <cstdint>
#include <mutex>

#include "engine/render/Texture.h"

namespace engine::ui {

class UiAtlas {
public:
    static constexpr int kSize = 2048;
    static constexpr int kMaxSprite = 512;  // larger pictures keep a texture of their own

    static UiAtlas& Shared();

    const render::TexturePtr& texture() const { return texture_; }

    // Copies a picture in (with its edge pixels repeated around it, so filtering at the
    // border samples the picture itself) and returns where it went; false when too big or
    // when the sprite space is used up.
    bool AddSprite(const render::Texture2D& picture, render::IntRect& out);
    // Space for a glyph bitmap (cleared to transparent white); false when the glyph space is
    // full (call ClearGlyphs and try again) or it can never fit.
    bool PackGlyph(int w, int h, render::IntRect& out);
    void ClearGlyphs();
    // Changes whenever glyph rectangles stop being valid.
    uint64_t glyphGeneration() const { return glyphGeneration_; }

private:
    UiAtlas();

    std::mutex mutex_;
    render::TexturePtr texture_;
    // Sprite shelves grow down from the top edge, glyph shelves up from the bottom.
    int spriteX_ = 0, spriteTop_ = kSize, spriteShelfH_ = 0;
    int glyphX_ = 0, glyphY_ = 0, glyphShelfH_ = 0;
    uint64_t glyphGeneration_ = 1;
};

}  // namespace engine::ui
