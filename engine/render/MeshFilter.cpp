/*
 * Copies the shared mesh once, so later edits stay with this filter.
 */
#include "engine/render/MeshFilter.h"

namespace engine::render {

MeshPtr MeshFilter::mesh() {
    if (!own_) {
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        own_ = true;
    }
    return mesh_;
}

}  // namespace engine::render
