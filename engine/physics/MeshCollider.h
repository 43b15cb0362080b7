// A collider made from a mesh's triangles (or, when convex, from their hull). Rays that hit
// it report the triangle and the texture coordinate at the hit. The triangles are copied
// when the shape is built: give it a new mesh (SetSharedMesh) or bump the mesh's version
// to rebuild it, e.g. after baking a skinned mesh.
#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine::physics {

struct RaycastHit;

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    const render::MeshPtr& sharedMesh() const { return mesh_; }
    // Always rebuilds, also when given the mesh it already has; null leaves no shape.
    void SetSharedMesh(render::MeshPtr mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

    // Number of triangles the current shape holds (degenerate ones are left out).
    size_t shapeTriangleCount() const;

protected:
    ShapeBuild BuildShape(const vec3& lossyScale) override;
    bool ShapeOutdated() const override;

private:
    friend class PhysicsWorld;
    struct Geometry;
    // Fills the triangle index, texture coordinate and barycentric coordinate of a hit on
    // the shape's triangle `shapeTriangle` (as Bullet numbers them).
    void DescribeHit(int shapeTriangle, RaycastHit& hit) const;

    render::MeshPtr mesh_;
    bool convex_ = false;
    bool forceRebuild_ = true;
    uint64_t builtVersion_ = 0;
    const render::Mesh* builtFrom_ = nullptr;
    std::shared_ptr<Geometry> geometry_;  // what the current shape was built from
};

}  // namespace engine::physics
