// The headless backend: every call does nothing, nothing is read back.
#pragma once

#include "engine/render/RenderBackend.h"

namespace engine::render {

class NullBackend : public RenderBackend {
public:
    bool isNull() const override { return true; }
    void BeginFrame(ivec2) override {}
    void BeginPass(const PassInfo&) override {}
    void Draw(const DrawItem&) override {}
    void EndPass() override {}
    void Draw2D(const DrawList2D&, ivec2) override {}
    void EndFrame() override {}
    bool ReadScreen(Image&) override { return false; }
    bool ReadTarget(const RenderTexture&, Image&) override { return false; }
};

}  // namespace engine::render
