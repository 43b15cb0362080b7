/*
 * Builds each procedural mesh through the Create functions and checks it against geometry worked
 * out separately here. One table of shapes feeds tests of buffer sizes, normals and winding,
 * surface area and UV layout; a second table compares a region's share of the UV area with its
 * share of the surface. Each test calls the case's factory itself, so no mesh is shared between
 * tests. Single tests at the end pin down orientation, size conventions and how extreme parameters
 * are handled.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Primitives.h"

using namespace engine;
using namespace engine::render;

namespace {

constexpr float kPi = Mathf::PI;

// Gives twice the signed area of the triangle spanned by a and b: positive when b lies
// counter-clockwise of a, so (1,0) and (0,1) give 1 and the swapped pair gives -1. The UV tests
// rely on that sign.
float Cross2(vec2 a, vec2 b) {
    return a.x * b.y - a.y * b.x;
}

struct PrimitiveCase {
    const char* name;
    std::function<MeshPtr()> make;
    float area;           // analytic surface area
    float areaTolerance;  // relative, for the faceting
    // The point a normal must face away from (nullopt: use OutwardFrom below).
    std::function<vec3(const vec3&)> insidePoint;
};

// Serves shapes centred on the origin whose surface faces away from it at each point. The argument
// is ignored and exists to fit the insidePoint signature.
vec3 Origin(const vec3&) {
    return vec3(0.0f);
}

// Centre of the torus tube nearest to p.
vec3 TubeCentre(const vec3& p, float major) {
    const vec2 xz(p.x, p.z);
    const float len = glm::length(xz);
    // A point on the Y axis is equally far from the whole ring and dividing by its zero length
    // would give NaN, so +X is picked.
    const vec2 d = len > 0 ? xz / len : vec2(1, 0);
    return vec3(d.x * major, 0.0f, d.y * major);
}

// Splits the surface into parts around an inner box shrunk by r on each side: six flat faces, edge
// strips that join into one full cylinder per axis, and corners that join into one sphere. For
// size (1,2,3) and r = 0.25 the inner box is (0.5,1.5,2.5), giving 11.5 + 7.07 + 0.79, about
// 19.35.
float RoundedBoxArea(vec3 size, float r) {
    const vec3 in = size - vec3(2 * r);
    return 2 * (in.x * in.y + in.y * in.z + in.z * in.x) + 2 * kPi * r * (in.x + in.y + in.z) +
           4 * kPi * r * r;
}

std::vector<PrimitiveCase> Cases() {
    // Slant height of the cone case with radius 0.5 and height 1.5: the square root of 2.5, about
    // 1.58.
    const float slant = std::sqrt(0.5f * 0.5f + 1.5f * 1.5f);
    // Capsule heights include both round ends, so radius 0.5 and height 2 leave a straight part of
    // 1. CapsuleAsSphere asks for height 0.2, less than its diameter, and expects the area of a
    // plain sphere. Plane and Quad enclose nothing, so their inside point is placed one unit
    // behind the surface: below the plane, and on the +Z side of the quad.
    return {
        {"Box", [] { return CreateBox(vec3(1, 2, 3)); }, 2 * (2 + 6 + 3), 1e-5f, Origin},
        {"Sphere", [] { return CreateSphere(0.5f, 48, 32); }, 4 * kPi * 0.25f, 0.01f, Origin},
        {"CapsuleY", [] { return CreateCapsule(0.5f, 2.0f, 1, 48, 16); },
         4 * kPi * 0.25f + 2 * kPi * 0.5f * 1.0f, 0.01f, Origin},
        {"CapsuleX", [] { return CreateCapsule(0.3f, 1.0f, 0, 32, 8); },
         4 * kPi * 0.09f + 2 * kPi * 0.3f * 0.4f, 0.02f, Origin},
        {"CapsuleZ", [] { return CreateCapsule(0.3f, 1.0f, 2, 32, 8); },
         4 * kPi * 0.09f + 2 * kPi * 0.3f * 0.4f, 0.02f, Origin},
        {"CapsuleAsSphere", [] { return CreateCapsule(0.5f, 0.2f, 1, 32, 8); }, 4 * kPi * 0.25f, 0.02f,
         Origin},
        {"Cylinder", [] { return CreateCylinder(0.5f, 2.0f, 64); }, 2 * kPi * 0.5f * 2 + 2 * kPi * 0.25f,
         0.01f, Origin},
        {"Cone", [] { return CreateCone(0.5f, 1.5f, 64); }, kPi * 0.5f * (0.5f + slant), 0.01f, Origin},
        {"Torus", [] { return CreateTorus(1.0f, 0.25f, 64, 32); }, 4 * kPi * kPi * 0.25f, 0.01f,
         [](const vec3& p) { return TubeCentre(p, 1.0f); }},
        {"Plane", [] { return CreatePlane(vec2(4, 2), 3); }, 8, 1e-5f,
         [](const vec3& p) { return p - vec3(0, 1, 0); }},
        {"Quad", [] { return CreateQuad(vec2(2, 3)); }, 6, 1e-5f,
         [](const vec3& p) { return p + vec3(0, 0, 1); }},
        {"RoundedBox", [] { return CreateRoundedBox(vec3(1, 2, 3), 0.25f, 8); },
         RoundedBoxArea(vec3(1, 2, 3), 0.25f), 0.01f, Origin},
        {"RoundedBoxSharp", [] { return CreateRoundedBox(vec3(1, 1, 1), 0.0f, 4); }, 6, 1e-5f, Origin},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PrimitiveCase; without it a failure would print the raw bytes of the case.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
    *os << c.name;
}

class PrimitiveShapes : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveShapes, BuffersAreConsistentAndIndicesInRange) {
    const MeshPtr m = GetParam().make();
    ASSERT_TRUE(m);
    // An empty mesh would let the loops of the other tests pass without checking anything.
    ASSERT_GT(m->vertexCount(), 0u);
    EXPECT_EQ(m->normals.size(), m->vertexCount());
    EXPECT_EQ(m->uvs.size(), m->vertexCount());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    for (uint32_t i : m->indices) ASSERT_LT(i, m->vertexCount());
}

TEST_P(PrimitiveShapes, NormalsAreUnitOutwardAndAgreeWithWinding) {
    const PrimitiveCase& c = GetParam();
    const MeshPtr m = c.make();
    for (size_t i = 0; i < m->vertexCount(); ++i) {
        const vec3 n = m->normals[i];
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << "vertex " << i;
        const vec3 p = m->positions[i];
        const vec3 away = p - c.insidePoint(p);
        // A vertex lying on its inside point has no outward direction; the dot product would be
        // about zero and fail for no good reason.
        if (glm::length(away) > 1e-4f) {
            ASSERT_GT(glm::dot(n, away), 0.0f) << "vertex " << i << " normal points inwards";
        }
    }
    // Counts the triangles that were really checked, so a mesh made of slivers alone cannot pass.
    int wound = 0;
    for (size_t t = 0; t < m->triangleCount(); ++t) {
        const uint32_t a = m->indices[t * 3], b = m->indices[t * 3 + 1], d = m->indices[t * 3 + 2];
        const vec3 face = glm::cross(m->positions[b] - m->positions[a], m->positions[d] - m->positions[a]);
        if (glm::length(face) < 1e-9f) continue;  // pole and seam slivers
        // The sign alone matters, so the three normals are summed without normalising. A face
        // wound against its own shading normals gives a negative result.
        ASSERT_GT(glm::dot(face, m->normals[a] + m->normals[b] + m->normals[d]), 0.0f) << "triangle " << t;
        const vec3 centroid = (m->positions[a] + m->positions[b] + m->positions[d]) / 3.0f;
        // Tests the winding against the shape itself, independently of the stored normals.
        ASSERT_GT(glm::dot(face, centroid - c.insidePoint(centroid)), 0.0f)
            << "triangle " << t << " faces inwards";
        ++wound;
    }
    EXPECT_GT(wound, 0);
}

TEST_P(PrimitiveShapes, SurfaceAreaMatchesTheShape) {
    const PrimitiveCase& c = GetParam();
    const MeshPtr m = c.make();
    // Summed in double so that rounding does not build up over many small triangles.
    double area = 0;
    for (size_t t = 0; t < m->triangleCount(); ++t) {
        const vec3 a = m->positions[m->indices[t * 3]], b = m->positions[m->indices[t * 3 + 1]],
                   d = m->positions[m->indices[t * 3 + 2]];
        area += 0.5 * glm::length(glm::cross(b - a, d - a));
    }
    // The tolerance scales with the area: the sphere of radius 0.5 has area 3.14, so 0.01 allows
    // about 0.031 either way.
    EXPECT_NEAR(area, c.area, c.area * c.areaTolerance);
}

TEST_P(PrimitiveShapes, UvsAreInRangeAndDoNotOverlap) {
    const MeshPtr m = GetParam().make();
    for (const vec2& uv : m->uvs) {
        ASSERT_GE(uv.x, 0.0f);
        ASSERT_LE(uv.x, 1.0f);
        ASSERT_GE(uv.y, 0.0f);
        ASSERT_LE(uv.y, 1.0f);
    }
    // Rasterise texel centres strictly inside each UV triangle: no texel may be covered twice.
    constexpr int kSize = 256;
    std::vector<uint8_t> hits(kSize * kSize, 0);
    int overlaps = 0, covered = 0;
    for (size_t t = 0; t < m->triangleCount(); ++t) {
        vec2 q[3];
        // Scales UVs to texel units, so one texel is a 1 by 1 square and its centre lies at a half
        // coordinate.
        for (int k = 0; k < 3; ++k) q[k] = m->uvs[m->indices[t * 3 + k]] * float(kSize);
        // Kept signed on purpose: dividing by it below makes the weights of an inside point
        // positive for either winding, so mirrored UV triangles are rasterised too.
        const float area2 = Cross2(q[1] - q[0], q[2] - q[0]);
        if (std::fabs(area2) < 1e-6f) continue;
        const vec2 lo = glm::floor(glm::min(glm::min(q[0], q[1]), q[2]));
        const vec2 hi = glm::ceil(glm::max(glm::max(q[0], q[1]), q[2]));
        // The upper bound is exclusive, hence the + 1, and is clamped because a UV of 1.0 scales
        // to 256, one past the last texel.
        for (int y = std::max(0, int(lo.y)); y < std::min(kSize, int(hi.y) + 1); ++y)
            for (int x = std::max(0, int(lo.x)); x < std::min(kSize, int(hi.x) + 1); ++x) {
                const vec2 p(x + 0.5f, y + 0.5f);
                // Barycentric weights: each is the area of the triangle formed by p and one
                // opposite edge, divided by the whole. They sum to 1, which gives w2 without a
                // third cross product.
                const float w0 = Cross2(q[1] - p, q[2] - p) / area2, w1 = Cross2(q[2] - p, q[0] - p) / area2;
                const float w2 = 1 - w0 - w1;
                // A centre on an edge has a zero weight and is dropped by both triangles sharing
                // that edge, so neighbours are not reported as overlapping.
                if (w0 <= 1e-4f || w1 <= 1e-4f || w2 <= 1e-4f) continue;
                uint8_t& h = hits[y * kSize + x];
                // Both counters read the old value of h, so it must be set after them. A texel hit
                // three times adds one to covered and two to overlaps.
                overlaps += h > 0;
                covered += h == 0;
                h = 1;
            }
    }
    EXPECT_EQ(overlaps, 0);
    EXPECT_GT(covered, kSize * kSize / 4) << "the UV layout should use a fair share of the texture";
}

// The case name becomes part of the test name, so names must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(All, PrimitiveShapes, ::testing::ValuesIn(Cases()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Texel density follows surface area: the share of UV area on one side of a plane equals the share
// of surface area there, so painted-texel counts measure painted area.
struct DensityCase {
    const char* name;
    std::function<MeshPtr()> make;
    // Asked once per triangle, at its centroid, so a triangle crossing the boundary counts wholly
    // on one side in both shares.
    std::function<bool(const vec3&)> side;
    float tolerance;  // absolute, on the share
};

void PrintTo(const DensityCase& c, std::ostream* os) {
    *os << c.name;
}

class TexelDensity : public ::testing::TestWithParam<DensityCase> {};

TEST_P(TexelDensity, UvShareMatchesAreaShare) {
    const DensityCase& c = GetParam();
    const MeshPtr m = c.make();
    double uvIn = 0, uvAll = 0, areaIn = 0, areaAll = 0;
    for (size_t t = 0; t < m->triangleCount(); ++t) {
        const uint32_t i0 = m->indices[t * 3], i1 = m->indices[t * 3 + 1], i2 = m->indices[t * 3 + 2];
        const vec3 a = m->positions[i0], b = m->positions[i1], d = m->positions[i2];
        const double area = 0.5 * glm::length(glm::cross(b - a, d - a));
        const double uv = 0.5 * std::fabs(Cross2(m->uvs[i1] - m->uvs[i0], m->uvs[i2] - m->uvs[i0]));
        // Skipping before the totals keeps any UV area given to a sliver out of both the share and
        // the whole.
        if (area < 1e-12) continue;  // invisible slivers carry no texels that can be seen
        const bool in = c.side((a + b + d) / 3.0f);
        uvAll += uv;
        areaAll += area;
        if (in) {
            uvIn += uv;
            areaIn += area;
        }
    }
    ASSERT_GT(uvAll, 0);
    EXPECT_NEAR(uvIn / uvAll, areaIn / areaAll, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    All, TexelDensity,
    ::testing::Values(DensityCase{"BoxTop", [] { return CreateBox(vec3(1, 2, 3)); },
                                  [](const vec3& p) { return p.y > 0.99f; }, 1e-4f},
                      DensityCase{"BoxSides", [] { return CreateBox(vec3(1, 2, 3)); },
                                  [](const vec3& p) { return std::fabs(p.x) > 0.49f; }, 1e-4f},
                      DensityCase{"SphereCap", [] { return CreateSphere(1.0f, 32, 24); },
                                  [](const vec3& p) { return p.y > 0.6f; }, 0.005f},
                      DensityCase{"SphereHalf", [] { return CreateSphere(1.0f, 32, 24); },
                                  [](const vec3& p) { return p.x > 0.0f; }, 0.005f},
                      DensityCase{"CapsuleCap", [] { return CreateCapsule(0.5f, 3.0f, 1, 32, 8); },
                                  [](const vec3& p) { return p.y > 1.0f; }, 0.005f},
                      DensityCase{"CylinderCaps", [] { return CreateCylinder(0.5f, 2.0f, 32); },
                                  [](const vec3& p) { return std::fabs(p.y) > 0.99f; }, 0.005f},
                      DensityCase{"ConeBase", [] { return CreateCone(0.5f, 1.0f, 32); },
                                  [](const vec3& p) { return p.y < -0.49f; }, 0.005f},
                      DensityCase{"TorusOuter", [] { return CreateTorus(1.0f, 0.4f, 48, 32); },
                                  [](const vec3& p) { return glm::length(vec2(p.x, p.z)) > 1.0f; }, 0.01f},
                      DensityCase{"RoundedBoxTop", [] { return CreateRoundedBox(vec3(1, 2, 3), 0.2f, 8); },
                                  [](const vec3& p) { return p.y > 0.8f; }, 0.01f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The UVs run from 0 to 1 across the quad: with width 2, x = -1 maps to 0 and x = 1 maps to 1.
TEST(Primitives, QuadFacesMinusZWithUvAlongXAndY) {
    const MeshPtr q = CreateQuad(vec2(2, 4));
    for (size_t i = 0; i < q->vertexCount(); ++i) {
        EXPECT_EQ(q->normals[i], vec3(0, 0, -1));
        EXPECT_FLOAT_EQ(q->uvs[i].x, q->positions[i].x / 2 + 0.5f);
        EXPECT_FLOAT_EQ(q->uvs[i].y, q->positions[i].y / 4 + 0.5f);
        EXPECT_FLOAT_EQ(q->positions[i].z, 0.0f);
    }
}

// Four subdivisions give 5 x 5 = 25 vertices and 4 x 4 x 2 = 32 triangles. Extents are half sizes,
// so 3 by 5 becomes 1.5 and 2.5.
TEST(Primitives, PlaneLiesInXzFacingUp) {
    const MeshPtr p = CreatePlane(vec2(3, 5), 4);
    EXPECT_EQ(p->vertexCount(), 25u);
    EXPECT_EQ(p->triangleCount(), 32u);
    const Bounds b = p->ComputeBounds();
    EXPECT_NEAR(b.extents.x, 1.5f, 1e-6f);
    EXPECT_NEAR(b.extents.y, 0.0f, 1e-6f);
    EXPECT_NEAR(b.extents.z, 2.5f, 1e-6f);
    for (const vec3& n : p->normals) EXPECT_EQ(n, vec3(0, 1, 0));
}

// Height 2 gives a half extent of 1 along the chosen axis, with the radius 0.25 on the other two.
TEST(Primitives, CapsuleHeightIsTotalAlongItsAxis) {
    for (int axis = 0; axis < 3; ++axis) {
        const Bounds b = CreateCapsule(0.25f, 2.0f, axis)->ComputeBounds();
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(b.extents[a], a == axis ? 1.0f : 0.25f, 1e-3f) << "axis " << axis;
    }
}

TEST(Primitives, BoxesSpanTheirSize) {
    for (const MeshPtr& m : {CreateBox(vec3(1, 2, 3)), CreateRoundedBox(vec3(1, 2, 3), 0.3f, 6)}) {
        const Bounds b = m->ComputeBounds();
        EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
        EXPECT_NEAR(b.extents.y, 1.0f, 1e-4f);
        EXPECT_NEAR(b.extents.z, 1.5f, 1e-4f);
    }
}

// Zero or negative sizes, an axis of 7 and zero segment counts must still yield a mesh object.
// Nothing is asked of its shape; the checks catch NaN from normalising a zero vector or dividing
// by a zero count, and indices past the vertices.
TEST(Primitives, DegenerateParametersStayFinite) {
    for (const MeshPtr& m :
         {CreateSphere(0.0f, 1, 1), CreateCapsule(0.0f, 0.0f, 7, 0, 0), CreateCylinder(0, 0, 0),
          CreateCone(0, 0, 0), CreateTorus(0, 0, 0, 0), CreateRoundedBox(vec3(0), 1.0f, 0),
          CreateBox(vec3(0)), CreatePlane(vec2(0), -3), CreateQuad(vec2(-1))}) {
        ASSERT_TRUE(m);
        for (const vec3& n : m->normals)
            ASSERT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z)) << m->name;
        for (const vec2& uv : m->uvs) ASSERT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y)) << m->name;
        for (uint32_t i : m->indices) ASSERT_LT(i, m->vertexCount()) << m->name;
    }
}

}  // namespace
