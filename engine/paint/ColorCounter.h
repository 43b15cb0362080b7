// Sorts the mask-inside texels of a layer by paint colour: each texel goes to the registered
// colour nearest to it (smallest summed absolute RGBA byte difference), if that difference is
// within the threshold; on a tie the colour registered later wins. Gives each colour's count and
// ratio of the mask total, and the count of a set of colours. Usually refreshed every `interval`
// seconds through Tick.
#pragma once

#include <span>

#include "engine/paint/TexelCounter.h"

namespace engine::paint {

class ColorCounter : public TexelCounter {
public:
    static constexpr int kMaxColors = 254;

    explicit ColorCounter(PaintLayerPtr layer, int threshold = 255, int downsample = 0);

    // The summed byte difference of a 0..4 threshold (truncated): 1 gives 255.
    static int ThresholdFrom(float threshold);

    int threshold() const { return threshold_; }
    void SetThreshold(int threshold);

    // Registers a colour; the id removes it again. Counts read 0 until the next refresh.
    int AddColor(Color32 color);
    bool RemoveColor(int id);
    void ClearColors();
    int colorCount() const { return static_cast<int>(colors_.size()); }

    // Texels assigned to this colour (summed over its registrations).
    int64_t GetCount(Color32 color) const;
    // GetCount over Total(), 0 when there are no mask texels.
    double GetRatio(Color32 color) const;
    // Texels assigned to any of the colours (each counted once).
    int64_t GetCount(std::span<const Color32> colors) const;

private:
    struct Entry {
        int id;
        Color32 color;
    };
    // A texel word (its RGBA bytes) and the slot it goes to: a colour's index, or colorCount()
    // when none.
    struct CacheEntry {
        uint32_t word;
        uint32_t slot;
    };
    static constexpr int kCacheBits = 14;
    static constexpr int kStripRows = 4;

    void ResetCounts(size_t unitCount) override;
    void CountStrip(int unitRow, const std::vector<int>& columns) override;
    // Counts the strip's texels into strip_: per unit kStripRows rows of stripStride_ slots, the
    // first colorCount() + 1 used, summed when the strip is done.
    void CountRuns(int unitRow, const std::vector<int>& columns);
    // Index of the colour a texel goes to, or kMaxColors when none.
    int Nearest(Color32 texel) const;
    uint32_t SlotOf(uint32_t word) const;
    void ForgetSlots() { cacheValid_ = false; }

    int threshold_;
    int nextId_ = 1;
    std::vector<Entry> colors_;
    std::vector<int32_t> unitCounts_;  // unit-major, one per colour
    std::vector<int64_t> counts_;
    std::vector<int32_t> strip_;
    size_t stripStride_ = 1;
    // Painted textures hold few distinct texels: each one's slot is remembered, direct-mapped
    // by a hash of its word, until the colours or the threshold change.
    std::vector<CacheEntry> cache_;
    bool cacheValid_ = false;
};

}  // namespace engine::paint
