/*
 * Packs sprites and glyphs into one square texture from opposite ends, each on shelves filled left
 * to right. A full shelf is closed and the next starts beyond its tallest cell. Both packers check
 * against the other's frontier under the same mutex, so the two areas cannot overlap. Sprites are
 * copied in here, while PackGlyph only reserves a rectangle for its caller to fill.
 */
#include "engine/ui/UiAtlas.h"

#include <algorithm>

namespace engine::ui {

namespace {
constexpr int kGlyphPad = 1;   // empty pixels between glyphs
constexpr int kSpriteEdge = 1;  // repeated edge pixels around a sprite
constexpr int kSpriteGap = 1;   // then empty pixels to the next one
}  // namespace

UiAtlas& UiAtlas::Shared() {
    static UiAtlas atlas;
    return atlas;
}

UiAtlas::UiAtlas() : texture_(std::make_shared<render::Texture2D>(kSize, kSize, Color32(255, 255, 255, 0))) {
    texture_->name = "UI/Atlas";
}

bool UiAtlas::AddSprite(const render::Texture2D& picture, render::IntRect& out) {
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0 || w > kMaxSprite || h > kMaxSprite) return false;
    std::lock_guard lock(mutex_);
    const int cellW = w + 2 * kSpriteEdge + kSpriteGap, cellH = h + 2 * kSpriteEdge + kSpriteGap;
    if (spriteX_ + cellW > kSize) {
        spriteTop_ -= spriteShelfH_;
        spriteX_ = 0;
        spriteShelfH_ = 0;
    }
    const int shelfH = std::max(spriteShelfH_, cellH);
    // Sprites may take at most half of the atlas; the rest is for glyphs.
    if (spriteTop_ - shelfH < kSize / 2 || spriteTop_ - shelfH < glyphY_ + glyphShelfH_) return false;
    // Stored only once the space check has passed, so a refused picture does not make the shelf
    // taller.
    spriteShelfH_ = shelfH;
    // A first sprite of 100 x 50 lands at x 1, y 2048 - 1 - 1 - 50 = 1996; its repeated edge
    // covers rows 1995 to 2046, and row 2047 stays empty.
    const int x0 = spriteX_ + kSpriteEdge, y0 = spriteTop_ - kSpriteGap - kSpriteEdge - h;
    spriteX_ += cellW;
    Color32* px = texture_->data();
    for (int y = -kSpriteEdge; y < h + kSpriteEdge; ++y)
        for (int x = -kSpriteEdge; x < w + kSpriteEdge; ++x)
            px[static_cast<size_t>(y0 + y) * kSize + x0 + x] = picture.GetPixel(x, y);  // clamped at the edges
    texture_->MarkDirty({x0 - kSpriteEdge, y0 - kSpriteEdge, w + 2 * kSpriteEdge, h + 2 * kSpriteEdge});
    out = {x0, y0, w, h};
    return true;
}

bool UiAtlas::PackGlyph(int w, int h, render::IntRect& out) {
    if (w <= 0 || h <= 0 || w + kGlyphPad > kSize) return false;
    std::lock_guard lock(mutex_);
    if (glyphX_ + w + kGlyphPad > kSize) {
        glyphY_ += glyphShelfH_;
        glyphX_ = 0;
        glyphShelfH_ = 0;
    }
    // The bottom of the sprite shelf still being filled, not just of the closed ones.
    const int spriteFloor = spriteTop_ - spriteShelfH_;
    if (glyphY_ + h + kGlyphPad > spriteFloor) return false;
    out = {glyphX_, glyphY_, w, h};
    glyphX_ += w + kGlyphPad;
    glyphShelfH_ = std::max(glyphShelfH_, h + kGlyphPad);
    return true;
}

void UiAtlas::ClearGlyphs() {
    std::lock_guard lock(mutex_);
    const int used = std::min(kSize, glyphY_ + glyphShelfH_);
    Color32* px = texture_->data();
    // Only rows that glyph shelves reached are wiped, which leaves the sprites intact and gives
    // later glyphs blank space again.
    std::fill(px, px + static_cast<size_t>(used) * kSize, Color32(255, 255, 255, 0));
    if (used > 0) texture_->MarkDirty({0, 0, kSize, used});
    glyphX_ = glyphY_ = glyphShelfH_ = 0;
    // Rectangles handed out earlier may now be reused, so holders compare this number to know when
    // to pack again.
    ++glyphGeneration_;
}

}  // namespace engine::ui
