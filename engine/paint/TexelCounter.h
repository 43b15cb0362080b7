// Common ground of the coverage counters: which texels of a layer are counted (mask-inside
// texels of the layer's copy halved `downsample` times), and keeping the counts current. The
// layer is split into square units of whole tiles; each unit's counts are kept, and a refresh
// recounts only the units whose tiles changed since the last one, a row of units at a time so
// memory is read in order.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/paint/PaintLayer.h"

namespace engine::paint {

class TexelCounter {
public:
    TexelCounter(PaintLayerPtr layer, int downsample);
    virtual ~TexelCounter() = default;
    TexelCounter(const TexelCounter&) = delete;
    TexelCounter& operator=(const TexelCounter&) = delete;

    // Seconds between refreshes driven by Tick (0: every tick).
    float interval = 0.0f;
    void Tick(float deltaTime);
    // Brings the counts up to date with the texels changed since the last refresh.
    void Refresh();
    // Counts every texel again.
    void Recount();

    // Mask-inside texels, scaled back to full resolution (x 4^downsample) like every count.
    int64_t Total() const { return insideTotal_ * scale_; }
    int downsample() const { return downsample_; }
    int requestedDownsample() const { return requestedDownsample_; }
    void SetDownsample(int downsample);
    const PaintLayerPtr& layer() const { return layer_; }
    // Units recounted by the last refresh (a full count visits them all).
    int unitsCountedLastRefresh() const { return unitsCounted_; }

protected:
    // Storage for `unitCount` units, every count zero.
    virtual void ResetCounts(size_t unitCount) = 0;
    // Recounts the units of unit row `unitRow` at the given columns (ascending), replacing what
    // they counted before; ForEachRunInStrip hands out their texels.
    virtual void CountStrip(int unitRow, const std::vector<int>& columns) = 0;
    // Everything must be counted again at the next refresh (a setting changed).
    void Invalidate() { countAll_ = true; }
    int64_t scale() const { return scale_; }
    size_t UnitIndex(int column, int unitRow) const {
        return static_cast<size_t>(unitRow) * unitsX_ + column;
    }

    // Calls fn(k, pixels, count) for runs of mask-inside (reduced) texels of the unit at
    // columns[k] in the unit row, in memory order; a run lies in one unit (at most 32 texels).
    template <class Fn>
    void ForEachRunInStrip(int unitRow, const std::vector<int>& columns, Fn&& fn);

private:
    void Layout();
    void CountUnits(bool all);
    const Color32* ReducedRun(int ry, int x0, int x1);

    PaintLayerPtr layer_;
    int requestedDownsample_ = 0;
    int downsample_ = 0;
    int64_t scale_ = 1;
    const PaintLayer::MaskLevel* level_ = nullptr;
    int unitTexels_ = 32;  // reduced texels per unit side (a power of two)
    int unitShift_ = 5;
    int unitTiles_ = 1;  // layer tiles per unit side
    int unitsX_ = 0, unitsY_ = 0;
    std::vector<int64_t> unitInside_;
    int64_t insideTotal_ = 0;
    uint64_t seenGeneration_ = 0;
    uint64_t seenMaskVersion_ = 0;
    bool layoutStale_ = true;
    bool countAll_ = true;
    float elapsed_ = 0.0f;
    int unitsCounted_ = 0;
    std::vector<int> columns_;
    std::vector<std::pair<size_t, size_t>> groups_;
    std::vector<Color32> reduced_;
    std::vector<uint8_t> bands_;  // partial block sums while reducing by 16 or more
};

template <class Fn>
__attribute__((always_inline)) inline void TexelCounter::ForEachRunInStrip(int unitRow,
                                                                           const std::vector<int>& columns,
                                                                           Fn&& fn) {
    const PaintLayer::MaskLevel* level = level_;
    if (!level || columns.empty()) return;
    const int unitTexels = unitTexels_, unitShift = unitShift_, levelWidth = level->width;
    const int y0 = unitRow * unitTexels, y1 = std::min(level->height, y0 + unitTexels);
    const Color32* pixels = layer_->texture()->data();
    const size_t width = static_cast<size_t>(layer_->width());
    const bool reduce = downsample_ > 0;
    const PaintLayer::Span* spans = level->spans.data();
    const uint32_t* rowStart = level->rowStart.data();
    // Runs of consecutive columns: [first slot, last slot].
    groups_.clear();
    for (size_t k = 0; k < columns.size();) {
        size_t g = k;
        while (g + 1 < columns.size() && columns[g + 1] == columns[g] + 1) ++g;
        groups_.push_back({k, g});
        k = g + 1;
    }
    for (int ry = y0; ry < y1; ++ry) {
        const PaintLayer::Span* span = spans + rowStart[ry];
        const PaintLayer::Span* const last = spans + rowStart[ry + 1];
        for (const auto& [first, lastSlot] : groups_) {
            const int gx0 = columns[first] * unitTexels;
            const int gx1 = std::min(levelWidth, (columns[lastSlot] + 1) * unitTexels);
            while (span != last && span->end <= gx0) ++span;
            for (const PaintLayer::Span* s = span; s != last && s->begin < gx1; ++s) {
                int b = std::max<int>(s->begin, gx0);
                const int e = std::min<int>(s->end, gx1);
                if (b >= e) continue;
                const Color32* run = reduce ? ReducedRun(ry, b, e) : pixels + ry * width + b;
                while (b < e) {  // split where units meet
                    const int unit = b >> unitShift;
                    const int m = std::min(e, (unit + 1) << unitShift) - b;
                    fn(first + static_cast<size_t>(unit - columns[first]), run, m);
                    run += m;
                    b += m;
                }
            }
        }
    }
}

}  // namespace engine::paint
