// Writes one UI element's triangles into a 2D draw list: positions in the element's local
// rectangle space go through its screen matrix; the texture and clip rectangle pick the
// draw command.
#pragma once

#include "engine/render/Draw2D.h"

namespace engine::ui {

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
