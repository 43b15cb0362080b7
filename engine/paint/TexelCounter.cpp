#include "engine/paint/TexelCounter.h"

#include <cstring>

#include "engine/paint/TexelOps.h"

namespace engine::paint {

namespace {

typedef uint16_t U16x8 __attribute__((vector_size(16)));

inline U16x8 Load16(const uint8_t* p) {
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
    bands_.assign(level_->block >= 16 ? static_cast<size_t>(level_->width) * 64 : 0, 0);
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

#define TW_INLINE __attribute__((always_inline)) inline

// Lane k of the result: the sum of the four lanes of v[k].
TW_INLINE U32x4 LaneSums(const U32x4 (&v)[4]) {
    const U32x4 a =
        __builtin_shufflevector(v[0], v[1], 0, 4, 1, 5) + __builtin_shufflevector(v[0], v[1], 2, 6, 3, 7);
    const U32x4 b =
        __builtin_shufflevector(v[2], v[3], 0, 4, 1, 5) + __builtin_shufflevector(v[2], v[3], 2, 6, 3, 7);
    return __builtin_shufflevector(a, b, 0, 1, 4, 5) + __builtin_shufflevector(a, b, 2, 3, 6, 7);
}

// Vectors of L texels: 16-bit lanes (two per texel) and 32-bit lanes (one per texel).
template <int L>
struct Chunk;
template <>
struct Chunk<4> {
    typedef uint16_t Words __attribute__((vector_size(16)));
    typedef uint32_t Texels __attribute__((vector_size(16)));
};
template <>
struct Chunk<8> {
    typedef uint16_t Words __attribute__((vector_size(32)));
    typedef uint32_t Texels __attribute__((vector_size(32)));
};

// Four lanes of a vector of texels, from lane 4 * quarter.
template <class Texels>
TW_INLINE U32x4 Quarter(const Texels& v, int quarter) {
    U32x4 q;
    std::memcpy(&q, reinterpret_cast<const uint8_t*>(&v) + quarter * 16, 16);
    return q;
}

// Box sums of B x B blocks of RGBA texels, rounded half up to bytes, with chunks of L texels.
// Rows are summed in 16-bit lanes per chunk: the lanes take whole 16-bit words (red + 256 green,
// blue + 256 alpha) and the odd bytes alone; the even bytes are the difference, exact modulo
// 2^16, which a lane (at most 256 bytes) cannot exceed. Read as 32-bit lanes the sums are then
// red + 65536 blue and green + 65536 alpha; up to 16 x 16 texels these add across lanes without
// a carry from one channel into the next, so four blocks are finished together. Larger blocks
// split the channels first. Blocks of 16 rows or more are summed in bands of 8 rows across the
// whole run (the lanes kept in `bands`, 64 bytes a block), so that few rows are read at once.
template <int B, int L>
TW_INLINE void ReduceBlocks(const uint8_t* base, size_t stride, int count, Color32* out, uint8_t* bands) {
    static_assert(B >= 4 && B <= 32 && (L == 4 || L == 8), "whole chunks, lanes within 16 bits");
    typedef typename Chunk<L>::Words Words;
    typedef typename Chunk<L>::Texels Texels;
    constexpr int kShift = B == 4 ? 4 : B == 8 ? 6 : B == 16 ? 8 : 10;
    constexpr uint32_t kHalf = (1u << kShift) >> 1;
    constexpr bool kSplit = B * B * 255 > 0xFFFF - kHalf;
    constexpr bool kBanded = B >= 16;
    constexpr int kBand = kBanded ? 8 : B;
    constexpr int kPerChunk = B < L ? L / B : 1;  // blocks side by side in a chunk
    constexpr int kChunks = B < L ? 1 : B / L;    // chunks across a block
    constexpr size_t kBlockBytes = B * 4;
    constexpr uint32_t kLow = 0xFFFF;
    // Adds `rows` rows of the block row's chunks at p to the lanes.
    auto addRows = [stride](const uint8_t* p, int rows, Words& words, Words& odds)
        __attribute__((always_inline)) {
        for (int dy = 0; dy < rows; ++dy)
            for (int c = 0; c < kChunks; ++c) {
                Words v;
                std::memcpy(&v, p + dy * stride + c * L * 4, L * 4);
                words += v;
                odds += v >> 8;
            }
    };
    if constexpr (kBanded) {
        for (int band = 0; band < B; band += kBand)
            for (int x = 0; x < count; ++x) {
                Words lanes[2] = {};
                if (band > 0) std::memcpy(lanes, bands + x * 64, sizeof(lanes));
                addRows(base + band * stride + x * kBlockBytes, kBand, lanes[0], lanes[1]);
                std::memcpy(bands + x * 64, lanes, sizeof(lanes));
            }
    }
    // Sums of the kPerChunk blocks from x folded to four lanes each.
    auto blockSums = [&](int x, U32x4* even, U32x4* odd) __attribute__((always_inline)) {
        Words words{}, odds{};
        if constexpr (kBanded) {
            std::memcpy(&words, bands + x * 64, sizeof(words));
            std::memcpy(&odds, bands + x * 64 + sizeof(words), sizeof(odds));
        } else {
            addRows(base + x * kBlockBytes, B, words, odds);
        }
        const Texels e = reinterpret_cast<Texels>(words - (odds << 8)), o = reinterpret_cast<Texels>(odds);
        if constexpr (kPerChunk == 2) {
            even[0] = Quarter(e, 0);
            even[1] = Quarter(e, 1);
            odd[0] = Quarter(o, 0);
            odd[1] = Quarter(o, 1);
        } else if constexpr (L == 8) {
            even[0] = Quarter(e, 0) + Quarter(e, 1);
            odd[0] = Quarter(o, 0) + Quarter(o, 1);
        } else {
            even[0] = e;
            odd[0] = o;
        }
    };
    auto finish = [](const U32x4(&even)[4], const U32x4(&odd)[4]) __attribute__((always_inline)) {
        if constexpr (!kSplit) {
            const U16x8 half = {kHalf, kHalf, kHalf, kHalf, kHalf, kHalf, kHalf, kHalf};
            const U16x8 rb = (reinterpret_cast<U16x8>(LaneSums(even)) + half) >> kShift;
            const U16x8 ga = (reinterpret_cast<U16x8>(LaneSums(odd)) + half) >> kShift;
            return reinterpret_cast<U32x4>(rb) | (reinterpret_cast<U32x4>(ga) << 8);
        } else {
            U32x4 r[4], g[4], b[4], a[4];
            for (int k = 0; k < 4; ++k) {
                r[k] = even[k] & kLow;
                b[k] = even[k] >> 16;
                g[k] = odd[k] & kLow;
                a[k] = odd[k] >> 16;
            }
            const U32x4 half = {kHalf, kHalf, kHalf, kHalf};
            return ((LaneSums(r) + half) >> kShift) | (((LaneSums(g) + half) >> kShift) << 8) |
                   (((LaneSums(b) + half) >> kShift) << 16) | (((LaneSums(a) + half) >> kShift) << 24);
        }
    };
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        U32x4 even[4], odd[4];
        for (int k = 0; k < 4; k += kPerChunk) blockSums(x + k, even + k, odd + k);
        const U32x4 packed = finish(even, odd);
        std::memcpy(static_cast<void*>(out + x), &packed, 16);
    }
    for (; x < count; ++x) {
        U32x4 even, odd;
        if constexpr (kPerChunk == 1) {
            blockSums(x, &even, &odd);
        } else {
            // One block alone: four lanes of one row each.
            U16x8 words{}, odds{};
            for (int dy = 0; dy < B; ++dy) {
                const U16x8 v = Load16(base + x * kBlockBytes + dy * stride);
                words += v;
                odds += v >> 8;
            }
            even = reinterpret_cast<U32x4>(words - (odds << 8));
            odd = reinterpret_cast<U32x4>(odds);
        }
        uint32_t sums[4] = {0, 0, 0, 0};  // r, g, b, a
        for (int k = 0; k < 4; ++k) {
            sums[0] += even[k] & kLow;
            sums[2] += even[k] >> 16;
            sums[1] += odd[k] & kLow;
            sums[3] += odd[k] >> 16;
        }
        out[x] = Color32(static_cast<uint8_t>((sums[0] + kHalf) >> kShift),
                         static_cast<uint8_t>((sums[1] + kHalf) >> kShift),
                         static_cast<uint8_t>((sums[2] + kHalf) >> kShift),
                         static_cast<uint8_t>((sums[3] + kHalf) >> kShift));
    }
}

typedef void (*ReduceFn)(const uint8_t* base, size_t stride, int count, Color32* out, uint8_t* bands);

// 16-byte chunks: SSE2 on any x86-64, NEON on ARM; 32-byte chunks where AVX2 is there.
template <int B>
void ReducePortable(const uint8_t* base, size_t stride, int count, Color32* out, uint8_t* bands) {
    ReduceBlocks<B, 4>(base, stride, count, out, bands);
}

#if TW_PAINT_AVX2
template <int B>
__attribute__((target("avx2"))) void ReduceAvx2(const uint8_t* base, size_t stride, int count, Color32* out,
                                                uint8_t* bands) {
    ReduceBlocks<B, 8>(base, stride, count, out, bands);
}
#endif

template <int B>
ReduceFn PickReduce() {
#if TW_PAINT_AVX2
    if (__builtin_cpu_supports("avx2")) return &ReduceAvx2<B>;
#endif
    return &ReducePortable<B>;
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
    static const ReduceFn reduce4 = PickReduce<4>(), reduce8 = PickReduce<8>(), reduce16 = PickReduce<16>(),
                          reduce32 = PickReduce<32>();
    switch (block) {
        case 4:
            reduce4(first, stride, n, reduced_.data(), bands_.data());
            return reduced_.data();
        case 8:
            reduce8(first, stride, n, reduced_.data(), bands_.data());
            return reduced_.data();
        case 16:
            reduce16(first, stride, n, reduced_.data(), bands_.data());
            return reduced_.data();
        case 32:
            reduce32(first, stride, n, reduced_.data(), bands_.data());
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
