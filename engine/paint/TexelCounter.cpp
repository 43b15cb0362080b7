#include "engine/paint/TexelCounter.h"

#include <cstring>

namespace engine::paint {

namespace {

typedef uint8_t U8x16 __attribute__((vector_size(16)));
typedef uint16_t U16x8 __attribute__((vector_size(16)));

U16x8 Load16(const uint8_t* p) {
    U16x8 v;
    std::memcpy(&v, p, 16);
    return v;
}

}  // namespace

TexelCounter::TexelCounter(PaintLayerPtr layer, int downsample)
    : layer_(std::move(layer)), requestedDownsample_(std::max(0, downsample)) {}

void TexelCounter::SetDownsample(int downsample) {
    requestedDownsample_ = std::max(0, downsample);
    layoutStale_ = true;
}

void TexelCounter::Tick(float deltaTime) {
    if (std::isfinite(deltaTime) && deltaTime > 0.0f) elapsed_ += deltaTime;
    if (elapsed_ + 1e-6f >= interval) {
        elapsed_ = 0.0f;
        Refresh();
    }
}

void TexelCounter::Layout() {
    level_ = nullptr;
    unitsX_ = unitsY_ = 0;
    unitInside_.clear();
    insideTotal_ = 0;
    downsample_ = 0;
    scale_ = 1;
    if (!layer_ || !layer_->valid() || layer_->width() == 0 || layer_->height() == 0) return;
    downsample_ = layer_->ClampDownsample(requestedDownsample_);
    scale_ = int64_t{1} << (2 * downsample_);
    level_ = &layer_->MaskAt(downsample_);
    const int block = level_->block;
    // A unit is a square of whole tiles, at least one reduced texel wide.
    const int unitSize = std::max(PaintLayer::kTileSize, block);
    unitTexels_ = unitSize / block;
    unitShift_ = 0;
    while ((1 << unitShift_) < unitTexels_) ++unitShift_;
    unitTiles_ = unitSize / PaintLayer::kTileSize;
    unitsX_ = (level_->width + unitTexels_ - 1) / unitTexels_;
    unitsY_ = (level_->height + unitTexels_ - 1) / unitTexels_;
    unitInside_.assign(static_cast<size_t>(unitsX_) * unitsY_, 0);
    for (int ry = 0; ry < level_->height; ++ry)
        for (uint32_t k = level_->rowStart[ry]; k < level_->rowStart[ry + 1]; ++k) {
            const PaintLayer::Span& s = level_->spans[k];
            for (int x = s.begin; x < s.end;) {  // a span may cross unit columns
                const int ux = x / unitTexels_;
                const int e = std::min<int>(s.end, (ux + 1) * unitTexels_);
                unitInside_[UnitIndex(ux, ry / unitTexels_)] += e - x;
                x = e;
            }
        }
    for (int64_t n : unitInside_) insideTotal_ += n;
    reduced_.assign(level_->width, Color32());
    seenMaskVersion_ = layer_->maskVersion();
}

void TexelCounter::Recount() {
    countAll_ = true;
    Refresh();
}

void TexelCounter::Refresh() {
    unitsCounted_ = 0;
    if (layer_) layer_->SyncExternalEdits();
    const bool usable = layer_ && layer_->valid() && layer_->width() > 0 && layer_->height() > 0;
    if (!usable) {
        Layout();  // counts read zero until the layer is usable again
        ResetCounts(0);
        layoutStale_ = true;
        return;
    }
    if (layoutStale_ || !level_ || layer_->maskVersion() != seenMaskVersion_) {
        Layout();
        layoutStale_ = false;
        countAll_ = true;
    }
    if (countAll_) ResetCounts(unitInside_.size());
    CountUnits(countAll_);
    countAll_ = false;
    seenGeneration_ = layer_->changeGeneration();
}

void TexelCounter::CountUnits(bool all) {
    const std::vector<uint64_t>& tiles = layer_->tileGenerations();
    const int tilesX = layer_->tilesX(), tilesY = layer_->tilesY();
    for (int uy = 0; uy < unitsY_; ++uy) {
        columns_.clear();
        for (int ux = 0; ux < unitsX_; ++ux) {
            if (unitInside_[UnitIndex(ux, uy)] == 0) continue;
            bool changed = all;
            const int tx1 = std::min(tilesX, (ux + 1) * unitTiles_),
                      ty1 = std::min(tilesY, (uy + 1) * unitTiles_);
            for (int ty = uy * unitTiles_; ty < ty1 && !changed; ++ty)
                for (int tx = ux * unitTiles_; tx < tx1 && !changed; ++tx)
                    changed = tiles[static_cast<size_t>(ty) * tilesX + tx] > seenGeneration_;
            if (changed) columns_.push_back(ux);
        }
        if (columns_.empty()) continue;
        CountStrip(uy, columns_);
        unitsCounted_ += static_cast<int>(columns_.size());
    }
}

namespace {

typedef uint32_t U32x4 __attribute__((vector_size(16)));

// Box sums of B x B blocks of RGBA texels, rounded half up to bytes. Rows are summed in 16-bit
// lanes per 16-byte chunk (four texels), held in registers over the block: the lanes take whole
// 16-bit words (red + 256 green, blue + 256 alpha) and the odd bytes alone; the even bytes are
// the difference, exact modulo 2^16, which one lane of a block of up to 32 texels a side cannot
// exceed. The four texels of a chunk are then added in 32 bits.
template <int B>
void ReduceBlocks(const uint8_t* base, size_t stride, int count, Color32* out) {
    static_assert(B >= 4 && B <= 32, "whole chunks, lanes within 16 bits");
    constexpr int kChunks = B / 4;
    constexpr int kShift = B == 4 ? 4 : B == 8 ? 6 : B == 16 ? 8 : 10;
    constexpr uint32_t kHalf = (1u << kShift) >> 1;
    for (int x = 0; x < count; ++x) {
        const uint8_t* p = base + static_cast<size_t>(x) * B * 4;
        U16x8 words{}, odd{};
        for (int dy = 0; dy < B; ++dy)
            for (int c = 0; c < kChunks; ++c) {
                const U16x8 v = Load16(p + dy * stride + c * 16);
                words += v;
                odd += v >> 8;
            }
        const U16x8 even = words - (odd << 8);
        // Lanes hold texel k's (red, blue) or (green, alpha) at 2k, 2k + 1.
        const U32x4 rbLow = __builtin_convertvector(__builtin_shufflevector(even, even, 0, 1, 2, 3), U32x4);
        const U32x4 rbHigh = __builtin_convertvector(__builtin_shufflevector(even, even, 4, 5, 6, 7), U32x4);
        const U32x4 gaLow = __builtin_convertvector(__builtin_shufflevector(odd, odd, 0, 1, 2, 3), U32x4);
        const U32x4 gaHigh = __builtin_convertvector(__builtin_shufflevector(odd, odd, 4, 5, 6, 7), U32x4);
        U32x4 rb = rbLow + rbHigh, ga = gaLow + gaHigh;
        rb += __builtin_shufflevector(rb, rb, 2, 3, 0, 1);
        ga += __builtin_shufflevector(ga, ga, 2, 3, 0, 1);
        out[x] = Color32(
            static_cast<uint8_t>((rb[0] + kHalf) >> kShift), static_cast<uint8_t>((ga[0] + kHalf) >> kShift),
            static_cast<uint8_t>((rb[1] + kHalf) >> kShift), static_cast<uint8_t>((ga[1] + kHalf) >> kShift));
    }
}

}  // namespace

const Color32* TexelCounter::ReducedRun(int ry, int x0, int x1) {
    const int block = level_->block, shift = 2 * level_->downsample;
    const uint32_t half = (1u << shift) >> 1;
    const size_t stride = static_cast<size_t>(layer_->width()) * 4;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(layer_->texture()->data()) +
                          static_cast<size_t>(ry) * block * stride;
    const int n = x1 - x0;
    const uint8_t* first = base + static_cast<size_t>(x0) * block * 4;
    switch (block) {
        case 4:
            ReduceBlocks<4>(first, stride, n, reduced_.data());
            return reduced_.data();
        case 8:
            ReduceBlocks<8>(first, stride, n, reduced_.data());
            return reduced_.data();
        case 16:
            ReduceBlocks<16>(first, stride, n, reduced_.data());
            return reduced_.data();
        case 32:
            ReduceBlocks<32>(first, stride, n, reduced_.data());
            return reduced_.data();
        default:
            break;
    }
    auto finish = [&](uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        return Color32(static_cast<uint8_t>((r + half) >> shift), static_cast<uint8_t>((g + half) >> shift),
                       static_cast<uint8_t>((b + half) >> shift), static_cast<uint8_t>((a + half) >> shift));
    };
    if (block == 2) {
        // Per texel, scalar: the reduced copy is a quarter of the layer.
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = base + static_cast<size_t>(x) * 8;
            uint32_t c[4];
            for (int k = 0; k < 4; ++k) c[k] = p[k] + p[4 + k] + p[stride + k] + p[stride + 4 + k];
            reduced_[x - x0] = finish(c[0], c[1], c[2], c[3]);
        }
        return reduced_.data();
    }
    // Large blocks: each chunk's column sums stay within 16 bits (block <= 256), then widen.
    const int chunks = block / 4;
    const U16x8 low = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    for (int x = x0; x < x1; ++x) {
        const uint8_t* p = base + static_cast<size_t>(x) * block * 4;
        uint32_t r = 0, g = 0, b = 0, a = 0;
        for (int c = 0; c < chunks; ++c) {
            U16x8 even{}, odd{};
            for (int dy = 0; dy < block; ++dy) {
                const U16x8 v = Load16(p + dy * stride + c * 16);
                even += v & low;
                odd += v >> 8;
            }
            for (int k = 0; k < 8; k += 2) {
                r += even[k], b += even[k + 1], g += odd[k], a += odd[k + 1];
            }
        }
        reduced_[x - x0] = finish(r, g, b, a);
    }
    return reduced_.data();
}

}  // namespace engine::paint
