/*
 * Keeps threshold counts per unit alongside running totals for the layer. CountStrip recounts the
 * given units of one row, sixteen bytes at a time, and adds only the difference from each unit's
 * former count to the totals. Units that were not recounted therefore keep their share without
 * being read again.
 */
#include "engine/paint/ChannelCounter.h"

#include <cstring>

namespace engine::paint {

namespace {

typedef uint8_t U8x16 __attribute__((vector_size(16)));
static_assert(sizeof(Color32) == 4, "texels are packed RGBA bytes");

// Sixteen byte lanes counting bytes >= threshold (lane j is channel j % 4), emptied into the
// totals before they can wrap.
struct Lanes {
    U8x16 lanes{};
    int pending = 0;
    int32_t counts[4] = {0, 0, 0, 0};
    void Flush() {
        // Sixteen lanes hold four whole texels, so j & 3 is the channel.
        for (int j = 0; j < 16; ++j) counts[j & 3] += lanes[j];
        lanes = U8x16{};
        pending = 0;
    }
};

}  // namespace

ChannelCounter::ChannelCounter(PaintLayerPtr layer, uint8_t threshold, int downsample)
    : TexelCounter(std::move(layer), downsample), threshold_(threshold) {
    // Called here because a base constructor cannot dispatch to this class's overrides, and
    // threshold_ is set by now.
    Refresh();
}

uint8_t ChannelCounter::ThresholdByte(float threshold) {
    // A non-finite threshold becomes 0, which every byte reaches.
    return static_cast<uint8_t>(Mathf::Clamp01(std::isfinite(threshold) ? threshold : 0.0f) * 255.0f);
}

void ChannelCounter::SetThreshold(uint8_t threshold) {
    if (threshold == threshold_) return;
    threshold_ = threshold;
    Invalidate();
}

int64_t ChannelCounter::Count(int channel) const {
    if (channel < 0 || channel > 3) return 0;
    return counts_[channel] * scale();
}

double ChannelCounter::Ratio(int channel) const {
    const int64_t total = Total();
    return total > 0 ? static_cast<double>(Count(channel)) / static_cast<double>(total) : 0.0;
}

void ChannelCounter::ResetCounts(size_t unitCount) {
    // Both are cleared together, since the totals must stay the sum of the unit counts.
    unitCounts_.assign(unitCount, {0, 0, 0, 0});
    counts_ = {0, 0, 0, 0};
}

void ChannelCounter::CountStrip(int unitRow, const std::vector<int>& columns) {
    thread_local std::vector<Lanes> strip;  // one per unit of the strip
    strip.assign(columns.size(), Lanes{});
    U8x16 thresholds;
    for (int j = 0; j < 16; ++j) thresholds[j] = threshold_;
    const uint8_t threshold = threshold_;
    ForEachRunInStrip(unitRow, columns, [&](size_t k, const Color32* pixels, int count) {
        Lanes& l = strip[k];
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(pixels);
        const size_t length = static_cast<size_t>(count) * 4;
        const int vectors = static_cast<int>(length / 16);
        // Each vector adds at most 1 to a byte lane, so 255 is the limit: with 200 pending and 60
        // to come, the lanes are emptied first. A single run must not exceed 255 vectors.
        if (l.pending + vectors > 255) l.Flush();
        U8x16 lanes = l.lanes;
        for (int i = 0; i < vectors; ++i) {
            U8x16 v;
            std::memcpy(&v, bytes + i * 16, 16);
            // A true comparison sets the lane to all ones, which is -1, so subtracting it adds
            // one.
            lanes -= reinterpret_cast<U8x16>(v >= thresholds);
        }
        l.lanes = lanes;
        l.pending += vectors;
        // Handles the last one to three texels: six texels are 24 bytes, one vector and eight
        // bytes here.
        for (size_t i = static_cast<size_t>(vectors) * 16; i < length; ++i)
            l.counts[i & 3] += bytes[i] >= threshold;
    });
    for (size_t k = 0; k < columns.size(); ++k) {
        strip[k].Flush();
        std::array<int32_t, 4>& unit = unitCounts_[UnitIndex(columns[k], unitRow)];
        for (int c = 0; c < 4; ++c) {
            // A unit going from 40 to 55 adds 15, and an unchanged one adds 0.
            counts_[c] += strip[k].counts[c] - unit[c];
            unit[c] = strip[k].counts[c];
        }
    }
}

}  // namespace engine::paint
