/*
 * Copies a mesh's usable triangles into a Geometry, builds a Bullet shape from the copy, and later
 * turns a hit on that shape back into mesh triangle, barycentric and texture coordinates.
 * BuildShape makes a new Geometry when the mesh, its version or the convex flag changed, and
 * reuses the old one when just the scale did. The shape points into the Geometry, so the two are
 * handed out together and must live equally long. DescribeHit reads the same Geometry, which keeps
 * its triangle numbers in step with the current shape.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/RaycastHit.h"

namespace engine::physics {

// The triangles a shape was built from, in the mesh's own space.
struct MeshCollider::Geometry {
    std::vector<vec3> positions;
    std::vector<vec2> uvs;                 // one per position, or empty
    std::vector<int> indices;              // valid triangles only
    std::vector<int> meshTriangle;         // shape triangle -> triangle of the mesh
    std::vector<float> vertexData;         // positions as Bullet reads them
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
    bool convex = false;
};

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetSharedMesh(render::MeshPtr mesh) {
    mesh_ = std::move(mesh);
    // Needed when the pointer and version are both unchanged, as ShapeOutdated would then see no
    // difference.
    forceRebuild_ = true;
    MarkShapeDirty();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    MarkShapeDirty();
}

size_t MeshCollider::shapeTriangleCount() const { return geometry_ ? geometry_->meshTriangle.size() : 0; }

bool MeshCollider::ShapeOutdated() const {
    return forceRebuild_ || mesh_.get() != builtFrom_ || (mesh_ && mesh_->version != builtVersion_);
}

Collider::ShapeBuild MeshCollider::BuildShape(const vec3& lossyScale) {
    ShapeBuild build;
    // A zero scale would make the shape singular; keep it tiny instead.
    vec3 scale = lossyScale;
    // The negated test also catches NaN, which becomes 1e-4. The sign is kept: -0.00001 becomes
    // -1e-4, so a mirrored mesh stays mirrored.
    for (int k = 0; k < 3; ++k)
        if (!(std::fabs(scale[k]) >= 1e-4f)) scale[k] = scale[k] < 0.0f ? -1e-4f : 1e-4f;

    // A new scale alone reuses the copied triangles and their tree.
    const bool sameSource = !forceRebuild_ && geometry_ && mesh_.get() == builtFrom_ &&
                            (!mesh_ || mesh_->version == builtVersion_) && geometry_->convex == convex_;
    // A changed source gets a fresh Geometry instead of an edit in place, because the shape being
    // replaced still points into the old one.
    std::shared_ptr<Geometry> g = sameSource ? geometry_ : std::make_shared<Geometry>();
    if (!sameSource) {
        forceRebuild_ = false;
        builtFrom_ = mesh_.get();
        builtVersion_ = mesh_ ? mesh_->version : 0;
        g->convex = convex_;
        if (mesh_) {
            const render::Mesh& m = *mesh_;
            g->positions = m.positions;
            // A bad vertex moves to the origin rather than being dropped, since removing it would
            // shift the indices of those after it.
            for (vec3& p : g->positions)
                if (!IsFinite(p)) p = vec3(0.0f);
            if (m.uvs.size() == m.positions.size()) g->uvs = m.uvs;
            const size_t n = m.positions.size();
            // An incomplete last triangle is ignored: with 8 indices, t takes 0 and 3, and t = 6
            // fails because 6 + 2 is not below 8.
            for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
                if (a >= n || b >= n || c >= n) continue;
                const vec3 cr = glm::cross(g->positions[b] - g->positions[a], g->positions[c] - g->positions[a]);
                if (!(glm::dot(cr, cr) > 1e-24f)) continue;  // no area: nothing to hit
                g->indices.insert(g->indices.end(), {int(a), int(b), int(c)});
                // Skipped triangles shift the shape's numbering. If mesh triangle 1 has no area,
                // shape triangle 1 is mesh triangle 2, and this table maps it back.
                g->meshTriangle.push_back(int(t / 3));
            }
        }
        if (!convex_ && !g->indices.empty()) {
            g->vertexData.reserve(g->positions.size() * 3);
            for (const vec3& p : g->positions) g->vertexData.insert(g->vertexData.end(), {p.x, p.y, p.z});
            // Bullet keeps pointers into indices and vertexData, so neither vector may grow or be
            // reassigned after this.
            g->array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(g->meshTriangle.size()), g->indices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(g->positions.size()), g->vertexData.data(), static_cast<int>(3 * sizeof(float)));
            g->bvh = std::make_unique<btBvhTriangleMeshShape>(g->array.get(), true);
        }
        // Hull hits have no source triangle; clearing both lists makes the triangle count 0 and
        // DescribeHit return with index -1.
        if (convex_) {
            g->indices.clear();
            g->meshTriangle.clear();
        }
    }

    if (convex_) {
        // The hull of every vertex, as the mesh's own bounds would suggest.
        auto hull = std::make_unique<btConvexHullShape>();
        // The scale is baked into the points, so the hull is rebuilt for a new scale. Passing
        // false puts off the bounds to the single recalculation below.
        for (const vec3& p : g->positions) hull->addPoint(ToBt(p * scale), false);
        if (hull->getNumPoints() > 0) {
            hull->recalcLocalAabb();
            hull->setMargin(0.005f);
            build.shape = std::move(hull);
        }
    } else if (g->bvh) {
        // Rays meet the scaled shape in the mesh's own space, so a mirroring scale keeps
        // the front where the mesh has it.
        build.shape = std::make_unique<btScaledBvhTriangleMeshShape>(g->bvh.get(), ToBt(scale));
    }
    geometry_ = g;
    // The scaled shape refers to the tree in g by raw pointer; whoever holds the shape must hold
    // this as well.
    build.keepAlive = g;
    return build;
}

void MeshCollider::DescribeHit(int shapeTriangle, RaycastHit& hit) const {
    hit.triangleIndex = -1;
    hit.textureCoord = vec2(0.0f);
    hit.barycentricCoordinate = vec3(0.0f);
    const Geometry* g = geometry_.get();
    if (!g || shapeTriangle < 0 || shapeTriangle >= static_cast<int>(g->meshTriangle.size())) return;
    const int ia = g->indices[shapeTriangle * 3], ib = g->indices[shapeTriangle * 3 + 1],
              ic = g->indices[shapeTriangle * 3 + 2];
    // The triangle as the shape had it in the world.
    const vec3 s = shapeScale();
    const auto world = [&](int i) { return shapePosition() + shapeRotation() * (g->positions[i] * s); };
    const vec3 a = world(ia), b = world(ib), c = world(ic);
    const vec3 v0 = b - a, v1 = c - a, v2 = hit.point - a;
    const float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
    const float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1);
    const float denom = d00 * d11 - d01 * d01;
    vec3 bary(1.0f, 0.0f, 0.0f);
    // A triangle squashed flat by the scale has a denominator near zero; the hit then counts as
    // lying on the first corner.
    if (std::fabs(denom) > 1e-30f && std::isfinite(denom)) {
        const float v = (d11 * d20 - d01 * d21) / denom;
        const float w = (d00 * d21 - d01 * d20) / denom;
        // Rounding can put the point slightly outside. With v = 0.6 and w = 0.5 the weights (-0.1,
        // 0.6, 0.5) clamp to (0, 0.6, 0.5), and dividing by 1.1 makes them sum to 1 again.
        bary = glm::clamp(vec3(1.0f - v - w, v, w), vec3(0.0f), vec3(1.0f));
        const float sum = bary.x + bary.y + bary.z;
        bary = sum > 0.0f ? bary / sum : vec3(1.0f, 0.0f, 0.0f);
    }
    hit.triangleIndex = g->meshTriangle[shapeTriangle];
    hit.barycentricCoordinate = bary;
    if (!g->uvs.empty()) hit.textureCoord = bary.x * g->uvs[ia] + bary.y * g->uvs[ib] + bary.z * g->uvs[ic];
}

}  // namespace engine::physics
