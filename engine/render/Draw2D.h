// Screen-space 2D geometry (the UI): textured, coloured triangles in pixels with the
// origin at the bottom-left of the screen, batched by texture and clip rectangle.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::render {

struct Vertex2D {
    vec2 position;  // pixels, origin bottom-left
    vec2 uv;
    Color32 color;
};

struct DrawCmd2D {
    TexturePtr texture;  // empty: plain white
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clip = false;
    IntRect clipRect;  // pixels, origin bottom-left
};

struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCmd2D> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // Starts a new command when the texture or clip changes.
    void SetState(const TexturePtr& texture, bool clip = false, IntRect clipRect = {}) {
        if (!commands.empty()) {
            const DrawCmd2D& c = commands.back();
            if (c.texture == texture && c.clip == clip &&
                (!clip || (c.clipRect.x == clipRect.x && c.clipRect.y == clipRect.y &&
                           c.clipRect.width == clipRect.width && c.clipRect.height == clipRect.height)))
                return;
        }
        DrawCmd2D cmd;
        cmd.texture = texture;
        cmd.firstIndex = static_cast<uint32_t>(indices.size());
        cmd.clip = clip;
        cmd.clipRect = clipRect;
        commands.push_back(cmd);
    }
    // Four corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const vec2 p[4], const vec2 uv[4], Color32 color) {
        if (commands.empty()) SetState(nullptr);
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back({p[i], uv[i], color});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        commands.back().indexCount += 6;
    }
    void AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
        if (commands.empty()) SetState(nullptr);
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
        for (uint32_t i : {0u, 1u, 2u}) indices.push_back(base + i);
        commands.back().indexCount += 3;
    }
};

}  // namespace engine::render
