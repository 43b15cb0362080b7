#include <gtest/gtest.h>

#include "PaintTestUtil.h"
#include "engine/paint/ColorCounter.h"
#include "engine/paint/SpherePainter.h"

using namespace painttest;

namespace {

// A 4 x 1 layer, every texel inside, holding the given colours.
PaintLayerPtr Strip(std::vector<Color32> texels) {
    auto layer = std::make_shared<PaintLayer>(int(texels.size()), 1);
    layer->SetMask(std::vector<uint8_t>(texels.size(), 255));
    layer->texture()->pixels() = texels;
    layer->MarkAllChanged();
    return layer;
}

const Color32 kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255);

TEST(ColorCounter, EachTexelGoesToTheNearestColour) {
    const PaintLayerPtr layer =
        Strip({Color32(200, 0, 50, 255), Color32(10, 20, 240, 255), kGreen, Color32(0, 0, 0, 0)});
    ColorCounter counter(layer, 255);
    counter.AddColor(kRed);
    counter.AddColor(kBlue);
    EXPECT_EQ(counter.GetCount(kRed), 0) << "counts wait for a refresh";
    counter.Refresh();
    EXPECT_EQ(counter.Total(), 4);
    EXPECT_EQ(counter.GetCount(kRed), 1);
    EXPECT_EQ(counter.GetCount(kBlue), 1);
    EXPECT_EQ(counter.GetCount(kGreen), 0) << "not registered";
    // Green (0,255,0,255) is 510 from both: beyond the threshold, nobody's.
    const Color32 both[] = {kRed, kBlue, kRed};
    EXPECT_EQ(counter.GetCount(both), 2) << "a set counts each texel once";
    EXPECT_DOUBLE_EQ(counter.GetRatio(kRed), 0.25);
}

struct TieCase {
    const char* name;
    std::vector<Color32> order;
    Color32 winner;
};

class ColorCounterTies : public ::testing::TestWithParam<TieCase> {};

TEST_P(ColorCounterTies, LaterRegistrationWins) {
    // (50, 0, 50) is 100 from (100, 0, 0) and from (0, 0, 100).
    const PaintLayerPtr layer = Strip({Color32(50, 0, 50, 255)});
    ColorCounter counter(layer, 1020);
    for (const Color32& c : GetParam().order) counter.AddColor(c);
    counter.Refresh();
    EXPECT_EQ(counter.GetCount(GetParam().winner), 1);
}

INSTANTIATE_TEST_SUITE_P(
    All, ColorCounterTies,
    ::testing::Values(
        TieCase{"AThenB", {Color32(100, 0, 0, 255), Color32(0, 0, 100, 255)}, Color32(0, 0, 100, 255)},
        TieCase{"BThenA", {Color32(0, 0, 100, 255), Color32(100, 0, 0, 255)}, Color32(100, 0, 0, 255)},
        TieCase{"NearerEarlierStillWins",
                {Color32(60, 0, 50, 255), Color32(100, 0, 0, 255)},
                Color32(60, 0, 50, 255)}),
    [](const auto& info) { return std::string(info.param.name); });

struct ColourThresholdCase {
    int threshold;
    bool counted;
};

class ColorCounterThreshold : public ::testing::TestWithParam<ColourThresholdCase> {};

TEST_P(ColorCounterThreshold, SummedDifferenceMustBeWithinTheThreshold) {
    // (3, 4, 0, 252) is 3 + 4 + 0 + 3 = 10 from black.
    const PaintLayerPtr layer = Strip({Color32(3, 4, 0, 252)});
    ColorCounter counter(layer, GetParam().threshold);
    counter.AddColor(Color32(0, 0, 0, 255));
    counter.Refresh();
    EXPECT_EQ(counter.GetCount(Color32(0, 0, 0, 255)), GetParam().counted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(All, ColorCounterThreshold,
                         ::testing::Values(ColourThresholdCase{10, true}, ColourThresholdCase{9, false},
                                           ColourThresholdCase{11, true}, ColourThresholdCase{0, false}));

TEST(ColorCounter, ThresholdFromScalesByteUnits) {
    EXPECT_EQ(ColorCounter::ThresholdFrom(1.0f), 255);
    EXPECT_EQ(ColorCounter::ThresholdFrom(0.5f), 127);
    EXPECT_EQ(ColorCounter::ThresholdFrom(9.0f), 1020);
}

TEST(ColorCounter, RemovingAColourHandsItsTexelsToTheNextNearest) {
    const PaintLayerPtr layer = Strip({Color32(250, 0, 0, 255), Color32(250, 0, 0, 255)});
    ColorCounter counter(layer, 1020);
    const int red = counter.AddColor(kRed);
    counter.AddColor(kBlue);
    counter.Refresh();
    EXPECT_EQ(counter.GetCount(kRed), 2);
    EXPECT_TRUE(counter.RemoveColor(red));
    EXPECT_FALSE(counter.RemoveColor(red));
    counter.Refresh();
    EXPECT_EQ(counter.GetCount(kRed), 0);
    EXPECT_EQ(counter.GetCount(kBlue), 2);
    counter.ClearColors();
    counter.Refresh();
    EXPECT_EQ(counter.GetCount(kBlue), 0);
    EXPECT_EQ(counter.Total(), 2);
}

TEST(ColorCounter, SprayedPartSplitsByColourWithDownsample) {
    // Left half of the quad red, right half blue; counted on a copy halved 3 times.
    const PaintLayerPtr layer = QuadLayer(128);
    ColorCounter counter(layer, 255, 3);
    counter.interval = 1.0f;
    counter.AddColor(kRed);
    counter.AddColor(kBlue);
    SpherePainter sphere;
    sphere.radius = 1.0f;
    sphere.color = Color::red();
    sphere.Paint(PaintTarget{layer.get()},
                 glm::scale(glm::translate(mat4(1), vec3(-1, 0, 0)), vec3(1, 10, 10)));
    sphere.color = Color::blue();
    sphere.Paint(PaintTarget{layer.get()},
                 glm::scale(glm::translate(mat4(1), vec3(1, 0, 0)), vec3(1, 10, 10)));
    counter.Tick(0.5f);
    EXPECT_EQ(counter.GetCount(kRed), 0) << "interval not reached";
    counter.Tick(0.5f);
    EXPECT_EQ(counter.Total(), 128 * 128);
    EXPECT_DOUBLE_EQ(counter.GetRatio(kRed), 0.5);
    EXPECT_DOUBLE_EQ(counter.GetRatio(kBlue), 0.5);
}

TEST(ColorCounter, NoMaskTexelsGiveZeroRatios) {
    auto layer = std::make_shared<PaintLayer>(render::Mesh{}, 8, 8);
    ColorCounter counter(layer, 255, 5);
    counter.AddColor(kRed);
    counter.Refresh();
    EXPECT_EQ(counter.Total(), 0);
    EXPECT_EQ(counter.GetRatio(kRed), 0.0);
}

}  // namespace
