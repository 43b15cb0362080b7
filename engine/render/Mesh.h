// Mesh data shared by rendering, physics (mesh colliders) and painting. Pure CPU data:
// the GL backend uploads it when `version` changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine::render {

struct BlendShape {
    std::string name;
    std::vector<vec3> deltaPositions;  // one per vertex
    std::vector<vec3> deltaNormals;    // one per vertex, or empty
};

struct Mesh {
    std::string name;
    std::vector<vec3> positions;
    std::vector<vec3> normals;  // one per vertex, or empty (then computed on demand)
    std::vector<vec2> uvs;      // one per vertex, or empty
    std::vector<Color> colors;  // one per vertex, or empty
    std::vector<uint32_t> indices;  // triangle list
    // Skinning: up to four bones per vertex (indices into the renderer's bone list).
    std::vector<glm::ivec4> boneIndices;
    std::vector<vec4> boneWeights;
    std::vector<mat4> bindPoses;  // inverse bind matrices, one per bone
    std::vector<BlendShape> blendShapes;
    uint64_t version = 1;  // bump after editing so caches (GPU buffers, colliders) refresh

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    int BlendShapeIndex(const std::string& shapeName) const;
    Bounds ComputeBounds() const;
    // Smooth per-vertex normals from the triangles (area weighted).
    void RecalculateNormals();
    void MarkChanged() { ++version; }
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine::render
