/*
 * Stamps a sphere onto small paint layers and compares the result, texel by texel, with a shape
 * worked out separately from geometry. QuadLayer gives a flat part and QuadTexelPosition the place
 * of a texel on it, so a disc, ellipse or fade can be predicted and Mismatches should find no
 * difference. A stamp is placed by a point or by a world matrix, and a target may carry a model
 * matrix of its own. Later cases cover input that must leave the layer untouched and a curved
 * part.
 */
#include <gtest/gtest.h>

#include "PaintTestUtil.h"
#include "engine/paint/SpherePainter.h"

using namespace painttest;

namespace {

constexpr int kN = 64;

TEST(SpherePainterQuad, PaintsExactlyTheDiscOfTexelsWithinTheRadius) {
    const PaintLayerPtr layer = QuadLayer(kN);
    SpherePainter sphere;
    sphere.color = Color::red();
    sphere.radius = 0.5f;
    const vec3 centre(0.2f, -0.3f, 0.0f);
    const int64_t changed = sphere.Paint(PaintTarget{layer.get()}, centre);
    int expected = 0;
    EXPECT_EQ(Mismatches(*layer,
                         [&](int x, int y) {
                             const bool in = glm::length(QuadTexelPosition(x, y, kN) - vec2(centre)) <= 0.5f;
                             // The predicate counts the inside texels while Mismatches walks the
                             // layer, so expected is complete only once that call has returned.
                             // The comparison with changed has to stay after it.
                             expected += in;
                             return in;
                         }),
              0);
    EXPECT_EQ(changed, expected);
    // This texel lies under the stamp's centre: 38.5 / 64 * 2 - 1 = 0.203 and 22.5 / 64 * 2 - 1 =
    // -0.297.
    EXPECT_EQ(layer->texture()->GetPixel(38, 22), Color32(255, 0, 0, 255));
}

TEST(SpherePainterQuad, DistanceIsMeasuredInThreeDimensions) {
    // The sphere's centre 0.3 in front of the quad: the painted disc has radius sqrt(0.5^2 - 0.3^2).
    const PaintLayerPtr layer = QuadLayer(kN);
    SpherePainter sphere;
    sphere.radius = 0.5f;
    sphere.Paint(PaintTarget{layer.get()}, vec3(0, 0, -0.3f));
    EXPECT_EQ(
        Mismatches(*layer,
                   [&](int x, int y) { return glm::length(QuadTexelPosition(x, y, kN)) <= 0.4f + 1e-4f; }),
        0);
    // Wipes the first stamp so the second meets an unpainted layer. The quad is 0.3 from the
    // centre, just beyond the new radius of 0.29.
    layer->texture()->Fill(Color32(255, 255, 255, 0));
    sphere.radius = 0.29f;
    EXPECT_EQ(sphere.Paint(PaintTarget{layer.get()}, vec3(0, 0, -0.3f)), 0)
        << "a sphere that does not reach the surface";
}

TEST(SpherePainterQuad, HardnessFadesFromItsFractionOfTheRadius) {
    const PaintLayerPtr layer = QuadLayer(kN);
    SpherePainter sphere;
    sphere.color = Color::blue();
    sphere.radius = 0.8f;
    sphere.hardness = 0.5f;
    sphere.Paint(PaintTarget{layer.get()}, vec3(0));
    for (int y = 0; y < kN; ++y)
        for (int x = 0; x < kN; ++x) {
            // Distance as a fraction of the radius, the same unit that Strength takes below.
            const float d = glm::length(QuadTexelPosition(x, y, kN)) / 0.8f;
            // Full strength up to the hardness fraction, then linear down to zero at the rim: d =
            // 0.75 gives (1 - 0.75) / 0.5 = 0.5, an alpha near 127.5. The tolerance of 1 absorbs
            // rounding to a byte.
            const float strength = d <= 0.5f ? 1.0f : std::max(0.0f, (1.0f - d) / 0.5f);
            const Color32 c = layer->texture()->GetPixel(x, y);
            ASSERT_NEAR(c.a, strength * 255.0f, 1.0f) << x << "," << y;
            if (c.a > 0) {
                ASSERT_EQ(c.b, 255) << "straight alpha keeps the paint colour";
            }
        }
    EXPECT_FLOAT_EQ(sphere.Strength(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(sphere.Strength(0.75f), 0.5f);
    // With no hard core the fade starts at the centre, so 0.25 gives 1 - 0.25 = 0.75. Past the rim
    // the value stops at 0 and does not turn negative.
    sphere.hardness = 0.0f;
    EXPECT_FLOAT_EQ(sphere.Strength(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(sphere.Strength(1.5f), 0.0f);
}

TEST(SpherePainterQuad, ScaledWorldMatrixPaintsAnEllipse) {
    const PaintLayerPtr layer = QuadLayer(kN);
    SpherePainter sphere;
    sphere.radius = 0.25f;
    // Stretched 2x along X, then turned 90 degrees about Z: the long axis lies along Y.
    const mat4 world = TRS(vec3(0), glm::angleAxis(Mathf::PI / 2, vec3(0, 0, 1)), vec3(2, 1, 1));
    sphere.Paint(PaintTarget{layer.get()}, world);
    EXPECT_EQ(Mismatches(*layer,
                         [&](int x, int y) {
                             const vec2 p = QuadTexelPosition(x, y, kN);
                             // The half-axes are 0.25 across and 0.25 * 2 = 0.5 along Y: (0, 0.4)
                             // gives 0.64 and is painted, (0.4, 0) gives 2.56 and is not.
                             return (p.x / 0.25f) * (p.x / 0.25f) + (p.y / 0.5f) * (p.y / 0.5f) <= 1.0f;
                         }),
              0);
}

TEST(SpherePainterQuad, ModelMatrixPlacesThePartInTheWorld) {
    const PaintLayerPtr layer = QuadLayer(kN);
    SpherePainter sphere;
    sphere.radius = 0.5f;
    // The part sits at x = 10, scaled 2: world (10.5, 0, 0) is model (0.25, 0, 0), radius 0.25 there.
    const PaintTarget target{layer.get(), TRS(vec3(10, 0, 0), quat(1, 0, 0, 0), vec3(2))};
    sphere.Paint(target, vec3(10.5f, 0, 0));
    EXPECT_EQ(Mismatches(*layer,
                         [&](int x, int y) {
                             return glm::length(QuadTexelPosition(x, y, kN) - vec2(0.25f, 0)) <= 0.25f;
                         }),
              0);
}

TEST(SpherePainterQuad, PaintsEveryTargetItReaches) {
    const PaintLayerPtr a = QuadLayer(16), b = QuadLayer(16), far = QuadLayer(16);
    const std::vector<PaintTarget> targets{{a.get(), mat4(1)},
                                           {b.get(), glm::translate(mat4(1), vec3(1.5f, 0, 0))},
                                           {far.get(), glm::translate(mat4(1), vec3(50, 0, 0))},
                                           {nullptr, mat4(1)}};
    SpherePainter sphere;
    sphere.radius = 1.0f;
    // Along x the stamp covers -0.25 to 1.75, which overlaps the first quad (-1 to 1) and the
    // second (0.5 to 2.5), while the third starts at 49. The null entry must be passed over.
    sphere.Paint(targets, vec3(0.75f, 0, 0));
    EXPECT_GT(PaintedCount(*a), 0);
    EXPECT_GT(PaintedCount(*b), 0);
    EXPECT_EQ(PaintedCount(*far), 0);
}

TEST(SpherePainterQuad, PartialAlphaBlendsOverExistingPaint) {
    const PaintLayerPtr layer = QuadLayer(8, Color(0, 0, 1, 1));
    SpherePainter sphere;
    sphere.color = Color(1, 0, 0, 0.5f);
    sphere.radius = 10.0f;
    sphere.Paint(PaintTarget{layer.get()}, vec3(0));
    // Half-opaque red over opaque blue leaves half of each, about 127.5 in bytes, and alpha
    // becomes 0.5 + 1 * 0.5 = 1.
    const Color32 c = layer->texture()->GetPixel(4, 4);
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_NEAR(c.b, 128, 1);
    EXPECT_EQ(c.a, 255);
}

// Each case spoils one of radius, matrix and opacity and keeps the other two usable, so a failure
// points at a single check. The name becomes the test's suffix, which gtest limits to letters,
// digits and underscores.
struct BadStamp {
    const char* name;
    float radius;
    mat4 world;
    float opacity;
};

class SpherePainterBadInput : public ::testing::TestWithParam<BadStamp> {};

TEST_P(SpherePainterBadInput, PaintsNothing) {
    const PaintLayerPtr layer = QuadLayer(16);
    SpherePainter sphere;
    sphere.radius = GetParam().radius;
    sphere.opacity = GetParam().opacity;
    EXPECT_EQ(sphere.Paint(PaintTarget{layer.get()}, GetParam().world), 0);
    EXPECT_EQ(PaintedCount(*layer), 0);
    // A part whose own matrix is singular is skipped too.
    SpherePainter ok;
    EXPECT_EQ(ok.Paint(PaintTarget{layer.get(), glm::scale(mat4(1), vec3(0))}, vec3(0)), 0);
}

// NaN compares false with everything, so a test such as radius <= 0 does not catch it; that is why
// it gets cases of its own.
const float kNan = std::numeric_limits<float>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(
    All, SpherePainterBadInput,
    ::testing::Values(BadStamp{"ZeroRadius", 0.0f, mat4(1), 1}, BadStamp{"NegativeRadius", -1.0f, mat4(1), 1},
                      BadStamp{"NanRadius", kNan, mat4(1), 1},
                      BadStamp{"FlatMatrix", 1.0f, glm::scale(mat4(1), vec3(1, 0, 1)), 1},
                      BadStamp{"NanMatrix", 1.0f, glm::translate(mat4(1), vec3(kNan)), 1},
                      BadStamp{"ZeroOpacity", 1.0f, mat4(1), 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SpherePainterSphere, PaintsTheCapAboveTheIntersectionHeight) {
    // A unit sphere part; a stamp of radius 1.5 centred at (0, 2, 0) reaches the surface above
    // y = (1 + 4 - 2.25) / 4. With v following the area (v = (1 + y) / 2) that is a band of rows.
    const int n = 256;
    PaintLayer layer(*render::CreateSphere(1.0f, 64, 48), n, n);
    SpherePainter sphere;
    sphere.radius = 1.5f;
    sphere.Paint(PaintTarget{&layer}, vec3(0, 2, 0));
    // On the unit sphere the squared distance to (0, 2, 0) is 5 - 4y, so the stamp reaches y >=
    // 0.6875. That is v = 0.84375, the start of row 216 of 256.
    const float cutV = (1.0f + (5.0f - 2.25f) / 4.0f) / 2.0f;
    int wrong = 0;
    for (int y = 0; y < n; ++y) {
        const float v = (y + 0.5f) / n;
        // Leaves out rows 213 to 218, where flat facets may differ from the true sphere.
        if (std::fabs(v - cutV) < 0.01f) continue;  // the faceted band edge
        for (int x = 0; x < n; ++x) wrong += Painted(layer, x, y) != (v > cutV);
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
