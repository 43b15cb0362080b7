/*
 * Checks that each inside texel goes to at most one registered colour: the nearest by summed byte
 * difference over the four channels, if within the threshold, with the later registration winning
 * a tie. Newly added colours show in the counts only after Refresh or a due Tick, so the tests
 * refresh after changing the rules. Short strips pin those rules down by hand. Larger generated
 * layers are compared with a brute-force reference, after a full count and again after partial
 * repaints, at 0 to 5 halvings.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "PaintTestUtil.h"
#include "engine/paint/ColorCounter.h"
#include "engine/paint/SpherePainter.h"

using namespace painttest;

namespace {

// A 4 x 1 layer, every texel inside, holding the given colours.
PaintLayerPtr Strip(std::vector<Color32> texels) {
    // The width follows the list, so callers pass one, two or four texels. Replacing the pixel
    // vector whole keeps its size right, as the layer is one row of that width.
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
    // By hand: (200, 0, 50) is 55 + 50 = 105 from red and 200 + 205 = 405 from blue; (10, 20, 240)
    // is 45 from blue. Transparent black is 255 + 255 = 510 from both, beyond 255, so it belongs
    // to no colour but still counts in the total.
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
    // 1020 is 4 * 255, the largest possible distance, so the threshold rules out nothing and only
    // nearness and order decide.
    ColorCounter counter(layer, 1020);
    for (const Color32& c : GetParam().order) counter.AddColor(c);
    counter.Refresh();
    EXPECT_EQ(counter.GetCount(GetParam().winner), 1);
}

// In the third case the earlier colour is 10 away and the later one 100, which shows that order
// matters only between equal distances.
INSTANTIATE_TEST_SUITE_P(
    All, ColorCounterTies,
    ::testing::Values(
        TieCase{"AThenB", {Color32(100, 0, 0, 255), Color32(0, 0, 100, 255)}, Color32(0, 0, 100, 255)},
        TieCase{"BThenA", {Color32(0, 0, 100, 255), Color32(100, 0, 0, 255)}, Color32(100, 0, 0, 255)},
        TieCase{"NearerEarlierStillWins",
                {Color32(60, 0, 50, 255), Color32(100, 0, 0, 255)},
                Color32(60, 0, 50, 255)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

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

// The limit is inclusive: distance 10 passes at 10 and fails at 9. At 0 only an exact match would
// count.
INSTANTIATE_TEST_SUITE_P(All, ColorCounterThreshold,
                         ::testing::Values(ColourThresholdCase{10, true}, ColourThresholdCase{9, false},
                                           ColourThresholdCase{11, true}, ColourThresholdCase{0, false}));

TEST(ColorCounter, ThresholdFromScalesByteUnits) {
    EXPECT_EQ(ColorCounter::ThresholdFrom(1.0f), 255);
    EXPECT_EQ(ColorCounter::ThresholdFrom(0.5f), 127);
    // 9 * 255 = 2295 is capped at 1020, the largest distance four channels can have.
    EXPECT_EQ(ColorCounter::ThresholdFrom(9.0f), 1020);
}

TEST(ColorCounter, RemovingAColourHandsItsTexelsToTheNextNearest) {
    const PaintLayerPtr layer = Strip({Color32(250, 0, 0, 255), Color32(250, 0, 0, 255)});
    ColorCounter counter(layer, 1020);
    const int red = counter.AddColor(kRed);
    counter.AddColor(kBlue);
    counter.Refresh();
    EXPECT_EQ(counter.GetCount(kRed), 2);
    // The texels are 5 from red and 250 + 255 = 505 from blue, both within 1020, so blue inherits
    // them. An id works once; removing it again returns false.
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
    // Halved 3 times, the 128 texels become 16 blocks of 8 per side. The colours meet at column
    // 64, a multiple of 8, so no block mixes red and blue and the ratios come out as exactly 0.5.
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

// Reference: each inside texel of the copy halved n times (block sums rounded half up), by brute
// force over every registration; counts by colour value, scaled back, and the inside total.
struct ReferenceCounts {
    // Keyed by value, so two registrations of one colour share an entry; GetCount likewise takes a
    // colour and not an id.
    std::map<uint32_t, int64_t> byColour;
    int64_t total = 0;
};

uint32_t Key(Color32 c) {
    // Red goes to the lowest byte and alpha to the highest: (128, 128, 128, 255) gives 0xFF808080.
    // Each byte is widened first, because it would otherwise promote to signed int, and an alpha
    // of 128 or more would be shifted into the sign bit.
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

ReferenceCounts Reference(const PaintLayer& layer, const std::vector<Color32>& colours, int threshold,
                          int n) {
    ReferenceCounts out;
    ForEachReducedTexel(layer, n, [&](const int (&v)[4], int64_t area) {
        out.total += area;
        int best = -1, bestDistance = 0;
        for (size_t c = 0; c < colours.size(); ++c) {
            const Color32 col = colours[c];
            const int d = std::abs(v[0] - col.r) + std::abs(v[1] - col.g) + std::abs(v[2] - col.b) +
                          std::abs(v[3] - col.a);
            // Comparing with <= hands a tie to the later registration: (50, 0, 50) is 100 from
            // index 0 and again from index 1, so best ends as 1. The threshold is tested first, so
            // a colour too far away never becomes best.
            if (d <= threshold && (best < 0 || d <= bestDistance)) best = int(c), bestDistance = d;
        }
        if (best >= 0) out.byColour[Key(colours[size_t(best)])] += area;
    });
    return out;
}

void ExpectMatchesReference(const ColorCounter& counter, const PaintLayer& layer,
                            const std::vector<Color32>& colours, const std::string& what) {
    // Threshold and halvings come from the counter itself, so the reference works by the settings
    // in force at the moment of the call.
    const ReferenceCounts expected = Reference(layer, colours, counter.threshold(), counter.downsample());
    ASSERT_EQ(counter.Total(), expected.total) << what;
    for (const Color32& c : colours) {
        const auto it = expected.byColour.find(Key(c));
        ASSERT_EQ(counter.GetCount(c), it == expected.byColour.end() ? 0 : it->second)
            << what << " colour " << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
    }
}

// Registered colours with ties built in: (100,0,0) and (0,0,100) are equally far from
// (50,0,50); grey is registered twice; the rest is spread out.
const std::vector<Color32> kRegistered = {
    Color32(100, 0, 0, 255),     Color32(0, 0, 100, 255),     Color32(128, 128, 128, 255),
    Color32(250, 250, 250, 0),   Color32(128, 128, 128, 255), Color32(20, 200, 40, 255),
    Color32(255, 255, 255, 255), Color32(0, 0, 0, 0),         Color32(200, 60, 150, 200)};

// Texel values that sit on ties, on the registered colours, or between them.
const std::vector<Color32> kPalette = {
    Color32(50, 0, 50, 255),     Color32(100, 0, 0, 255),   Color32(0, 0, 100, 255),
    Color32(128, 128, 128, 255), Color32(255, 255, 255, 0), Color32(60, 100, 80, 255),
    Color32(255, 255, 255, 255), Color32(0, 0, 0, 0),       Color32(200, 60, 150, 200),
    Color32(164, 94, 139, 228),  Color32(10, 100, 20, 255), Color32(255, 0, 255, 127)};

enum class Texture { Patches, Gradient, Noise, Bright };

struct ReferenceCase {
    const char* name;
    Texture texture;
    int threshold;
};

// A layer of 200 x 136 texels (partial units at the edges) whose mask is mostly inside with
// holes and ragged borders, so runs come in every length.
PaintLayerPtr NoisyLayer(Texture texture, std::mt19937& rng) {
    // Both sides divide by 8 but not by 16, so halving 4 or 5 times leaves part blocks at the
    // edges: 200 / 32 = 6.25 and 136 / 32 = 4.25.
    const int w = 200, h = 136;
    auto layer = std::make_shared<PaintLayer>(w, h);
    std::vector<uint8_t> mask(size_t(w) * h, 255);
    for (int i = 0; i < 40; ++i) {
        const int x0 = int(rng() % w), y0 = int(rng() % h), x1 = std::min(w, x0 + int(rng() % 24)),
                  y1 = std::min(h, y0 + int(rng() % 24));
        // Values from 100 to 155 lie on both sides of the inside limit at 128: some of these
        // rectangles become holes, others stay inside but pull down the average of their block.
        const uint8_t m = uint8_t(rng() % 2 ? 0 : 100 + rng() % 56);  // holes and borders near 128
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) mask[size_t(y) * w + x] = m;
    }
    layer->SetMask(mask);
    auto& pixels = layer->texture()->pixels();
    auto pick = [&] { return kPalette[rng() % kPalette.size()]; };
    switch (texture) {
        case Texture::Patches:
            std::fill(pixels.begin(), pixels.end(), pick());
            for (int i = 0; i < 60; ++i) {
                const Color32 c = pick();
                const int x0 = int(rng() % w), y0 = int(rng() % h),
                          x1 = std::min(w, x0 + 1 + int(rng() % 50)),
                          y1 = std::min(h, y0 + 1 + int(rng() % 50));
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) pixels[size_t(y) * w + x] = c;
            }
            for (int i = 0; i < 300; ++i) pixels[rng() % pixels.size()] = pick();  // specks
            break;
        case Texture::Gradient:
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // At x = 100, y = 10, t is 310 % 256 = 54. Green is 255 - t in two of every
                    // eight columns and 0 in the rest, which puts hard edges into the slow ramp.
                    // Alpha steps through 255 to 252, one step every eight columns.
                    const int t = (x * 3 + y) % 256;
                    pixels[size_t(y) * w + x] = Color32(uint8_t(t), uint8_t(x / 2 % 4 ? 0 : 255 - t),
                                                        uint8_t(y), uint8_t(255 - (x / 8) % 4));
                }
            break;
        case Texture::Noise:  // more distinct texels than the counter remembers
            for (auto& p : pixels)
                p = Color32(uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng()));
            break;
        case Texture::Bright:  // block sums at the top of their range
            // A full block after 5 halvings sums 1024 blue bytes of 255 to 261120, far more than
            // 16 bits hold, so a sum kept too narrow would show here.
            for (auto& p : pixels)
                p = Color32(uint8_t(255 - rng() % 3), uint8_t(255 - rng() % 2), 255,
                            uint8_t(250 + rng() % 6));
            break;
    }
    layer->MarkAllChanged();
    return layer;
}

class ColorCounterReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ColorCounterReference, FullAndIncrementalCountsMatchBruteForce) {
    std::mt19937 rng(11);
    const PaintLayerPtr layer = NoisyLayer(GetParam().texture, rng);
    std::vector<Color32> colours = kRegistered;
    // White is already registered and at most 2 + 1 + 0 + 5 = 8 from a raw Bright texel, just
    // within that case's threshold. This colour lies about as close to the averages, so the two
    // compete for them.
    colours.push_back(Color32(255, 253, 255, 253));  // what Bright averages to, about
    for (int n = 0; n <= 5; ++n) {
        const std::string at = "downsample " + std::to_string(n);
        // Each round builds a new counter on the same layer, with the repaints of earlier rounds
        // still in it. The first Refresh therefore has everything to count, while those after a
        // repaint can be partial.
        ColorCounter counter(layer, GetParam().threshold, n);
        for (const Color32& c : colours) counter.AddColor(c);
        counter.Refresh();
        ExpectMatchesReference(counter, *layer, colours, at);
        // Repaint a few rectangles with palette colours, then bring the counts up to date.
        for (int i = 0; i < 4; ++i) {
            const Color32 c = kPalette[rng() % kPalette.size()];
            // The ranges keep x1 at most 179 + 1 + 19 = 199 and y1 at most 119 + 1 + 15 = 135,
            // inside the 200 x 136 layer, so nothing needs clipping. The row width of 200 below
            // must match NoisyLayer.
            const int x0 = int(rng() % 180), y0 = int(rng() % 120), x1 = x0 + 1 + int(rng() % 20),
                      y1 = y0 + 1 + int(rng() % 16);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) layer->texture()->pixels()[size_t(y) * 200 + x] = c;
            layer->MarkChanged({x0, y0, x1 - x0, y1 - y0});
            counter.Refresh();
            ExpectMatchesReference(counter, *layer, colours, at + " after repaint " + std::to_string(i));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, ColorCounterReference,
                         ::testing::Values(ReferenceCase{"Patches", Texture::Patches, 255},
                                           ReferenceCase{"PatchesExact", Texture::Patches, 0},
                                           ReferenceCase{"PatchesAll", Texture::Patches, 1020},
                                           ReferenceCase{"Gradient", Texture::Gradient, 120},
                                           ReferenceCase{"Noise", Texture::Noise, 300},
                                           ReferenceCase{"Bright", Texture::Bright, 8}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ColorCounterReference, ChangedColoursAndThresholdsAreNotAnsweredFromBefore) {
    // The counter remembers where each texel went; every change of the rules must forget it.
    std::mt19937 rng(5);
    const PaintLayerPtr layer = NoisyLayer(Texture::Patches, rng);
    std::vector<Color32> colours = kRegistered;
    ColorCounter counter(layer, 255);
    std::vector<int> ids;
    for (const Color32& c : colours) ids.push_back(counter.AddColor(c));
    counter.Refresh();
    ExpectMatchesReference(counter, *layer, colours, "first count");
    // Only the rule changes, not a texel. A (50, 0, 50) texel is 100 from both (100, 0, 0) and (0,
    // 0, 100): under 255 it went to the later of the two, under 60 it belongs to nobody.
    counter.SetThreshold(60);
    counter.Refresh();
    ExpectMatchesReference(counter, *layer, colours, "threshold 60");
    ASSERT_TRUE(counter.RemoveColor(ids[1]));  // (50,0,50) now goes to (100,0,0)
    // The list mirrors the counter's registrations in the same order, because the reference
    // settles ties by position.
    colours.erase(colours.begin() + 1);
    counter.Refresh();
    ExpectMatchesReference(counter, *layer, colours, "one removed");
    const Color32 added(50, 0, 50, 255);
    counter.AddColor(added);
    colours.push_back(added);
    counter.Refresh();
    ExpectMatchesReference(counter, *layer, colours, "one added");
    // A remembered answer that still named a dropped colour would show as a wrong count for the
    // one added next.
    counter.ClearColors();
    counter.AddColor(kRegistered[0]);
    counter.Refresh();
    ExpectMatchesReference(counter, *layer, {kRegistered[0]}, "cleared, one added");
}

}  // namespace
