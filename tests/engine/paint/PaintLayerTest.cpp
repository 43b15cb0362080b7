/*
 * Checks how a layer turns a mesh into a mask and a list of surface points, and how stamps use
 * them. Each inside texel gets one surface entry holding its model position and normal, and
 * painters reach texels through those entries. Broken meshes and zero sizes must therefore give an
 * empty surface and paint nothing. The later cases change the mesh, mask or texture of a finished
 * layer and check what is kept, what is refreshed and what stops painting.
 */
#include <gtest/gtest.h>

#include "PaintTestUtil.h"
#include "engine/paint/SpherePainter.h"

using namespace painttest;

namespace {

// A triangle list over explicit UVs (z = 0 plane, positions from the UVs scaled by 2).
render::Mesh UvMesh(const std::vector<vec2>& uvs, const std::vector<uint32_t>& indices) {
    render::Mesh m;
    for (const vec2& uv : uvs) {
        // Positions are tied to the UVs, so a triangle that is flat in UV is flat in space as
        // well. No normals are supplied.
        m.positions.push_back(vec3(uv * 2.0f, 0.0f));
        m.uvs.push_back(uv);
    }
    m.indices = indices;
    return m;
}

TEST(PaintLayerMask, QuadCoversEveryTexelWithItsSurfacePoint) {
    const int n = 16;
    const PaintLayerPtr layer = QuadLayer(n);
    EXPECT_EQ(layer->MaskTexelCount(), n * n);
    EXPECT_EQ(layer->surface().size(), size_t(n * n));
    EXPECT_EQ(layer->texture()->width(), n);
    EXPECT_EQ(layer->texture()->GetPixel(3, 3), Color32(255, 255, 255, 0))
        << "default fill: white, transparent";
    ForEachSurfaceTexel(*layer, [&](int x, int y, vec3 p, vec3 normal) {
        const vec2 expected = QuadTexelPosition(x, y, n);
        EXPECT_NEAR(p.x, expected.x, 1e-5f);
        EXPECT_NEAR(p.y, expected.y, 1e-5f);
        EXPECT_NEAR(p.z, 0.0f, 1e-6f);
        EXPECT_NEAR(normal.z, -1.0f, 1e-3f);
    });
}

TEST(PaintLayerMask, TexelsTouchingATriangleAreInsideConservatively) {
    // A triangle whose edges cut through texels: every texel the triangle touches is inside (so
    // seams stay painted), texels it does not touch are not.
    const int n = 32;
    const std::vector<vec2> uvs{vec2(0.1f, 0.1f), vec2(0.83f, 0.2f), vec2(0.3f, 0.77f)};
    PaintLayer layer(UvMesh(uvs, {0, 1, 2}), n, n);
    int inside = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Sample the texel square finely: does the triangle cover any part of it?
            bool touched = false;
            for (int sy = 0; sy < 16 && !touched; ++sy)
                for (int sx = 0; sx < 16 && !touched; ++sx) {
                    // Tests the centres of a 16 x 16 grid within the texel, scaled to UV by
                    // dividing by n.
                    const vec2 p = (vec2(x, y) + (vec2(sx, sy) + 0.5f) / 16.0f) / float(n);
                    // Twice the signed area of a, b, c; its sign tells on which side of the edge
                    // a-b the point c lies. A point is in the triangle when all three signs agree,
                    // whichever way the corners wind.
                    auto side = [](vec2 a, vec2 b, vec2 c) {
                        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                    };
                    const float s0 = side(uvs[0], uvs[1], p), s1 = side(uvs[1], uvs[2], p),
                                s2 = side(uvs[2], uvs[0], p);
                    touched = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
                }
            // The check goes one way only. The grid can miss a sliver thinner than its spacing, so
            // an untouched texel may still rightly be inside; the area bound below limits how
            // many.
            if (touched) {
                EXPECT_TRUE(layer.IsInside(x, y)) << x << "," << y << " is touched but outside";
            }
            inside += layer.IsInside(x, y);
        }
    // Conservative, but not grossly: within one texel ring of the exact coverage.
    const float exactArea = 0.5f *
                            std::fabs((uvs[1].x - uvs[0].x) * (uvs[2].y - uvs[0].y) -
                                      (uvs[1].y - uvs[0].y) * (uvs[2].x - uvs[0].x)) *
                            n * n;
    // The triangle covers about 0.2346 of the layer, or 240 of 1024 texels. The mask must exceed
    // that because it includes partly covered texels, but by less than 3 * 32 = 96.
    EXPECT_GT(inside, exactArea);
    EXPECT_LT(inside, exactArea + 3.0f * n);
    EXPECT_EQ(layer.surface().size(), size_t(inside));
}

