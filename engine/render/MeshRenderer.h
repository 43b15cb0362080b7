// Draws the mesh of the MeshFilter on the same object with the renderer's materials.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine::render {

class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void CollectDraws(const DrawContext& ctx, std::vector<DrawItem>& out) override;

private:
    MeshFilter* Filter() const;
    mutable Ref<MeshFilter> filter_;
    mutable uint64_t boundsVersion_ = 0;
    mutable MeshPtr boundsMesh_;  // held so a new mesh never reuses its address
    mutable Bounds localBounds_;
    // World bounds as of a transform change stamp (most renderers do not move in a frame).
    mutable Bounds worldBounds_;
    mutable uint64_t worldBoundsStamp_ = 0;
    mutable bool worldBoundsValid_ = false;
};

}  // namespace engine::render
