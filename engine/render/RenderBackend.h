// What the render service hands a backend: camera passes of sorted draw items, then the 2D
// overlay lists. The null backend ignores them (headless); the GL backend draws them.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {

enum class CameraClearFlags;

// How a draw item's vertices are read. Billboard: positions are sprite centres, normal.xy the
// corner's offset in camera space (particles). Ribbon: positions lie on a line, the normal is
// the line's tangent scaled by the width, uv.y picks the side (line renderers).
enum class GeometryMode { Mesh, Billboard, Ribbon };

struct DrawItem {
    // Both point into the renderer that collected the item; they are only valid during the
    // pass (renderers keep their meshes, so a pass costs no reference counting per item).
    const Mesh* mesh = nullptr;
    const MeshPtr* meshHandle = nullptr;  // for backends that cache GPU copies per mesh
    mat4 model{1.0f};
    const Material* material = nullptr;
    const MaterialPropertyBlock* block = nullptr;
    GeometryMode geometry = GeometryMode::Mesh;
    int queue = 2000;
    float depth = 0.0f;  // distance along the camera's forward, for sorting
};

struct PassInfo {
    const RenderTexture* target = nullptr;  // nullptr: the screen
    ivec2 targetSize{1, 1};
    IntRect viewport;  // pixels, origin bottom-left
    CameraClearFlags clear{};
    Color background;
    mat4 view{1.0f};
    mat4 projection{1.0f};
    vec3 cameraPosition{0.0f};
    vec3 cameraForward{0.0f, 0.0f, 1.0f};
    bool orthographic = false;
    vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color lightColor = Color::black();         // colour x intensity; black: no light
    Color ambient;
    bool fog = false;
    Color fogColor;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
};

// Work the backend actually did (totals since it was made).
struct BackendStats {
    uint64_t texelsUploaded = 0;
    uint64_t textureUploads = 0;
    uint64_t meshUploads = 0;
    uint64_t drawCalls = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool isNull() const { return false; }

    // Starts a frame: the screen image becomes `screenSize` and is cleared to black.
    virtual void BeginFrame(ivec2 screenSize) = 0;
    virtual void BeginPass(const PassInfo& pass) = 0;
    virtual void Draw(const DrawItem& item) = 0;
    virtual void EndPass() = 0;
    // Screen-space triangles over everything drawn so far.
    virtual void Draw2D(const DrawList2D& list, ivec2 screenSize) = 0;
    virtual void EndFrame() = 0;
    // Copies the finished frame to the window's own framebuffer (before the swap).
    virtual void Present(ivec2 /*drawableSize*/) {}

    // The last finished frame / what a target holds, top row first; false without a GPU.
    virtual bool ReadScreen(Image& out) = 0;
    virtual bool ReadTarget(const RenderTexture& target, Image& out) = 0;

    const BackendStats& stats() const { return stats_; }

protected:
    BackendStats stats_;
};

}  // namespace engine::render