TEST(PaintLayerMask, SeparateIslandsLeaveTheGapOutside) {
    const int n = 32;
    // Two quads, u 0..0.25 and 0.75..1.
    PaintLayer layer(UvMesh({vec2(0, 0), vec2(0.25f, 0), vec2(0.25f, 1), vec2(0, 1), vec2(0.75f, 0),
                             vec2(1, 0), vec2(1, 1), vec2(0.75f, 1)},
                            {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}),
                     n, n);
    // A quarter of 32 is 8 columns per quad. Their edges fall exactly on texel borders, and merely
    // sharing a border must not pull in columns 8 or 23.
    EXPECT_EQ(layer.MaskTexelCount(), 2 * 8 * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) EXPECT_EQ(layer.IsInside(x, y), x < 8 || x >= 24);
}

struct DegenerateCase {
    const char* name;
    render::Mesh mesh;
};

// Runs the same check over meshes that yield no usable triangle, each for a different reason.
class PaintLayerDegenerate : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(PaintLayerDegenerate, NothingIsInsideAndNothingPaints) {
    PaintLayer layer(GetParam().mesh, 16, 16);
    EXPECT_EQ(layer.MaskTexelCount(), 0);
    EXPECT_EQ(layer.surface().size(), 0u);
    SpherePainter sphere;
    // Large enough to reach every point of these small meshes, so a count of 0 means there was no
    // surface to paint rather than a miss.
    sphere.radius = 100.0f;
    EXPECT_EQ(sphere.Paint(PaintTarget{&layer}, vec3(0.0f)), 0);
    EXPECT_EQ(PaintedCount(layer), 0);
}

render::Mesh WithoutUvs() {
    render::Mesh m = *render::CreateQuad(vec2(2));
    m.uvs.clear();
    return m;
}
// The first triangle has its corners on the line u = v. The second uses the same point for two
// corners.
render::Mesh ZeroArea() {
    // Collinear in 3D, or collapsed in UV.
    return UvMesh(
        {vec2(0, 0), vec2(0.5f, 0.5f), vec2(1, 1), vec2(0.2f, 0.2f), vec2(0.2f, 0.2f), vec2(0.9f, 0.1f)},
        {0, 1, 2, 3, 4, 5});
}
render::Mesh BadIndices() {
    render::Mesh m = *render::CreateQuad(vec2(2));
    // Moves every index past the end of the quad's vertex list, so using one unchecked would read
    // out of bounds.
    for (uint32_t& i : m.indices) i += 100;
    return m;
}
render::Mesh NanPositions() {
    render::Mesh m = *render::CreateQuad(vec2(2));
    // Comparisons with NaN are false, so a bad position can slip through an ordinary range test.
    // The UVs stay good, which means the positions themselves have to be checked.
    for (vec3& p : m.positions) p.x = std::numeric_limits<float>::quiet_NaN();
    return m;
}

