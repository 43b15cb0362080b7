// Draws a frame: every enabled camera in depth order into its target (or the screen), then
// the 2D overlays (the UI) in sort order. Owns the backend (null until the platform installs
// the GL one), keeps per-frame counters, and renders cameras into images for photos and
// screenshots.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"

namespace engine::render {

class Camera;
class Renderer;
class Light;

struct RenderStats {
    int drawCalls = 0;    // 3D and 2D
    int drawCalls2D = 0;
    int triangles = 0;
    int cameras = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;  // outside a camera's view (per camera)
    uint64_t texelsUploaded = 0;
    int textureUploads = 0;
    int meshUploads = 0;
};

using OverlayProvider = std::function<void(DrawList2D&, ivec2 screenSize)>;

class RenderService : public EngineService {
public:
    explicit RenderService(Engine& engine);
    ~RenderService() override;

    // nullptr installs the null backend.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    bool headless() const { return backend_->isNull(); }

    // Lower sort orders draw first (under higher ones). The list is empty on each call.
    int AddOverlayProvider(int sortOrder, OverlayProvider provider);
    void RemoveOverlayProvider(int id);

    // Runs in the engine's Render phase.
    void RenderFrame();
    // Counters of the last frame drawn.
    const RenderStats& stats() const { return last_; }

    // That camera's view in a width x height picture (top row first); enabled or not. Blank
    // (its background colour) without a GPU.
    Image RenderToImage(Camera& camera, int width, int height);
    // The whole last frame, 3D and overlays (blank at the screen size without a GPU).
    Image Screenshot();
    Image ReadPixels(const RenderTexture& target);

    void Register(Camera* c);
    void Unregister(Camera* c);
    void Register(Renderer* r);
    void Unregister(Renderer* r);
    void Register(Light* l);
    void Unregister(Light* l);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }

private:
    struct Overlay {
        int id;
        int order;
        OverlayProvider fn;
    };
    void RenderCamera(Camera& camera, const RenderTexture* target, bool forceClear);
    void AddBackendDeltas(const BackendStats& before);

    Engine& engine_;
    int hookId_ = 0;
    std::unique_ptr<RenderBackend> backend_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    DrawList2D overlayList_;
    std::vector<DrawItem> items_;
    struct DrawOrderKey {
        bool blended = false;
        int queue = 0;
        int shader = 0;
        float depth = 0.0f;
        const Material* material = nullptr;
        const Mesh* mesh = nullptr;
        uint32_t index = 0;
    };
    std::vector<DrawOrderKey> order_;
    RenderStats current_, last_;
    uint64_t frameStamp_ = 0;
    RenderTexturePtr photoTarget_;
};

}  // namespace engine::render
