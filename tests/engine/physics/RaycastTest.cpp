/*
 * Checks what rays, swept spheres and overlap spheres report about colliders placed in a small
 * scene. A test builds its objects with the Make helpers, then asks the static Physics queries and
 * compares distance, normal, triangle and texture coordinate with values worked out by hand. Many
 * queries follow a change with no frame in between, so they also require that a query picks up
 * pending changes by itself. Forward starts its rays at z = -5, which makes the distance to a
 * plane at z equal to z + 5.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestUtil.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::physics;
using tw::test::MakeBox;
using tw::test::MakeSphere;

namespace {

// One triangle in the z = 0 plane facing -z (towards a camera at negative z), with UVs
// that make the texture coordinate equal to (x, y) on it.
render::MeshPtr TriangleMesh() {
    // The index order decides the facing: (p1 - p0) x (p2 - p0) = (0, 1, 0) x (1, 0, 0) = (0, 0,
    // -1). Swapping two indices would turn the triangle away from the rays of Forward.
    auto m = std::make_shared<render::Mesh>();
    m->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m->uvs = {{0, 0}, {0, 1}, {1, 0}};
    m->indices = {0, 1, 2};
    return m;
}

// A unit quad (two triangles) in the z = 0 plane facing -z; triangle 1 is the upper-right one.
render::MeshPtr QuadMesh() {
    // The two triangles share the diagonal from (0, 1) to (1, 0). Points with x + y < 1 lie in
    // triangle 0 and those with x + y > 1 in triangle 1, which is how the tests predict the index.
    auto m = std::make_shared<render::Mesh>();
    m->positions = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    m->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->indices = {0, 1, 3, 1, 2, 3};
    return m;
}

MeshCollider* MakeMeshObject(const std::string& name, render::MeshPtr mesh, const vec3& position = vec3(0.0f)) {
    auto* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    auto* mc = go->AddComponent<MeshCollider>();
    mc->SetSharedMesh(std::move(mesh));
    return mc;
}

// The direction has unit length, so hit distances are in world units.
Ray Forward(float x, float y) { return Ray(vec3(x, y, -5.0f), vec3(0, 0, 1)); }

}  // namespace

// The framework constructs the fixture anew for each test, so each gets its own engine. Some tests
// switch Physics settings and do not put them back; the tests that follow count on starting from
// the defaults.
class RaycastTest : public ::testing::Test {
protected:
    tw::test::TestEngine engine;
};

TEST_F(RaycastTest, MeshHitReportsTriangleAndInterpolatedUv) {
    MakeMeshObject("quad", QuadMesh());
    struct Case {
        float x, y;
        int triangle;
    };
    // The sums x + y are 0.5, 1.5, 0.95 and 1.15, so the expected triangles are 0, 1, 0 and 1. The
    // third case lies close to the diagonal, where a wrong split would show first.
    for (const Case& c : {Case{0.2f, 0.3f, 0}, Case{0.7f, 0.8f, 1}, Case{0.9f, 0.05f, 0}, Case{0.25f, 0.9f, 1}}) {
        auto hit = Physics::Raycast(Forward(c.x, c.y));
        ASSERT_TRUE(hit) << c.x << "," << c.y;
        EXPECT_EQ(hit->triangleIndex, c.triangle) << c.x << "," << c.y;
        // The mesh sits unmoved at the origin, so its texture coordinate is simply the x and y of
        // the ray.
        EXPECT_NEAR(hit->textureCoord.x, c.x, 1e-4f);
        EXPECT_NEAR(hit->textureCoord.y, c.y, 1e-4f);
        EXPECT_NEAR(hit->distance, 5.0f, 1e-4f);
        EXPECT_NEAR(hit->point.z, 0.0f, 1e-4f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
        // The three weights blend the corner UVs; if they did not add up to 1, the result would be
        // scaled as well as interpolated.
        const vec3 b = hit->barycentricCoordinate;
        EXPECT_NEAR(b.x + b.y + b.z, 1.0f, 1e-5f);
    }
}

TEST_F(RaycastTest, MeshUvFollowsTheTransformIncludingScaleAndRotation) {
    auto* mc = MakeMeshObject("tri", TriangleMesh(), vec3(10, 0, 0));
    mc->transform().SetLocalScale(vec3(2.0f));
    mc->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0)));
    // Rotated +90 about y the face looks along -x; scaled x2 its corner (1, 0) sits at z = -2.
    auto hit = Physics::Raycast(Ray(vec3(5, 0.5f, -0.6f), vec3(1, 0, 0)));
    // A local point (x, y) ends up at (10, 2y, -2x). The ray at y = 0.5, z = -0.6 therefore meets
    // local (0.3, 0.25), which is also the expected UV.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->triangleIndex, 0);
    EXPECT_NEAR(hit->point.x, 10.0f, 1e-4f);
    EXPECT_NEAR(hit->textureCoord.x, 0.3f, 1e-4f);
    EXPECT_NEAR(hit->textureCoord.y, 0.25f, 1e-4f);
}

TEST_F(RaycastTest, MeshBackfacesAreMissedUnlessAsked) {
    MakeMeshObject("tri", TriangleMesh());
    // Starts on the +z side and looks back, so it meets the face from behind at a point well
    // inside the triangle.
    const Ray fromBehind(vec3(0.2f, 0.2f, 5.0f), vec3(0, 0, -1));
    EXPECT_FALSE(Physics::Raycast(fromBehind));
    // The setting applies to the very next query; the mesh and its collider are left untouched.
    Physics::SetQueriesHitBackfaces(true);
    auto hit = Physics::Raycast(fromBehind);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->triangleIndex, 0);
}

TEST_F(RaycastTest, NonMeshHitsHaveNoTriangle) {
    MakeBox("box", vec3(0, 0, 2));
    auto hit = Physics::Raycast(Forward(0.1f, 0.1f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "box");
    // -1 marks a hit that has no mesh triangle, since 0 is a valid index. The texture coordinate
    // is then exactly zero, not left over from something else.
    EXPECT_EQ(hit->triangleIndex, -1);
    EXPECT_EQ(hit->textureCoord, vec2(0.0f));
    // The front face is at z = 2 - 0.5 = 1.5, which is 6.5 from the start at z = -5.
    EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit->gameObject(), &hit->collider->gameObject());
}

TEST_F(RaycastTest, PrimitivesAreHitOnTheirSurface) {
    auto* capsule = GameObject::Create("capsule");
    capsule->transform().SetPosition(vec3(0, 0, 10));
    auto* cap = capsule->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.5f);
    // The height includes both caps: 3 in all leaves a cylinder of length 2, from x = -1 to 1,
    // with a cap of radius 0.5 at each end. The rays at x = 0.9 and x = 1.4 fall on either side of
    // that border.
    cap->SetHeight(3.0f);
    cap->SetDirection(0);  // along x
    cap->SetCenter(vec3(0, 0, 1));
    // Only y is stretched, yet the ray in the table travels along z. Hitting at 7 rather than 9
    // shows that the sphere stays round and takes its radius from the largest axis.
    MakeSphere("sphere", vec3(0, 5, 0), 1.0f)->transform().SetLocalScale(vec3(1, 3, 1));
    struct Case {
        Ray ray;
        std::string name;
        float distance;
    };
    const Case cases[] = {
        {Ray(vec3(0.9f, 0, 0), vec3(0, 0, 1)), "capsule", 10.5f},   // cylinder part, centre shifted by +1 z
        {Ray(vec3(1.4f, 0, 0), vec3(0, 0, 1)), "capsule", 10.7f},   // on the cap: sqrt(0.5^2 - 0.4^2) = 0.3
        {Ray(vec3(-10, 0, 11), vec3(1, 0, 0)), "capsule", 8.5f},    // cap along x: half length 1.5
        {Ray(vec3(0, 5, -10), vec3(0, 0, 1)), "sphere", 7.0f},      // radius x largest scale (3)
    };
    for (const Case& c : cases) {
        auto hit = Physics::Raycast(c.ray);
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->collider->name(), c.name);
        // The tolerance is wider than for meshes, which are checked to 1e-4 here.
        EXPECT_NEAR(hit->distance, c.distance, 2e-3f) << c.name;
    }
}

TEST_F(RaycastTest, LayerMaskSelectsWhatIsHit) {
    auto* nearBox = MakeBox("near", vec3(0, 0, 0));
    auto* farBox = MakeBox("far", vec3(0, 0, 5));
    // Both boxes leave layer 0, so the mask 1u << 0 has nothing to find. The layers are set after
    // the colliders exist, so the change has to reach them.
    nearBox->gameObject().SetLayer(8);
    farBox->gameObject().SetLayer(9);
    struct Case {
        // Bit n selects layer n. A box that is masked out does not block the ray either, which is
        // why 1u << 9 reaches the far box straight through the near one.
        unsigned mask;
        const char* expect;  // nullptr: no hit
    };
    const Case cases[] = {
        {Physics::kAllLayers, "near"},
        {1u << 8, "near"},
        {1u << 9, "far"},
        {~(1u << 8), "far"},
        {1u << 0, nullptr},
        {0u, nullptr},
    };
    for (const Case& c : cases) {
        // The maximum distance is passed only because the mask comes after it.
        auto hit = Physics::Raycast(Forward(0, 0), Physics::kDefaultMaxDistance, c.mask);
        if (!c.expect) {
            EXPECT_FALSE(hit) << std::hex << c.mask;
        } else {
            ASSERT_TRUE(hit) << std::hex << c.mask;
            EXPECT_EQ(hit->collider->name(), c.expect) << std::hex << c.mask;
        }
    }
}

TEST_F(RaycastTest, DefaultMaskSkipsTheIgnoreRaycastLayer) {
    // Layer 2 is left out of the default mask but is part of kAllLayers, so the same box is passed
    // over first and found by the last query.
    MakeBox("ignored", vec3(0, 0, 0))->gameObject().SetLayer(2);
    MakeBox("seen", vec3(0, 0, 5));
    auto hit = Physics::Raycast(Forward(0, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "seen");
    EXPECT_EQ(Physics::Raycast(Forward(0, 0), 500.0f, Physics::kAllLayers)->collider->name(), "ignored");
}

TEST_F(RaycastTest, DisabledOrInactiveCollidersAreNotHit) {
    auto* box = MakeBox("box", vec3(0, 0, 0));
    // Confirms that the ray meets the box to begin with, so that the misses below can only come
    // from switching it off.
    ASSERT_TRUE(Physics::Raycast(Forward(0, 0)));
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Forward(0, 0)));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Forward(0, 0)));
    // This switches the whole object rather than the component. The collider itself stays enabled,
    // so reactivating the object is enough to bring it back.
    box->gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Forward(0, 0)));
    box->gameObject().SetActive(true);
    EXPECT_TRUE(Physics::Raycast(Forward(0, 0)));
    // A collider added under an inactive parent is not there either.
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("child", &parent->transform());
    child->transform().SetPosition(vec3(20, 0, 0));
    // The collider is created while its parent is inactive, so it must stay out of the world now
    // and enter it when the parent is activated, without being touched itself.
    child->AddComponent<BoxCollider>();
    EXPECT_FALSE(Physics::Raycast(Ray(vec3(20, 0, -5), vec3(0, 0, 1))));
    parent->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(Ray(vec3(20, 0, -5), vec3(0, 0, 1))));
    // Destroying the parent takes the child along. The query waits one frame, and only by then is
    // the collider required to be gone.
    Destroy(parent);
    engine.Frames(1);
    EXPECT_FALSE(Physics::Raycast(Ray(vec3(20, 0, -5), vec3(0, 0, 1))));
}

TEST_F(RaycastTest, MaxDistanceLimitsTheRay) {
    MakeBox("box", vec3(0, 0, 10));  // front face at z = 9.5: 14.5 from the origin
    // 14.4 and 14.6 lie just either side of the face at 14.5, so the limit is measured to the
    // surface and not to the centre at 15.
    EXPECT_FALSE(Physics::Raycast(Forward(0, 0), 14.4f));
    EXPECT_TRUE(Physics::Raycast(Forward(0, 0), 14.6f));
    EXPECT_TRUE(Physics::Raycast(Forward(0, 0)));  // the default reaches 500
    // Its front face at z = 599.5 is beyond the default reach but within 700. At x = 100 the first
    // box is out of the way.
    MakeBox("far", vec3(100, 0, 600));
    EXPECT_FALSE(Physics::Raycast(Ray(vec3(100, 0, 0), vec3(0, 0, 1))));
    EXPECT_TRUE(Physics::Raycast(Ray(vec3(100, 0, 0), vec3(0, 0, 1)), 700.0f));
}

TEST_F(RaycastTest, RaycastAllGivesOneHitPerColliderNearestFirst) {
    // Created out of order on purpose: a list in creation order would read c, a, b and fail the
    // checks below.
    MakeBox("c", vec3(0, 0, 8));
    MakeBox("a", vec3(0, 0, 0));
    // The offset puts the ray at local (0.5, 0.5), exactly on the diagonal where both triangles
    // meet. The mesh must still give a single hit.
    MakeMeshObject("b", QuadMesh(), vec3(-0.5f, -0.5f, 4));
    auto hits = Physics::RaycastAll(Forward(0, 0));
    // The ray also passes through the front and the back of each box, but only the entry counts.
    // The distances are 4.5, 9 and 12.5.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name(), "a");
    EXPECT_EQ(hits[1].collider->name(), "b");
    EXPECT_EQ(hits[2].collider->name(), "c");
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_LT(hits[1].distance, hits[2].distance);
}

TEST_F(RaycastTest, TriggersAreHitUnlessIgnored) {
    auto* trigger = MakeBox("trigger", vec3(0, 0, 0));
    trigger->SetIsTrigger(true);
    MakeBox("solid", vec3(0, 0, 5));
    EXPECT_EQ(Physics::Raycast(Forward(0, 0))->collider->name(), "trigger");
    // The argument overrules the global setting for this one call, so the ray goes on through the
    // trigger to the solid box.
    EXPECT_EQ(Physics::Raycast(Forward(0, 0), 500.0f, Physics::kAllLayers, QueryTriggerInteraction::Ignore)
                  ->collider->name(),
              "solid");
    // Changes only what a call without the argument does; the explicit Collide below still finds
    // the trigger.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics::Raycast(Forward(0, 0))->collider->name(), "solid");
    EXPECT_EQ(Physics::Raycast(Forward(0, 0), 500.0f, Physics::kAllLayers, QueryTriggerInteraction::Collide)
                  ->collider->name(),
              "trigger");
}

TEST_F(RaycastTest, BadRaysAndEmptyWorldsMiss) {
    EXPECT_FALSE(Physics::Raycast(Forward(0, 0)));  // no world yet
    MakeBox("box", vec3(0, 0, 0));
    // NaN makes every ordered comparison false, so a test such as distance <= 0 would let it
    // through. It is therefore tried in the origin, the direction and the distance.
    const float nan = std::nanf("");
    EXPECT_FALSE(Physics::Raycast(Ray(vec3(0, 0, -5), vec3(0, 0, 0))));
    EXPECT_FALSE(Physics::Raycast(Ray(vec3(nan, 0, -5), vec3(0, 0, 1))));
    EXPECT_FALSE(Physics::Raycast(Ray(vec3(0, 0, -5), vec3(0, nan, 1))));
    EXPECT_FALSE(Physics::Raycast(Forward(0, 0), 0.0f));
    EXPECT_FALSE(Physics::Raycast(Forward(0, 0), -3.0f));
    EXPECT_FALSE(Physics::Raycast(Forward(0, 0), nan));
    EXPECT_FALSE(Physics::Raycast(Ray(vec3(0, 0, -5), vec3(0, 0, -1))));  // pointing away
    // Infinity, unlike NaN, is a valid maximum and means no limit.
    EXPECT_TRUE(Physics::Raycast(Forward(0, 0), std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(Physics::RaycastAll(Ray(vec3(0, 0, -5), vec3(0, 0, 0))).empty());
}

TEST_F(RaycastTest, DegenerateMeshesGiveDefinedResults) {
    auto empty = std::make_shared<render::Mesh>();
    auto flat = std::make_shared<render::Mesh>();
    flat->positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}};  // collinear and repeated
    // The first triangle has three points on one line and the second uses the same position twice,
    // so both have zero area and no usable normal.
    flat->indices = {0, 1, 2, 0, 3, 1};
    auto broken = std::make_shared<render::Mesh>();
    broken->positions = {{0, 0, 0}, {0, 1, 0}};
    broken->indices = {0, 1, 7, 0, 1};  // an index out of range and a partial triangle
    auto noUv = TriangleMesh();
    noUv->uvs.clear();
    auto* e = MakeMeshObject("empty", empty);
    auto* f = MakeMeshObject("flat", flat);
    auto* b = MakeMeshObject("broken", broken);
    MakeMeshObject("nouv", noUv, vec3(5, 0, 0));
    // This collider is not given a mesh at all, which is a different case from a mesh without
    // vertices.
    auto* nothing = GameObject::Create("nothing")->AddComponent<MeshCollider>();
    // Lets the simulation run with these shapes present before they are queried.
    engine.Frames(2);
    EXPECT_EQ(e->shapeTriangleCount(), 0u);
    EXPECT_EQ(f->shapeTriangleCount(), 0u);
    EXPECT_EQ(b->shapeTriangleCount(), 0u);
    // Aimed at the line the flat mesh collapses to, once from the front and once from above within
    // its plane.
    EXPECT_FALSE(Physics::Raycast(Forward(0.5f, 0.0f)));
    EXPECT_FALSE(Physics::Raycast(Ray(vec3(0.5f, 5, 0), vec3(0, -1, 0))));
    // Local (0.2, 0.2) on the mesh without UVs: the triangle is still found and only the texture
    // coordinate falls back to zero.
    auto hit = Physics::Raycast(Forward(5.2f, 0.2f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->triangleIndex, 0);
    EXPECT_EQ(hit->textureCoord, vec2(0.0f));
    for (Collider* c : {static_cast<Collider*>(e), static_cast<Collider*>(nothing)}) {
        // Bounds grown from an empty set of points can easily end as infinity or NaN, which would
        // spread into whatever uses them.
        const Bounds bb = c->bounds();
        EXPECT_TRUE(std::isfinite(bb.center.x) && std::isfinite(bb.extents.x));
    }
    // Convex hulls of nothing are nothing too.
    e->SetConvex(true);
    nothing->SetConvex(true);
    engine.Frames(1);
    EXPECT_FALSE(Physics::Raycast(Forward(0, 0)));
}

TEST_F(RaycastTest, ZeroSizeCollidersDoNotBreakQueries) {
    // Size zero, radius zero and scale zero are three different ways to a shape without volume, so
    // each has its own object.
    auto* box = MakeBox("box", vec3(0, 0, 0), vec3(0.0f));
    auto* sphere = MakeSphere("sphere", vec3(3, 0, 0), 0.0f);
    auto* scaled = MakeBox("scaled", vec3(6, 0, 0));
    scaled->transform().SetLocalScale(vec3(0.0f));
    // A body on a shape without volume is the risky case for mass and inertia; one NaN there would
    // end up in its position.
    auto* rb = scaled->gameObject().AddComponent<Rigidbody>();
    engine.Frames(5);
    for (float x : {0.0f, 3.0f, 6.0f}) {
        // Whether such a shape is hit is left open. If it is, the numbers must be finite.
        auto hit = Physics::Raycast(Forward(x, 0));
        if (hit) {
            EXPECT_TRUE(std::isfinite(hit->distance));
            EXPECT_TRUE(std::isfinite(hit->normal.x) && std::isfinite(hit->point.x));
        }
    }
    EXPECT_TRUE(std::isfinite(rb->position().y));
    EXPECT_TRUE(std::isfinite(box->bounds().extents.x) && std::isfinite(sphere->bounds().extents.x));
}

TEST_F(RaycastTest, MeshColliderRebuildsFromANewMesh) {
    auto* mc = MakeMeshObject("part", TriangleMesh());
    ASSERT_TRUE(Physics::Raycast(Forward(0.2f, 0.2f)));
    // 0.8 + 0.8 is more than 1, so the point is outside the triangle but inside the quad that
    // replaces it.
    EXPECT_FALSE(Physics::Raycast(Forward(0.8f, 0.8f)));
    // A bake of the posed part: the same object now has the quad's shape, UVs shifted.
    auto baked = QuadMesh();
    // Maps the UVs from 0..1 to 0.5..1, so the point (0.8, 0.8) should read 0.8 * 0.5 + 0.5 = 0.9.
    for (auto& uv : baked->uvs) uv = uv * 0.5f + vec2(0.5f);
    mc->SetSharedMesh(baked);
    auto hit = Physics::Raycast(Forward(0.8f, 0.8f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->triangleIndex, 1);
    EXPECT_NEAR(hit->textureCoord.x, 0.9f, 1e-4f);
    EXPECT_NEAR(hit->textureCoord.y, 0.9f, 1e-4f);
    // Editing a mesh in place and bumping its version rebuilds too.
    baked->positions[2] = {3, 3, 0};
    // The collider still holds the same mesh pointer, so the version is what tells it about the
    // edit. Moving the corner from (1, 1) to (3, 3) stretches triangle 1 over (2.5, 2.5), which
    // the old shape did not cover.
    baked->MarkChanged();
    EXPECT_TRUE(Physics::Raycast(Forward(2.5f, 2.5f)));
    // Clearing leaves nothing to hit.
    mc->SetSharedMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast(Forward(0.2f, 0.2f)));
}

TEST_F(RaycastTest, ConvexMeshIsHitOnItsHull) {
    auto m = std::make_shared<render::Mesh>();
    m->positions = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    m->indices = {0, 3, 2, 0, 2, 1};  // only the front face as triangles: the hull is of every vertex
    auto* mc = MakeMeshObject("hull", m);
    // Set after the mesh, so the shape has to be rebuilt as a hull.
    mc->SetConvex(true);
    auto hit = Physics::Raycast(Ray(vec3(0, 0, 5), vec3(0, 0, -1)));  // from behind: the hull has no back
    ASSERT_TRUE(hit);
    // The hull's far side is at z = 1, 4 away from the start, where the mesh has no triangle. Hull
    // faces do not correspond to mesh triangles, hence the index -1.
    EXPECT_NEAR(hit->distance, 4.0f, 0.01f);
    EXPECT_EQ(hit->triangleIndex, -1);
}

TEST_F(RaycastTest, SphereCastAndOverlapSphere) {
    MakeBox("box", vec3(0, 0, 5));
    MakeSphere("ball", vec3(3, 0, 0), 0.5f)->gameObject().SetLayer(4);
    // A sphere of radius 0.5 passing 0.8 to the side of the box's edge still touches it.
    auto hit = Physics::SphereCast(Ray(vec3(0.9f, 0, 0), vec3(0, 0, 1)), 0.5f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "box");
    // The box's edge is at x = 0.5, 0.4 from the path of the centre. Contact comes sqrt(0.5^2 -
    // 0.4^2) = 0.3 before the face at z = 4.5, so the centre has travelled about 4.2.
    EXPECT_GT(hit->distance, 3.5f);
    EXPECT_LT(hit->distance, 4.5f);
    // At x = 1.1 the gap is 0.6, more than the radius. The next cast would touch at about 4.2 but
    // has to stop at 3.
    EXPECT_FALSE(Physics::SphereCast(Ray(vec3(1.1f, 0, 0), vec3(0, 0, 1)), 0.5f));
    EXPECT_FALSE(Physics::SphereCast(Ray(vec3(0.9f, 0, 0), vec3(0, 0, 1)), 0.5f, 3.0f));

    // The ball's surface begins at x = 2.5, 1.0 from the centre, so radius 1.1 reaches it and 0.5
    // does not. The box is more than 4 away.
    auto found = Physics::OverlapSphere(vec3(1.5f, 0, 0), 1.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name(), "ball");
    EXPECT_TRUE(Physics::OverlapSphere(vec3(1.5f, 0, 0), 1.1f, ~(1u << 4)).empty());
    EXPECT_EQ(Physics::OverlapSphere(vec3(1.5f, 0, 3), 10.0f).size(), 2u);
    EXPECT_TRUE(Physics::OverlapSphere(vec3(1.5f, 0, 0), 0.5f).empty());
    EXPECT_TRUE(Physics::OverlapSphere(vec3(1.5f, 0, 0), std::nanf("")).empty());
}

TEST_F(RaycastTest, QueriesSeeTransformChangesAtOnce) {
    auto* box = MakeBox("box", vec3(0, 0, 0));
    ASSERT_TRUE(Physics::Raycast(Forward(0, 0)));
    // No frame runs anywhere in this test, so each query has to bring the moved collider up to
    // date itself.
    box->transform().SetPosition(vec3(10, 0, 0));
    EXPECT_FALSE(Physics::Raycast(Forward(0, 0)));
    EXPECT_TRUE(Physics::Raycast(Forward(10, 0)));
    // The centre is an offset from the object: the box now spans y from 2.5 to 3.5 while its
    // transform stays at y = 0.
    box->SetCenter(vec3(0, 3, 0));
    EXPECT_FALSE(Physics::Raycast(Forward(10, 0)));
    EXPECT_TRUE(Physics::Raycast(Forward(10, 3)));
    const Bounds b = box->bounds();
    EXPECT_NEAR(b.center.y, 3.0f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
}

TEST_F(RaycastTest, MirroredAndRescaledMeshesKeepTheirFrontAndUv) {
    auto* mc = MakeMeshObject("tri", TriangleMesh());
    mc->transform().SetLocalScale(vec3(-1, 1, 1));  // mirrored: the triangle spans x in [-1, 0]
    // A negative scale reverses the winding of the triangle. Unless that is made up for, the front
    // would count as the back and this ray would miss.
    auto hit = Physics::Raycast(Forward(-0.2f, 0.3f));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->textureCoord.x, 0.2f, 1e-4f);
    EXPECT_NEAR(hit->textureCoord.y, 0.3f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    // A scale tween: the shape follows every step.
    for (float s : {0.5f, 1.5f, 3.0f}) {
        mc->transform().SetLocalScale(vec3(s));
        engine.Frames(1);
        // Scaling the aim by s keeps the ray on local (0.2, 0.3), so the UV must not change with
        // the size.
        auto h = Physics::Raycast(Forward(0.2f * s, 0.3f * s));
        ASSERT_TRUE(h) << s;
        EXPECT_NEAR(h->textureCoord.x, 0.2f, 1e-4f) << s;
        EXPECT_NEAR(h->textureCoord.y, 0.3f, 1e-4f) << s;
        // Local (0.6, 0.6) is just outside the slanted edge. At s = 0.5 the ray is at (0.3, 0.3),
        // which a triangle left at scale 1 would still catch.
        EXPECT_FALSE(Physics::Raycast(Forward(0.6f * s, 0.6f * s))) << s;
    }
}
