/*
 * Computes lookups, bounds and normals from the mesh arrays; RecalculateNormals also raises the
 * version so that caches refresh.
 */
#include "engine/render/Mesh.h"

namespace engine::render {

// With duplicate names the first shape wins; -1 means none.
int Mesh::BlendShapeIndex(const std::string& shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

Bounds Mesh::ComputeBounds() const {
    if (positions.empty()) return {};
    Bounds b(positions[0], vec3(0.0f));
    for (const vec3& p : positions) b.Encapsulate(p);
    return b;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), vec3(0.0f));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // Triangles pointing past the vertex list are skipped.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Winding convention: cross(b - a, c - a) points out of the front face.
        const vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product is left unnormalised: its length is twice the triangle's area, which
        // gives the weighting.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (vec3& n : normals) {
        const float len = glm::length(n);
        // Unused vertices and cancelled sums get +Y instead of a division by zero.
        n = len > 1e-12f ? n / len : vec3(0, 1, 0);
    }
    MarkChanged();
}

}  // namespace engine::render
