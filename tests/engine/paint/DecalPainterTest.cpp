/*
 * Stamps a box-shaped decal onto small layers and compares the painted texels with the same region
 * worked out by plain arithmetic. The flat cases use a 2 x 2 quad, where a texel's position has a
 * closed formula; the normal limits need a sphere, where every facing occurs. A decal is set up
 * through its fields and painted through a matrix whose +Z is the viewing direction, then the
 * pixels or the returned count are read back. That count covers texels whose value changed. Layers
 * start with alpha 0, so alpha above 0 is what marks a texel as painted.
 */
#include <gtest/gtest.h>

#include "PaintTestUtil.h"
#include "engine/paint/DecalPainter.h"

using namespace painttest;

namespace {

// The quad is 2 units wide, so texel centres sit at odd multiples of 1/64. Edges such as 0.5 and
// 0.75 are even multiples and fall between centres, which lets the tests demand zero mismatches.
// Choose new sizes and radii with that in mind.
constexpr int kN = 64;

// A decal in front of the quad (z = -0.5) looking at it along +Z.
const mat4 kFacingQuad = glm::translate(mat4(1), vec3(0, 0, -0.5f));

// Four different corner colours, so that a flip, a mirror image or a quarter turn each gives a
// different result.
render::TexturePtr Picture() {
    // Bottom row (v = 0): red, green; top row: blue, white.
    auto t = std::make_shared<render::Texture2D>(2, 2);
    t->SetPixel(0, 0, Color32(255, 0, 0));
    t->SetPixel(1, 0, Color32(0, 255, 0));
    t->SetPixel(0, 1, Color32(0, 0, 255));
    t->SetPixel(1, 1, Color32(255, 255, 255));
    return t;
}

TEST(DecalPainterQuad, PaintsTheSquareItCovers) {
    const PaintLayerPtr layer = QuadLayer(kN);
    DecalPainter decal;
    // The radius is half the side of the square. Moved 0.25 to the right, the decal spans x from
    // -0.25 to 0.75 and y from -0.5 to 0.5. The quad is also exactly 0.5 away, so it lies on the
    // far end of the box, and that limit has to count as inside.
    decal.radius = 0.5f;
    decal.Paint(PaintTarget{layer.get()}, glm::translate(kFacingQuad, vec3(0.25f, 0, 0)));
    EXPECT_EQ(Mismatches(*layer,
                         [](int x, int y) {
                             const vec2 p = QuadTexelPosition(x, y, kN);
                             return std::fabs(p.x - 0.25f) <= 0.5f && std::fabs(p.y) <= 0.5f;
                         }),
              0);
}

TEST(DecalPainterQuad, PictureIsUprightAndUnmirroredSeenFromThePainter) {
    const PaintLayerPtr layer = QuadLayer(kN);
    DecalPainter decal;
    decal.texture = Picture();
    decal.radius = 1.0f;
    decal.Paint(PaintTarget{layer.get()}, kFacingQuad);
    // The viewer looks along +Z: +X is right, +Y is up, and texel (x, y) of the layer is at
    // (x, y) on the quad.
    EXPECT_EQ(layer->texture()->GetPixel(2, 2), Color32(255, 0, 0, 255));
    // Samples are taken two texels in from each corner (2 and 61 of 64). Each picture texel covers
    // 32 layer texels here, so these spots are far from the borders between colours.
    EXPECT_EQ(layer->texture()->GetPixel(kN - 3, 2), Color32(0, 255, 0, 255));
    EXPECT_EQ(layer->texture()->GetPixel(2, kN - 3), Color32(0, 0, 255, 255));
    EXPECT_EQ(layer->texture()->GetPixel(kN - 3, kN - 3), Color32(255, 255, 255, 255));
}

TEST(DecalPainterQuad, AngleTurnsThePictureAboutTheProjectionAxis) {
    const PaintLayerPtr layer = QuadLayer(kN);
    DecalPainter decal;
    decal.radius = 0.5f;
    decal.angle = 45.0f;
    decal.Paint(PaintTarget{layer.get()}, kFacingQuad);
    // Turning a square of half side 0.5 by 45 degrees gives the diamond |x + y| / sqrt(2) <= 0.5
    // and |x - y| / sqrt(2) <= 0.5. Multiplying out leaves the limit h = 0.7071 on both sums.
    const float h = 0.5f * std::sqrt(2.0f);
    EXPECT_EQ(Mismatches(*layer,
                         [&](int x, int y) {
                             const vec2 p = QuadTexelPosition(x, y, kN);
                             return std::fabs(p.x + p.y) <= h && std::fabs(p.x - p.y) <= h;
                         }),
              0);

    // The diamond looks the same whichever way the decal turned, so the direction needs the
    // coloured picture. A fresh layer keeps the first stamp out of the result.
    const PaintLayerPtr turned = QuadLayer(kN);
    decal.texture = Picture();
    decal.radius = 1.0f;
    decal.angle = 90.0f;
    decal.Paint(PaintTarget{turned.get()}, kFacingQuad);
    // A quarter turn: the picture's bottom-right (green) moves to the top-right.
    EXPECT_EQ(turned->texture()->GetPixel(kN - 3, kN - 3), Color32(0, 255, 0, 255));
    EXPECT_EQ(turned->texture()->GetPixel(kN - 3, 2), Color32(255, 0, 0, 255));
}

TEST(DecalPainterQuad, ShapeAlphaCutsThePicture) {
    const PaintLayerPtr layer = QuadLayer(kN);
    // Shape: a 16x16 disc mask.
    auto shape = std::make_shared<render::Texture2D>(16, 16, Color32(255, 255, 255, 0));
    // The disc has radius 6 in a 16 texel square, that is 6 / 8 = 0.75 of the half side. With
    // decal radius 1 it therefore covers the quad out to 0.75 from the centre.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (glm::length(vec2(x + 0.5f, y + 0.5f) - vec2(8)) <= 6.0f)
                shape->SetPixel(x, y, Color32(255, 255, 255, 255));
    DecalPainter decal;
    decal.shape = shape;
    decal.radius = 1.0f;
    decal.color = Color::green();
    decal.Paint(PaintTarget{layer.get()}, kFacingQuad);
    EXPECT_EQ(layer->texture()->GetPixel(kN / 2, kN / 2), Color32(0, 255, 0, 255));
    EXPECT_EQ(layer->texture()->GetPixel(1, 1).a, 0) << "outside the disc";
    // This texel is at y = 3 / 64 - 1 = -0.953, in the middle of the bottom edge. It is inside the
    // decal's square but beyond 0.75, so only the shape can have kept it clear.
    EXPECT_EQ(layer->texture()->GetPixel(kN / 2, 1).a, 0);
}

TEST(DecalPainterQuad, AspectOfTheTextureKeepsThePictureUnstretched) {
    const PaintLayerPtr layer = QuadLayer(kN);
    DecalPainter decal;
    // Only the 4 : 2 size matters, so no pixels are set. The radius gives the half width, and the
    // half height follows as 0.8 * 2 / 4 = 0.4.
    decal.texture = std::make_shared<render::Texture2D>(4, 2);
    decal.radius = 0.8f;
    decal.Paint(PaintTarget{layer.get()}, kFacingQuad);
    EXPECT_EQ(Mismatches(*layer,
                         [](int x, int y) {
                             const vec2 p = QuadTexelPosition(x, y, kN);
                             return std::fabs(p.x) <= 0.8f && std::fabs(p.y) <= 0.4f;
                         }),
              0);
}

TEST(DecalPainterQuad, DepthOfTheBoxLimitsTheReach) {
    const PaintLayerPtr layer = QuadLayer(kN);
    DecalPainter decal;
    decal.radius = 0.4f;
    // From z = -2 a box of radius 0.4 ends at z = -1.6, short of the quad at z = 0. Scaling the
    // matrix by 10 along Z stretches the reach to 0.4 * 10 = 4, which passes it.
    const mat4 far = glm::translate(mat4(1), vec3(0, 0, -2));
    EXPECT_EQ(decal.Paint(PaintTarget{layer.get()}, far), 0) << "the box ends 0.4 in front of the painter";
    EXPECT_GT(decal.Paint(PaintTarget{layer.get()}, glm::scale(far, vec3(1, 1, 10))), 0)
        << "depth scale 10 reaches";
}

// Normal limits on a sphere: the decal looks along +Z from in front of it.
class DecalPainterFacing : public ::testing::Test {
protected:
    void SetUp() override {
        layer = std::make_shared<PaintLayer>(*render::CreateSphere(1.0f, 32, 24), 128, 128);
    }
    // Paints with the limits, then checks each texel against facing (dot(normal, -Z)).
    void Check(float front, float back, const std::function<bool(float)>& expected) {
        DecalPainter decal;
        // Radius 1.5 covers the unit sphere sideways, and the depth scale of 4 in the matrix gives
        // a reach of 6 from z = -3. The whole sphere is inside the box, so the normal limits alone
        // decide what is painted.
        decal.radius = 1.5f;
        decal.normalFront = front;
        decal.normalBack = back;
        decal.Paint(PaintTarget{layer.get()},
                    glm::scale(glm::translate(mat4(1), vec3(0, 0, -3)), vec3(1, 1, 4)));
        int wrong = 0, painted = 0;
        ForEachSurfaceTexel(*layer, [&](int x, int y, vec3, vec3 n) {
            // The result is 1 where the surface looks straight at the painter, 0 where it is
            // edge-on and -1 on the far side.
            const float facing = -n.z;
            // Interpolated normals this close to a limit could fall either way, so they are left
            // out. With front = 45 the skipped band is 0.687 to 0.727 around cos 45 = 0.707. The
            // back limit is compared with -facing because it is measured from the opposite
            // direction.
            if (std::fabs(facing - 0.0f) < 0.02f ||
                std::fabs(facing - std::cos(front * Mathf::Deg2Rad)) < 0.02f ||
                std::fabs(-facing - std::cos(back * Mathf::Deg2Rad)) < 0.02f)
                return;  // on a limit
            wrong += Painted(*layer, x, y) != expected(facing);
            painted += Painted(*layer, x, y);
        });
        EXPECT_EQ(wrong, 0);
        // Probes the predicate at both extremes. If it expects paint at either one, some compared
        // texel must really be painted, so the check cannot pass with nothing tested.
        if (expected(1.0f) || expected(-1.0f)) {
            EXPECT_GT(painted, 0);
        }
    }
    PaintLayerPtr layer;
};

TEST_F(DecalPainterFacing, DefaultPaintsFrontFacingOnly) {
    // A limit of 90 gives cos 90 = 0, so everything turned towards the painter qualifies. A back
    // limit of 0 gives cos 0 = 1, which no unit normal exceeds, so the far side stays clear.
    Check(90, 0, [](float facing) { return facing > 0; });
}
TEST_F(DecalPainterFacing, NarrowFrontLimit) {
    Check(45, 0, [](float facing) { return facing > std::cos(45 * Mathf::Deg2Rad); });
}
TEST_F(DecalPainterFacing, BackLimitAlonePaintsTheFarSide) {
    // The roles swap here: front 0 closes the near side, and back 60 admits normals with -facing
    // above cos 60 = 0.5.
    Check(0, 60, [](float facing) { return -facing > std::cos(60 * Mathf::Deg2Rad); });
}
TEST_F(DecalPainterFacing, AnyFacingPaintsAllAround) {
    Check(DecalPainter::kAnyFacing, DecalPainter::kAnyFacing, [](float) { return true; });
}

TEST(DecalPainterTarget, RestrictedToOneLayerLeavesTheOthers) {
    const PaintLayerPtr a = QuadLayer(16), b = QuadLayer(16);
    // Both quads sit at the same place, so without a restriction one stamp reaches both. Any
    // difference between them comes from targetLayer.
    const std::vector<PaintTarget> targets{{a.get(), mat4(1)}, {b.get(), mat4(1)}};
    DecalPainter decal;
    decal.radius = 1.0f;
    decal.targetLayer = b.get();
    decal.Paint(targets, kFacingQuad);
    EXPECT_EQ(PaintedCount(*a), 0);
    EXPECT_EQ(PaintedCount(*b), 16 * 16);
    decal.targetLayer = nullptr;
    decal.Paint(targets, kFacingQuad);
    EXPECT_EQ(PaintedCount(*a), 16 * 16);
}

TEST(DecalPainterReplace, ReplacesOnlyTheMaskedChannels) {
    // As bytes this fill is 51, 102, 153, 0, since 0.2 * 255 = 51 and so on. These are the values
    // that masked-out channels must keep.
    const PaintLayerPtr layer = QuadLayer(8, Color(0.2f, 0.4f, 0.6f, 0.0f));
    DecalPainter decal;
    decal.radius = 1.0f;
    // The last vector selects channels. Only alpha is written here, although the replacement
    // colour is red.
    decal.blend = PaintBlend::ReplaceCustom(Color(1, 0, 0, 1), nullptr, vec4(0, 0, 0, 1));
    decal.Paint(PaintTarget{layer.get()}, kFacingQuad);
    EXPECT_EQ(layer->texture()->GetPixel(3, 3), Color32(51, 102, 153, 255));
    // Now only red is written. The alpha of 255 expected afterwards is left over from the first
    // stamp, so the order of the two matters.
    decal.blend = PaintBlend::ReplaceCustom(Color(1, 0, 0, 1), nullptr, vec4(1, 0, 0, 0));
    decal.Paint(PaintTarget{layer.get()}, kFacingQuad);
    EXPECT_EQ(layer->texture()->GetPixel(3, 3), Color32(255, 102, 153, 255));
}

TEST(DecalPainterReplace, CustomTextureFollowsTheLayersOwnUvs) {
    // The bath's dye: the pattern lands by the part's UVs, not by the projection.
    const PaintLayerPtr layer = QuadLayer(16);
    auto pattern = std::make_shared<render::Texture2D>(2, 1);
    pattern->SetPixel(0, 0, Color32(255, 0, 0));
    pattern->SetPixel(1, 0, Color32(0, 0, 255));
    DecalPainter decal;
    decal.radius = 1.0f;
    decal.angle = 90.0f;  // turning the decal does not turn the pattern
    decal.blend = PaintBlend::ReplaceCustom(Color::white(), pattern);
    decal.Paint(PaintTarget{layer.get()}, kFacingQuad);
    // The pattern's two texels split u at 0.5. Column 7 has u = 7.5 / 16 = 0.469 and is red,
    // column 8 has u = 0.531 and is blue, with no blended column between them.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(layer->texture()->GetPixel(x, y),
                      x < 8 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255));
}

