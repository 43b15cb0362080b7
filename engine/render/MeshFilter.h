// Holds the mesh a MeshRenderer on the same object draws (and mesh colliders read).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine::render {

class MeshFilter : public Component {
public:
    const MeshPtr& sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr mesh) {
        mesh_ = std::move(mesh);
        own_ = false;
    }
    // This object's own mesh: a copy of the shared one made on first use.
    MeshPtr mesh();
    void SetMesh(MeshPtr mesh) {
        mesh_ = std::move(mesh);
        own_ = true;
    }

private:
    MeshPtr mesh_;
    bool own_ = false;
};

}  // namespace engine::render
