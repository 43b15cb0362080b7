/*
 * Checks how many texels inside a layer's mask reach a threshold byte in each channel, at full
 * size or on a copy halved several times. A counter counts once when it is built and keeps those
 * numbers until Refresh or a due Tick. Small layers pin down thresholds and rounding by hand, a
 * plain reference covers noise, and the incremental tests compare refreshed counts with a new
 * counter. Writes through pixels() are followed by MarkAllChanged; other edits go to the texture
 * without it, and the counter has to notice them.
 */
#include <gtest/gtest.h>

#include <random>

#include "PaintTestUtil.h"
#include "engine/paint/ChannelCounter.h"
#include "engine/paint/SpherePainter.h"

using namespace painttest;

namespace {

// A layer whose mask and pixels are set directly.
PaintLayerPtr FlatLayer(int w, int h, uint8_t mask = 255) {
    auto layer = std::make_shared<PaintLayer>(w, h);
    layer->SetMask(std::vector<uint8_t>(size_t(w) * h, mask));
    return layer;
}

void SetAll(PaintLayer& layer, Color32 c) {
    layer.texture()->Fill(c);  // behind the layer's back: counters must notice
}

struct ThresholdCase {
    uint8_t value;
    uint8_t threshold;
    bool counted;
};

class ChannelThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(ChannelThreshold, CountsBytesAtOrAboveTheThreshold) {
    const ThresholdCase c = GetParam();
    const PaintLayerPtr layer = FlatLayer(8, 8);
    // Each channel in turn holds the value; the others sit on the opposite side.
    for (int channel = 0; channel < 4; ++channel) {
        uint8_t bytes[4];
        // The other channels get the value with the opposite result, so a count taken from the
        // wrong channel fails. With {127, 127, true} and channel 0 the texel is (127, 0, 0, 0):
        // channel 0 counts 64, the others 0.
        for (int k = 0; k < 4; ++k) bytes[k] = k == channel ? c.value : (c.counted ? 0 : 255);
        SetAll(*layer, Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
        ChannelCounter counter(layer, c.threshold);
        EXPECT_EQ(counter.Total(), 64);
        EXPECT_EQ(counter.Count(channel), c.counted ? 64 : 0) << "channel " << channel;
        // At threshold 0 the zero bytes in the other channels count as well, so there is no
        // opposite result to expect.
        for (int k = 0; k < 4 && c.threshold > 0; ++k) {
            if (k != channel) {
                EXPECT_EQ(counter.Count(k), c.counted ? 0 : 64);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, ChannelThreshold,
                         ::testing::Values(ThresholdCase{127, 127, true}, ThresholdCase{126, 127, false},
                                           ThresholdCase{128, 127, true}, ThresholdCase{255, 255, true},
                                           ThresholdCase{254, 255, false}, ThresholdCase{0, 0, true},
                                           ThresholdCase{1, 1, true}, ThresholdCase{0, 1, false}));

TEST(ChannelCounter, ThresholdByteTruncates) {
    EXPECT_EQ(ChannelCounter::ThresholdByte(0.5f), 127);
    EXPECT_EQ(ChannelCounter::ThresholdByte(1.0f), 255);
    EXPECT_EQ(ChannelCounter::ThresholdByte(0.0f), 0);
    EXPECT_EQ(ChannelCounter::ThresholdByte(2.0f), 255);
    // Converting NaN straight to an integer is undefined in C++, so it has to be caught first; it
    // ends as 0, a threshold that every byte reaches.
    EXPECT_EQ(ChannelCounter::ThresholdByte(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(ChannelCounter, MaskByte128IsInside127IsNot) {
    auto layer = std::make_shared<PaintLayer>(4, 4, Color(1, 1, 1, 1));
    std::vector<uint8_t> mask(16, 0);
    // Two of the 16 texels have a mask of 128 or more. All texels are opaque, so the ratio is 2 /
    // 2: it is taken over the inside texels, not the whole layer.
    mask[0] = 128;
    mask[1] = 127;
    mask[2] = 255;
    mask[3] = 1;
    layer->SetMask(mask);
    ChannelCounter counter(layer, 127);
    EXPECT_EQ(counter.Total(), 2);
    EXPECT_EQ(counter.CountA(), 2);
    EXPECT_DOUBLE_EQ(counter.Ratio(3), 1.0);
}

TEST(ChannelCounterDownsample, BlockAverageRoundsHalfUpBeforeTheThreshold) {
    // One 2x2 block, halved once: alpha 0, 0, 255, 255 averages 127.5, which rounds to 128.
    const PaintLayerPtr layer = FlatLayer(2, 2);
    auto& px = layer->texture()->pixels();
    px[0] = px[1] = Color32(0, 0, 0, 0);
    px[2] = px[3] = Color32(0, 0, 0, 255);
    layer->MarkAllChanged();
    ChannelCounter counter(layer, 128, 1);
    EXPECT_EQ(counter.downsample(), 1);
    EXPECT_EQ(counter.Total(), 4) << "one reduced texel, scaled back by 4";
    EXPECT_EQ(counter.CountA(), 4);
    px[3] = Color32(0, 0, 0, 254);  // 509 / 4 rounds to 127
    layer->MarkAllChanged();
    counter.Refresh();
    EXPECT_EQ(counter.CountA(), 0);
    // No texel changes here; the new threshold alone must make the next Refresh recount.
    counter.SetThreshold(127);
    counter.Refresh();
    EXPECT_EQ(counter.CountA(), 4);
}

TEST(ChannelCounterDownsample, MaskBlockAverageDecidesInside) {
    const PaintLayerPtr layer = std::make_shared<PaintLayer>(4, 2);
    // Each 2 x 2 block takes two texels from either row: 510 / 4 = 127.5 rounds up to 128, 509 / 4
    // = 127.25 down to 127. The one inside block stands for 4 texels.
    layer->SetMask({255, 255, 255, 254, 0, 0, 0, 0});  // blocks: 127.5 -> in, 127.25 -> out
    ChannelCounter counter(layer, 0, 1);
    EXPECT_EQ(counter.Total(), 4);
}

TEST(ChannelCounterDownsample, StepsAreClampedToTheLayerSize) {
    const PaintLayerPtr layer = FlatLayer(8, 4);
    // 8 x 4 halves twice to 2 x 1 and no further. Each of the 2 texels left stands for 4 * 4 = 16,
    // hence the total of 32.
    ChannelCounter counter(layer, 0, 5);
    EXPECT_EQ(counter.downsample(), 2);
    EXPECT_EQ(counter.requestedDownsample(), 5);
    EXPECT_EQ(counter.Total(), 32);
}

// Reference: reduce by exact block sums (rounded half up), threshold, scale.
std::array<int64_t, 5> Reference(const PaintLayer& layer, uint8_t threshold, int n) {
    std::array<int64_t, 5> out{};
    ForEachReducedTexel(layer, n, [&](const int (&v)[4], int64_t area) {
        out[4] += area;
        for (int k = 0; k < 4; ++k) out[k] += v[k] >= threshold ? area : 0;
    });
    return out;
}

TEST(ChannelCounterDownsample, MatchesTheReferenceOnNoise) {
    const int w = 96, h = 64;  // not a multiple of every unit size
    auto layer = std::make_shared<PaintLayer>(w, h);
    std::mt19937 rng(7);
    std::vector<uint8_t> mask(size_t(w) * h);
    // Random mask bytes average close to 127.5 over large blocks, so a slight rounding error would
    // move a whole block across the inside limit. At n = 5 the layer is just 3 x 2 blocks of 1024
    // texels.
    for (auto& m : mask) m = uint8_t(rng() % 256);
    layer->SetMask(mask);
    for (auto& p : layer->texture()->pixels())
        p = Color32(uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng()));
    layer->MarkAllChanged();
    for (int n = 0; n <= 5; ++n) {
        ChannelCounter counter(layer, 131, n);
        const auto expected = Reference(*layer, 131, n);
        EXPECT_EQ(counter.Total(), expected[4]) << "downsample " << n;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(counter.Count(k), expected[k]) << "downsample " << n << " channel " << k;
    }
}

TEST(ChannelCounterIncremental, StampsRecountOnlyTheirTilesAndMatchAFullCount) {
    // A painted sphere part; after each stamp the refreshed counts equal a fresh full count.
    auto layer = std::make_shared<PaintLayer>(*render::CreateSphere(1.0f, 32, 24), 256, 256);
    for (int n : {0, 3}) {
        // Wipes what the round before painted, so both rounds start with alpha 0 and, with the
        // reseeded generator, use the same stamps.
        layer->texture()->Fill(Color32(255, 255, 255, 0));
        ChannelCounter counter(layer, 127, n);
        const int allUnits = counter.unitsCountedLastRefresh();
        EXPECT_GT(allUnits, 0);
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> u(-1.2f, 1.2f);
        SpherePainter sphere;
        sphere.radius = 0.15f;
        sphere.hardness = 0.3f;
        for (int i = 0; i < 25; ++i) {
            // Red runs from 0.02 to 0.98, to either side of the threshold near 0.5. At full
            // strength green falls below it and alpha rises above it, so counts must go down as
            // well as up.
            sphere.color = Color(u(rng) * 0.4f + 0.5f, 0.2f, 0.9f, 1);
            sphere.Paint(PaintTarget{layer.get()}, vec3(u(rng), u(rng), u(rng)));
            counter.Refresh();
            // Equal counts alone would not tell an incremental refresh from a full one; this bound
            // does. A stamp that misses the surface passes too.
            EXPECT_LT(counter.unitsCountedLastRefresh(), allUnits / 2) << "stamp " << i;
            ChannelCounter fresh(layer, 127, n);
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(counter.Count(k), fresh.Count(k)) << "stamp " << i << " channel " << k;
        }
        counter.Refresh();
        EXPECT_EQ(counter.unitsCountedLastRefresh(), 0) << "nothing changed, nothing recounted";
    }
}

TEST(ChannelCounterIncremental, EditsBehindTheLayersBackTriggerAFullCount) {
    const PaintLayerPtr layer = QuadLayer(64);
    ChannelCounter counter(layer, 127);
    EXPECT_EQ(counter.CountA(), 0);
    layer->texture()->SetPixel(5, 5, Color32(0, 0, 0, 255));
    counter.Refresh();
    EXPECT_EQ(counter.CountA(), 1);
}

TEST(ChannelCounterIncremental, MaskRebuildIsPickedUp) {
    render::Mesh half = *render::CreateQuad(vec2(2));
    auto layer = std::make_shared<PaintLayer>(half, 32, 32, Color(1, 1, 1, 1));
    ChannelCounter counter(layer, 127);
    EXPECT_EQ(counter.Total(), 32 * 32);
    // Squeezes the uvs into half the width, so the rebuilt mask covers 16 of 32 columns. The
    // pixels stay opaque, so CountA follows the mask.
    for (vec2& uv : half.uvs) uv.x *= 0.5f;
    layer->Rebuild(half);
    counter.Refresh();
    EXPECT_EQ(counter.Total(), 16 * 32);
    EXPECT_EQ(counter.CountA(), 16 * 32);
}

TEST(ChannelCounterIncremental, TickRefreshesOnceTheIntervalHasPassed) {
    const PaintLayerPtr layer = QuadLayer(16);
    ChannelCounter counter(layer, 127);
    counter.interval = 1.0f;
    SpherePainter sphere;
    sphere.radius = 10;
    sphere.Paint(PaintTarget{layer.get()}, vec3(0));
    // Elapsed time adds up across calls: 0.6 is short of the interval, 0.6 + 0.4 reaches it and
    // the stamp is counted.
    counter.Tick(0.6f);
    EXPECT_EQ(counter.CountA(), 0);
    counter.Tick(0.4f);
    EXPECT_EQ(counter.CountA(), 256);
}

TEST(ChannelCounter, EmptyOrBrokenLayersCountZero) {
    ChannelCounter none(nullptr, 127);
    EXPECT_EQ(none.Total(), 0);
    EXPECT_EQ(none.Ratio(3), 0.0);
    auto empty = std::make_shared<PaintLayer>(render::Mesh{}, 16, 16, Color::white());
    ChannelCounter noMask(empty, 127, 3);
    EXPECT_EQ(noMask.Total(), 0);
    EXPECT_EQ(noMask.CountA(), 0);
    EXPECT_EQ(noMask.Ratio(3), 0.0);
    const PaintLayerPtr resized = QuadLayer(16, Color::white());
    ChannelCounter counter(resized, 127);
    EXPECT_EQ(counter.CountA(), 256);
    // The texture now has 4 x 4 texels against a 16 x 16 mask. Going by the mask would read past
    // the pixels, so a mismatch has to count as nothing.
    resized->texture()->Resize(4, 4, Color32(0, 0, 0, 255));
    counter.Refresh();
    EXPECT_EQ(counter.Total(), 0);
    EXPECT_EQ(counter.CountA(), 0);
    EXPECT_EQ(counter.Count(7), 0);
}

}  // namespace