INSTANTIATE_TEST_SUITE_P(All, PaintLayerDegenerate,
                         ::testing::Values(DegenerateCase{"Empty", {}}, DegenerateCase{"NoUvs", WithoutUvs()},
                                           DegenerateCase{"ZeroArea", ZeroArea()},
                                           DegenerateCase{"BadIndices", BadIndices()},
                                           DegenerateCase{"NanPositions", NanPositions()}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PaintLayer, ZeroSizeLayerIsHarmless) {
    PaintLayer layer(*render::CreateQuad(vec2(2)), 0, 0);
    EXPECT_EQ(layer.MaskTexelCount(), 0);
    SpherePainter sphere;
    EXPECT_EQ(sphere.Paint(PaintTarget{&layer}, vec3(0)), 0);
}

TEST(PaintLayer, RebuildFollowsTheReBakedMeshAndKeepsThePaint) {
    const int n = 32;
    render::Mesh mesh = *render::CreateQuad(vec2(2));
    PaintLayer layer(mesh, n, n);
    SpherePainter sphere;
    sphere.color = Color::red();
    sphere.radius = 0.3f;
    sphere.Paint(PaintTarget{&layer}, vec3(0, 0, 0));
    const int before = PaintedCount(layer);
    ASSERT_GT(before, 0);
    // The part moves 5 units along X in its baked pose (e.g. a blend shape): stamps follow it.
    for (vec3& p : mesh.positions) p.x += 5.0f;
    // Mask and surface points are worked out again from the moved mesh, while the texture is left
    // alone.
    layer.Rebuild(mesh);
    EXPECT_EQ(PaintedCount(layer), before) << "pixels survive a rebuild";
    sphere.color = Color::blue();
    // The surface now starts at x = 4, far beyond the radius of 0.3 around the origin.
    EXPECT_EQ(sphere.Paint(PaintTarget{&layer}, vec3(0, 0, 0)), 0) << "nothing left at the old place";
    EXPECT_GT(sphere.Paint(PaintTarget{&layer}, vec3(5, 0, 0)), 0);
    EXPECT_EQ(layer.texture()->GetPixel(n / 2, n / 2), Color32(0, 0, 255, 255));
}

TEST(PaintLayer, StampsMarkOnlyTheirRectangleDirty) {
    const int n = 64;
    const PaintLayerPtr layer = QuadLayer(n);
    // Drops whatever creating the layer marked, so the rectangle read below comes from the stamp
    // alone.
    layer->texture()->ClearDirty();
    SpherePainter sphere;
    sphere.radius = 0.25f;  // 8 texels
    sphere.Paint(PaintTarget{layer.get()}, vec3(0.5f, 0.5f, 0));
    const render::IntRect r = layer->texture()->dirtyRect();
    EXPECT_FALSE(layer->texture()->needsFullUpload());
    // Centre texel 48; the disc spans 40..55.
    EXPECT_EQ(r.x, 40);
    EXPECT_EQ(r.y, 40);
    EXPECT_EQ(r.width, 16);
    EXPECT_EQ(r.height, 16);
    layer->texture()->ClearDirty();
    sphere.Paint(PaintTarget{layer.get()}, vec3(0.5f, 0.5f, 0));
    EXPECT_TRUE(layer->texture()->dirtyRect().empty()) << "repainting the same colour changes nothing";
}

TEST(PaintLayer, SetMaskReplacesTheMaskAndRejectsAWrongSize) {
    const PaintLayerPtr layer = QuadLayer(4);
    std::vector<uint8_t> mask(16, 0);
    // Index 5 is texel (1, 1) in a 4 wide layer and index 6 is (2, 1). The values 128 and 127 lie
    // on either side of the inside threshold.
    mask[5] = 128;
    mask[6] = 127;
    layer->SetMask(mask);
    EXPECT_EQ(layer->MaskTexelCount(), 1);
    EXPECT_TRUE(layer->IsInside(1, 1));
    EXPECT_FALSE(layer->IsInside(2, 1));
    // Three entries do not fit 16 texels, so the call is ignored and the previous mask with its
    // single texel stays.
    layer->SetMask(std::vector<uint8_t>(3, 255));
    EXPECT_EQ(layer->MaskTexelCount(), 1);
}

TEST(PaintLayer, ResizedTextureStopsPaintingInsteadOfOverrunning) {
    const PaintLayerPtr layer = QuadLayer(32);
    // The surface entries still hold coordinates for 32 x 32 texels, most of which would now lie
    // outside the 8 x 8 texture. The layer has to notice the new size and refuse to paint.
    layer->texture()->Resize(8, 8);
    EXPECT_FALSE(layer->valid());
    SpherePainter sphere;
    sphere.radius = 10.0f;
    EXPECT_EQ(sphere.Paint(PaintTarget{layer.get()}, vec3(0)), 0);
}

}  // namespace
