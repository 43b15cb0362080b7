// A CPU-side RGBA8 texture. Painting edits `pixels` and marks dirty rectangles; the GL
// backend uploads only those rectangles (or the whole image after a resize).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine::render {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    // Smallest rectangle that holds both (an empty side is ignored).
    IntRect Union(const IntRect& o) const;
};

class Texture2D {
public:
    Texture2D() = default;
    Texture2D(int width, int height, Color32 fill = Color32(255, 255, 255, 255));

    std::string name;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;

    int width() const { return width_; }
    int height() const { return height_; }
    void Resize(int width, int height, Color32 fill = Color32(255, 255, 255, 255));

    Color32* data() { return pixels_.data(); }
    const Color32* data() const { return pixels_.data(); }
    std::vector<Color32>& pixels() { return pixels_; }
    const std::vector<Color32>& pixels() const { return pixels_; }

    Color32 GetPixel(int x, int y) const;  // clamped to the edges
    void SetPixel(int x, int y, Color32 c);  // ignored outside; marks dirty
    // Bilinear sample at uv (0..1), wrap mode applied.
    Color GetPixelBilinear(float u, float v) const;
    void Fill(Color32 c);

    // Dirty tracking for uploads.
    void MarkDirty(const IntRect& r);
    void MarkAllDirty();
    const IntRect& dirtyRect() const { return dirty_; }
    bool needsFullUpload() const { return fullDirty_; }
    void ClearDirty();
    uint64_t version() const { return version_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<Color32> pixels_;
    IntRect dirty_;
    bool fullDirty_ = true;
    uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine::render
