#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine::render {

MeshFilter* MeshRenderer::Filter() const {
    MeshFilter* f = filter_.get();
    if (!f || f->destroyPending()) {
        f = GetComponent<MeshFilter>();
        filter_ = f;
    }
    return f;
}

Bounds MeshRenderer::bounds() const {
    MeshFilter* f = Filter();
    const MeshPtr mesh = f ? f->sharedMesh() : nullptr;
    if (!mesh) return Bounds(transform().position(), vec3(0.0f));
    if (mesh != boundsMesh_ || mesh->version != boundsVersion_) {
        localBounds_ = mesh->ComputeBounds();
        boundsMesh_ = mesh;
        boundsVersion_ = mesh->version;
    }
    return TransformBounds(localBounds_, transform().localToWorldMatrix());
}

void MeshRenderer::CollectDraws(const DrawContext&, std::vector<DrawItem>& out) {
    MeshFilter* f = Filter();
    if (!f) return;
    AddMeshDraws(f->sharedMesh(), transform().localToWorldMatrix(), GeometryMode::Mesh, out);
}

}  // namespace engine::render
