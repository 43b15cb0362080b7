/*
 * Draws the sibling MeshFilter's mesh and caches its bounds in two stages: local bounds follow the
 * mesh and its version, world bounds follow the transform's change stamp.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine::render {

MeshFilter* MeshRenderer::Filter() const {
    MeshFilter* f = filter_.get();
    // A filter awaiting destruction still resolves, so it is looked up again to find a
    // replacement.
    if (!f || f->destroyPending()) {
        f = GetComponent<MeshFilter>();
        filter_ = f;
    }
    return f;
}

Bounds MeshRenderer::bounds() const {
    MeshFilter* f = Filter();
    const Mesh* mesh = f ? f->sharedMesh().get() : nullptr;
    // Without a mesh the bounds shrink to a point at the object.
    if (!mesh) return Bounds(transform().position(), vec3(0.0f));
    if (mesh != boundsMesh_.get() || mesh->version != boundsVersion_) {
        localBounds_ = mesh->ComputeBounds();
        boundsMesh_ = f->sharedMesh();
        boundsVersion_ = mesh->version;
        // New local bounds outdate the world bounds even if the transform has not moved.
        worldBoundsValid_ = false;
    }
    const uint64_t stamp = transform().changeStamp();
    if (!worldBoundsValid_ || stamp != worldBoundsStamp_) {
        worldBounds_ = TransformBounds(localBounds_, transform().localToWorldMatrix());
        worldBoundsStamp_ = stamp;
        worldBoundsValid_ = true;
    }
    return worldBounds_;
}

void MeshRenderer::CollectDraws(const DrawContext&, std::vector<DrawItem>& out) {
    MeshFilter* f = Filter();
    if (!f) return;
    AddMeshDraws(f->sharedMesh(), transform().localToWorldMatrix(), GeometryMode::Mesh, out);
}

}  // namespace engine::render
