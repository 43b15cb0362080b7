/*
 * Keeps pixels in one row-major array and records which part of it has changed. Writes through the
 * methods here grow a dirty rectangle and raise a version number; code that writes through data()
 * or pixels() has to call MarkDirty or MarkAllDirty itself. ClearDirty resets the rectangle and
 * the full-upload flag but not the version.
 */
#include "engine/render/Texture.h"

namespace engine::render {

IntRect IntRect::Union(const IntRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + width, o.x + o.width), y1 = std::max(y + height, o.y + o.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

Texture2D::Texture2D(int width, int height, Color32 fill) { Resize(width, height, fill); }

void Texture2D::Resize(int width, int height, Color32 fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Old pixels are not kept. The cast comes first so that the product is computed as size_t, not
    // int.
    pixels_.assign(static_cast<size_t>(width_) * height_, fill);
    MarkAllDirty();
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (pixels_.empty()) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
    MarkDirty({x, y, 1, 1});
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (pixels_.empty()) return Color::white();
    if (wrap == WrapMode::Repeat) {
        u -= std::floor(u);
        v -= std::floor(v);
    }
    // Texel centres lie at half steps, hence the -0.5: with width 4, u = 0.5 gives fx = 1.5, an
    // even blend of columns 1 and 2. At u = 0 fx is -0.5, and GetPixel clamps column -1 to 0.
    const float fx = Mathf::Clamp01(u) * width_ - 0.5f, fy = Mathf::Clamp01(v) * height_ - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const Color c00 = GetPixel(x0, y0).ToColor(), c10 = GetPixel(x0 + 1, y0).ToColor();
    const Color c01 = GetPixel(x0, y0 + 1).ToColor(), c11 = GetPixel(x0 + 1, y0 + 1).ToColor();
    return Color::Lerp(Color::Lerp(c00, c10, tx), Color::Lerp(c01, c11, tx), ty);
}

void Texture2D::Fill(Color32 c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
    MarkAllDirty();
}

void Texture2D::MarkDirty(const IntRect& r) {
    const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    const int x1 = std::min(width_, r.x + r.width), y1 = std::min(height_, r.y + r.height);
    // A rectangle wholly outside the image changes neither the dirty area nor the version.
    if (x1 <= x0 || y1 <= y0) return;
    dirty_ = dirty_.Union({x0, y0, x1 - x0, y1 - y0});
    ++version_;
}

void Texture2D::MarkAllDirty() {
    fullDirty_ = true;
    dirty_ = {0, 0, width_, height_};
    ++version_;
}

void Texture2D::ClearDirty() {
    dirty_ = {};
    fullDirty_ = false;
}

}  // namespace engine::render
