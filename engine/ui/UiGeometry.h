// Writes one UI element's triangles into a 2D draw list: positions in the element's local
// rectangle space go through its screen matrix; the texture and clip rectangle pick the
// draw command.
#pragma once

#include <array>
#include <cstring>

#include "engine/render/Draw2D.h"

namespace engine::ui {

// Everything an element's triangles are made from, as words to compare: when an element's key
// is what it was last frame, the canvas copies last frame's triangles instead of writing them.
class GeometryKey {
public:
    void Clear() { count_ = 0; }
    void Add(uint64_t v) {
        if (count_ < words_.size()) words_[count_] = v;
        ++count_;
    }
    void Add(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
    void Add(int v) { Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
    void Add(bool v) { Add(static_cast<uint64_t>(v)); }
    void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    void Add(const Rect& r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
    // A key too long to hold never matches (the element is written every frame).
    bool usable() const { return count_ <= words_.size(); }
    bool operator==(const GeometryKey& o) const {
        return usable() && count_ == o.count_ &&
               std::memcmp(words_.data(), o.words_.data(), count_ * sizeof(uint64_t)) == 0;
    }

private:
    std::array<uint64_t, 40> words_{};
    size_t count_ = 0;
};

class UiGeometry {
public:
    UiGeometry(render::DrawList2D& list, float canvasScale) : list_(list), canvasScale_(canvasScale) {}

    // The element about to be written: its local -> screen matrix and clip rectangle.
    void Begin(const mat4& localToScreen, bool clip, const render::IntRect& clipRect);
    void SetTexture(const render::TexturePtr& texture);

    // Axis-aligned quad in local space.
    void Quad(const vec2& min, const vec2& max, const vec2& uvMin, const vec2& uvMax, Color32 color);
    // Four local corners in order bottom-left, bottom-right, top-right, top-left.
    void Quad(const vec2 p[4], const vec2 uv[4], Color32 color);
    void Triangle(const vec2 p[3], const vec2 uv[3], Color32 color);

    // Pixels per reference unit of the canvas (text picks its glyph size with it).
    float canvasScale() const { return canvasScale_; }
    render::DrawList2D& list() { return list_; }

private:
    void Apply();  // the pending texture and clip take effect
    void PushQuad(const vec2 (&p)[4], const vec2 (&uv)[4], Color32 color);
    vec2 ToScreen(const vec2& p) const { return {a_ * p.x + c_ * p.y + tx_, b_ * p.x + d_ * p.y + ty_}; }

    render::DrawList2D& list_;
    float canvasScale_;
    float a_ = 1, b_ = 0, c_ = 0, d_ = 1, tx_ = 0, ty_ = 0;
    render::TexturePtr texture_;
    bool clip_ = false;
    render::IntRect clipRect_;
    bool dirty_ = true;
};

}  // namespace engine::ui
