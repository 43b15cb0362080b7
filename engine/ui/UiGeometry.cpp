/*
 * Transforms an element's corners to screen space and appends them to a shared draw list. Begin
 * and SetTexture only record state; Apply passes it to the list when the next shape is written, so
 * an element that draws nothing leaves no state change behind.
 */
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

void UiGeometry::Begin(const mat4& m, bool clip, const render::IntRect& clipRect) {
    // Keeps the 2D part of the matrix: the images of the x and y axes and the translation.
    a_ = m[0][0];
    b_ = m[0][1];
    c_ = m[1][0];
    d_ = m[1][1];
    tx_ = m[3][0];
    ty_ = m[3][1];
    clip_ = clip;
    clipRect_ = clipRect;
    // Cleared so that an element without a texture does not inherit the previous element's.
    texture_ = nullptr;
    dirty_ = true;
}

void UiGeometry::SetTexture(const render::TexturePtr& texture) {
    if (texture == texture_) return;
    texture_ = texture;
    dirty_ = true;
}

void UiGeometry::Apply() {
    // An empty list gets its state even when nothing is pending, since PushQuad adds to the last
    // command.
    if (!dirty_ && !list_.commands.empty()) return;
    list_.SetState(texture_, clip_, clipRect_);
    dirty_ = false;
}

void UiGeometry::PushQuad(const vec2 (&p)[4], const vec2 (&uv)[4], Color32 color) {
    // Written in place (the draw list's own AddQuad is slower per quad, and UI lists are long).
    const size_t v = list_.vertices.size(), i = list_.indices.size();
    list_.vertices.resize(v + 4);
    list_.indices.resize(i + 6);
    // Taken after the resize, which may move the storage.
    render::Vertex2D* out = list_.vertices.data() + v;
    for (int k = 0; k < 4; ++k) {
        out[k].position = p[k];
        out[k].uv = uv[k];
        out[k].color = color;
    }
    // Indices count from the start of the whole list: with 8 vertices present, the quad is 8, 9,
    // 10 and 8, 10, 11.
    const uint32_t base = static_cast<uint32_t>(v);
    uint32_t* idx = list_.indices.data() + i;
    idx[0] = base;
    idx[1] = base + 1;
    idx[2] = base + 2;
    idx[3] = base;
    idx[4] = base + 2;
    idx[5] = base + 3;
    list_.commands.back().indexCount += 6;
}

void UiGeometry::Quad(const vec2& min, const vec2& max, const vec2& uvMin, const vec2& uvMax, Color32 color) {
    Apply();
    // All four corners are transformed, as a rotated element's quad is no longer axis-aligned on
    // screen.
    const vec2 p[4] = {ToScreen(min), ToScreen({max.x, min.y}), ToScreen(max), ToScreen({min.x, max.y})};
    const vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    PushQuad(p, uv, color);
}

void UiGeometry::Quad(const vec2 p[4], const vec2 uv[4], Color32 color) {
    Apply();
    const vec2 s[4] = {ToScreen(p[0]), ToScreen(p[1]), ToScreen(p[2]), ToScreen(p[3])};
    const vec2 t[4] = {uv[0], uv[1], uv[2], uv[3]};
    PushQuad(s, t, color);
}

void UiGeometry::Triangle(const vec2 p[3], const vec2 uv[3], Color32 color) {
    Apply();
    list_.AddTriangle({ToScreen(p[0]), uv[0], color}, {ToScreen(p[1]), uv[1], color},
                      {ToScreen(p[2]), uv[2], color});
}

}  // namespace engine::ui