TEST(DecalPainterReplace, AGrowingStampPaintsOnlyWhatItsNewRadiusAdds) {
    // A paint can's flood: radius 0.2, then 0.4 with the inner 0.2 left as it is (here
    // painted over in between, which the second step must not undo).
    const PaintLayerPtr layer = QuadLayer(kN);
    const mat4 close = glm::translate(mat4(1), vec3(0, 0, -0.1f));  // the box reaches the quad
    DecalPainter decal;
    decal.blend = PaintBlend::ReplaceCustom(Color(1, 0, 0, 1));
    decal.radius = 0.2f;
    decal.Paint(PaintTarget{layer.get()}, close);
    DecalPainter other;
    other.radius = 0.2f;
    other.blend = PaintBlend::ReplaceCustom(Color(0, 0, 1, 1));
    other.Paint(PaintTarget{layer.get()}, close);
    // Texels within the inner radius are skipped, so the blue laid over the first stamp has to
    // survive the larger one.
    decal.innerRadius = 0.2f;
    decal.radius = 0.4f;
    const int64_t changed = decal.Paint(PaintTarget{layer.get()}, close);
    int ring = 0;
    for (int y = 0; y < kN; ++y)
        for (int x = 0; x < kN; ++x) {
            const vec2 p = QuadTexelPosition(x, y, kN);
            // The larger of the two distances makes m <= r a square of half side r, which is the
            // decal's own outline.
            const float m = std::max(std::fabs(p.x), std::fabs(p.y));
            const Color32 got = layer->texture()->GetPixel(x, y);
            if (m <= 0.2f)
                ASSERT_EQ(got, Color32(0, 0, 255, 255)) << x << "," << y;
            else if (m <= 0.4f) {
                ASSERT_EQ(got, Color32(255, 0, 0, 255)) << x << "," << y;
                ++ring;
            }
        }
    // Of the 64 x 64 texels, 26 x 26 lie within 0.4 and 12 x 12 within 0.2, so the ring holds 676
    // - 144 = 532. The returned count must leave out the skipped middle.
    EXPECT_EQ(changed, ring);
}

TEST(DecalPainter, ZeroRadiusOrSingularMatrixPaintsNothing) {
    const PaintLayerPtr layer = QuadLayer(16);
    DecalPainter decal;
    decal.radius = 0.0f;
    EXPECT_EQ(decal.Paint(PaintTarget{layer.get()}, kFacingQuad), 0);
    decal.radius = 1.0f;
    // A zero scale flattens the box to a point and leaves a matrix with no inverse, so there is no
    // way to map the surface into decal space. The result has to be a count of 0.
    EXPECT_EQ(decal.Paint(PaintTarget{layer.get()}, glm::scale(kFacingQuad, vec3(0))), 0);
    EXPECT_EQ(PaintedCount(*layer), 0);
}

}  // namespace
