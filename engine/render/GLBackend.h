// The OpenGL 3.3 core backend (through libepoxy). Needs a current context when made and
// while used. Meshes are uploaded when their version changes, textures only in their dirty
// rectangles; each frame is drawn into an offscreen framebuffer that Present copies to the
// window, so the last frame can always be read back. The 2D pass blends straight
// (non-premultiplied) alpha.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine::render {

class GLBackend : public RenderBackend {
public:
    GLBackend();
    ~GLBackend() override;
    GLBackend(const GLBackend&) = delete;
    GLBackend& operator=(const GLBackend&) = delete;

    // Compiles every shader; false (with the reason) when the context cannot run them.
    bool Init(std::string& error);
    // The context is going away first: skip deleting GL objects later.
    void AbandonContext() { abandoned_ = true; }

    void BeginFrame(ivec2 screenSize) override;
    void BeginPass(const PassInfo& pass) override;
    void Draw(const DrawItem& item) override;
    void EndPass() override;
    void Draw2D(const DrawList2D& list, ivec2 screenSize) override;
    void EndFrame() override;
    void Present(ivec2 drawableSize) override;
    bool ReadScreen(Image& out) override;
    bool ReadTarget(const RenderTexture& target, Image& out) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool abandoned_ = false;
};

}  // namespace engine::render
