// Painting a procedural part and reading back its coverage, against the painted area worked out
// on paper.
#include <gtest/gtest.h>

#include "PaintTestUtil.h"
#include "engine/paint/ChannelCounter.h"
#include "engine/paint/ColorCounter.h"
#include "engine/paint/Percent.h"
#include "engine/paint/SpherePainter.h"

using namespace painttest;

namespace {

struct CoverageCase {
    const char* name;
    std::function<render::MeshPtr()> part;
    vec3 centre;
    float radius;
    double expected;  // painted area / total area
};

void PrintTo(const CoverageCase& c, std::ostream* os) {
    *os << c.name;
}

class Coverage : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(Coverage, PaintedShareMatchesTheAnalyticArea) {
    const CoverageCase& c = GetParam();
    auto layer = std::make_shared<PaintLayer>(*c.part(), 512, 512);
    // The toy's counters: a channel counter (threshold 0.5, downsample 3) and a colour counter.
    ChannelCounter channels(layer, ChannelCounter::ThresholdByte(0.5f), 3);
    ChannelCounter fullRes(layer, 127, 0);
    ColorCounter colours(layer, ColorCounter::ThresholdFrom(1.0f), 0);
    const Color32 paint(230, 40, 90, 255);
    colours.AddColor(paint);
    SpherePainter sphere;
    sphere.color = paint.ToColor();
    sphere.radius = c.radius;
    sphere.Paint(PaintTarget{layer.get(), glm::translate(mat4(1), vec3(3, -1, 2))},
                 c.centre + vec3(3, -1, 2));
    channels.Refresh();
    fullRes.Refresh();
    colours.Refresh();
    EXPECT_NEAR(Percent(fullRes.CountA(), fullRes.Total()) / 100.0, c.expected, 0.01 * c.expected)
        << "full resolution";
    EXPECT_NEAR(colours.GetRatio(paint), c.expected, 0.01 * c.expected) << "colour counter";
    // Halved three times, each edge of the painted region can gain or lose half a reduced texel.
    EXPECT_NEAR(channels.Ratio(3), c.expected, 0.025 * c.expected) << "downsample 3";
}

// A sphere stamp centred on a sphere of radius R reaches a cap of area pi rho^2.
// On a capsule (radius r) a stamp centred on the axis paints the band |y| <= sqrt(rho^2 - r^2).
const double kCapsuleArea = 4 * Mathf::PI * 0.25 + 2 * Mathf::PI * 0.5 * 2.0;
INSTANTIATE_TEST_SUITE_P(
    All, Coverage,
    ::testing::Values(CoverageCase{"SphereCapOnTheSide", [] { return render::CreateSphere(1.0f, 64, 48); },
                                   vec3(1, 0, 0), 1.0f, 0.25},
                      CoverageCase{"SphereCapTilted", [] { return render::CreateSphere(1.0f, 64, 48); },
                                   glm::normalize(vec3(1, 1, -1)), 0.8f, 0.16},
                      CoverageCase{"SphereCapOnThePole", [] { return render::CreateSphere(1.0f, 64, 48); },
                                   vec3(0, 1, 0), 1.2f, 0.36},
                      CoverageCase{"CapsuleBand", [] { return render::CreateCapsule(0.5f, 3.0f, 1, 64, 16); },
                                   vec3(0), 0.8f,
                                   2 * Mathf::PI * 0.5 * 2 * std::sqrt(0.64 - 0.25) / kCapsuleArea}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
