// Counts, per channel (R, G, B, A), the mask-inside texels of a layer whose byte is at least a
// threshold, plus the mask total: a part's painted share is CountA() over Total().
#pragma once

#include <array>

#include "engine/paint/TexelCounter.h"

namespace engine::paint {

class ChannelCounter : public TexelCounter {
public:
    explicit ChannelCounter(PaintLayerPtr layer, uint8_t threshold = 127, int downsample = 0);

    // The byte of a 0..1 threshold: truncated, so 0.5 gives 127.
    static uint8_t ThresholdByte(float threshold);

    uint8_t threshold() const { return threshold_; }
    void SetThreshold(uint8_t threshold);

    int64_t Count(int channel) const;  // 0 R, 1 G, 2 B, 3 A
    int64_t CountR() const { return Count(0); }
    int64_t CountG() const { return Count(1); }
    int64_t CountB() const { return Count(2); }
    int64_t CountA() const { return Count(3); }
    // Count over total, 0 when there are no mask texels.
    double Ratio(int channel) const;

private:
    void ResetCounts(size_t unitCount) override;
    void CountStrip(int unitRow, const std::vector<int>& columns) override;

    uint8_t threshold_;
    std::vector<std::array<int32_t, 4>> unitCounts_;
    std::array<int64_t, 4> counts_{};
};

}  // namespace engine::paint
