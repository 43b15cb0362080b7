/*
 * Sorts texels by nearest registered colour and keeps running counts, both per unit and summed.
 * CountStrip handles one strip of units: CountRuns tallies the texels into the scratch table
 * strip_, then CountStrip swaps each unit's old counts for the fresh ones and moves the totals by
 * the difference. Texel words find their slot through a hash cache that falls back to Nearest.
 * Whatever changes the colours or the threshold must both forget the cached slots and invalidate
 * the counts, since either would otherwise answer for the old set.
 */
#include "engine/paint/ColorCounter.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"
#include "engine/paint/TexelOps.h"

namespace engine::paint {

namespace {

typedef uint32_t U32x4 __attribute__((vector_size(16)));
typedef int32_t I32x4 __attribute__((vector_size(16)));
typedef uint64_t U64x2 __attribute__((vector_size(16)));
static_assert(sizeof(Color32) == 4, "texels are packed RGBA bytes");

// Being odd, the factor maps distinct 32-bit words to distinct products; the cache index is the
// product's top bits.
constexpr uint32_t kHashFactor = 0x9E3779B1u;

inline uint32_t WordAt(const Color32* pixels, int i) {
    uint32_t w;
    std::memcpy(&w, pixels + i, 4);
    return w;
}

inline U32x4 Load4(const Color32* pixels) {
    // Copying the bytes allows a load from any texel, with no need for 16-byte alignment.
    U32x4 v;
    std::memcpy(&v, pixels, 16);
    return v;
}

// Bit k set where lane k is set (lanes all ones or all zeros).
inline uint32_t LaneBits(I32x4 lanes) {
#if defined(__SSE2__)
    // Takes the sign bit of each lane, which is enough because a lane is either 0 or -1.
    return static_cast<uint32_t>(_mm_movemask_ps(reinterpret_cast<__m128>(lanes)));
#else
    uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) bits |= static_cast<uint32_t>(lanes[k] & 1) << k;
    return bits;
#endif
}

// Bit i (0 < i < n) set where texel i differs from texel i - 1; 4 <= n <= 32.
inline uint32_t ChangeBits(const Color32* pixels, int n) {
    const U32x4 head = Load4(pixels);
    // The shuffle sets lanes 1 to 3 against their left neighbours and lane 0 against itself, so
    // bit 0 stays clear.
    uint32_t bits = LaneBits(head != __builtin_shufflevector(head, head, 0, 0, 1, 2));
    int i = 4;
    for (; i + 4 <= n; i += 4) bits |= LaneBits(Load4(pixels + i) != Load4(pixels + i - 1)) << i;
    for (; i < n; ++i) bits |= static_cast<uint32_t>(WordAt(pixels, i) != WordAt(pixels, i - 1)) << i;
    return bits;
}

}  // namespace

// 1020 is 4 * 255, the largest difference two RGBA texels can have. Refresh is called here, not
// left to the base constructor, because overrides of this class can't be reached until the base is
// built.
ColorCounter::ColorCounter(PaintLayerPtr layer, int threshold, int downsample)
    : TexelCounter(std::move(layer), downsample), threshold_(std::clamp(threshold, 0, 1020)) {
    Refresh();
}

int ColorCounter::ThresholdFrom(float threshold) {
    // NaN and both infinities count as 0, so the cast stays within 0..1020; 0.5 gives 127.
    return static_cast<int>(Mathf::Clamp(std::isfinite(threshold) ? threshold : 0.0f, 0.0f, 4.0f) * 255.0f);
}

void ColorCounter::SetThreshold(int threshold) {
    threshold = std::clamp(threshold, 0, 1020);
    if (threshold == threshold_) return;
    threshold_ = threshold;
    ForgetSlots();
    Invalidate();
}

int ColorCounter::AddColor(Color32 color) {
    // The 0 returned when full can't clash with a real id, as ids start at 1. The limit also keeps
    // every index below kMaxColors, which Nearest uses to mean "none".
    if (static_cast<int>(colors_.size()) >= kMaxColors) {
        Log::Warning("ColorCounter: more than {} colours registered, colour ignored", kMaxColors);
        return 0;
    }
    colors_.push_back({nextId_, color});
    ForgetSlots();
    Invalidate();
    // counts_ runs parallel to colors_, so it is resized with it; unitCounts_ gets its new size in
    // ResetCounts.
    counts_.assign(colors_.size(), 0);
    return nextId_++;
}

bool ColorCounter::RemoveColor(int id) {
    const size_t before = colors_.size();
    // Erasing keeps the order of the remaining colours, and with it who wins a tie, but shifts the
    // later indices, so cached slots no longer fit.
    std::erase_if(colors_, [id](const Entry& e) { return e.id == id; });
    if (colors_.size() == before) return false;
    ForgetSlots();
    Invalidate();
    counts_.assign(colors_.size(), 0);
    return true;
}

void ColorCounter::ClearColors() {
    colors_.clear();
    ForgetSlots();
    Invalidate();
    counts_.clear();
}

int64_t ColorCounter::GetCount(Color32 color) const {
    int64_t n = 0;
    for (size_t k = 0; k < colors_.size() && k < counts_.size(); ++k)
        if (colors_[k].color == color) n += counts_[k];
    return n * scale();
}

double ColorCounter::GetRatio(Color32 color) const {
    const int64_t total = Total();
    return total > 0 ? static_cast<double>(GetCount(color)) / static_cast<double>(total) : 0.0;
}

// Walks the registered colours rather than the span, so a colour repeated in the span adds its
// count once.
int64_t ColorCounter::GetCount(std::span<const Color32> colors) const {
    int64_t n = 0;
    for (size_t k = 0; k < colors_.size() && k < counts_.size(); ++k)
        if (std::find(colors.begin(), colors.end(), colors_[k].color) != colors.end()) n += counts_[k];
    return n * scale();
}

void ColorCounter::ResetCounts(size_t unitCount) {
    // Both tables must be zeroed together: CountStrip adds differences against unitCounts_, and
    // the totals hold only while they equal the sum over units.
    unitCounts_.assign(unitCount * colors_.size(), 0);
    counts_.assign(colors_.size(), 0);
}

int ColorCounter::Nearest(Color32 texel) const {
    // Starting from the threshold makes it inclusive. With threshold 30 and colours at distances
    // 20, 20 and 25, the second is chosen: it ties with the first, and the third is farther.
    int best = threshold_, index = kMaxColors;
    for (size_t c = 0; c < colors_.size(); ++c) {
        const Color32 col = colors_[c].color;
        const int d = std::abs(texel.r - col.r) + std::abs(texel.g - col.g) + std::abs(texel.b - col.b) +
                      std::abs(texel.a - col.a);
        if (d <= best) {  // later colours win ties
            best = d;
            index = static_cast<int>(c);
        }
    }
    return index;
}

uint32_t ColorCounter::SlotOf(uint32_t word) const {
    Color32 texel;
    std::memcpy(static_cast<void*>(&texel), &word, 4);
    const int index = Nearest(texel);
    // Texels without a colour get the slot just past the last colour. CountRuns can then add
    // without a branch, and CountStrip leaves that slot out of its sums.
    return static_cast<uint32_t>(index == kMaxColors ? colors_.size() : static_cast<size_t>(index));
}

void ColorCounter::CountStrip(int unitRow, const std::vector<int>& columns) {
    const size_t k = colors_.size();
    if (k == 0) return;
    if (!cacheValid_) {
        // Word 0 hashes to entry 0 and word 1 elsewhere: no lookup finds an empty entry.
        cache_.assign(size_t{1} << kCacheBits, CacheEntry{0, 0});
        cache_[0].word = 1;
        cacheValid_ = true;
    }
    // One slot more than there are colours, rounded up to a power of two so that CountRuns can
    // wrap its row offset with a mask: 5 colours give a stride of 8.
    stripStride_ = std::bit_ceil(k + 1);
    strip_.assign(columns.size() * kStripRows * stripStride_, 0);
    CountRuns(unitRow, columns);
    for (size_t u = 0; u < columns.size(); ++u) {
        int32_t* unit = unitCounts_.data() + UnitIndex(columns[u], unitRow) * k;
        const int32_t* fresh = strip_.data() + u * kStripRows * stripStride_;
        for (size_t c = 0; c < k; ++c) {
            int32_t n = 0;
            for (int r = 0; r < kStripRows; ++r) n += fresh[r * stripStride_ + c];
            // Replaces the unit's earlier share of the total: a unit that held 40 and now holds 25
            // moves the total by -15.
            counts_[c] += n - unit[c];
            unit[c] = n;
        }
    }
}

TW_PAINT_CLONES void ColorCounter::CountRuns(int unitRow, const std::vector<int>& columns) {
    const size_t stride = stripStride_, rowMask = kStripRows * stride - 1;
    CacheEntry* const cache = cache_.data();
    int32_t* const strip = strip_.data();
    auto slot = [&](uint32_t word) {
        CacheEntry& e = cache[(word * kHashFactor) >> (32 - kCacheBits)];
        // Direct-mapped: a word that lands on an entry held by another simply takes it over, at
        // the cost of one Nearest search.
        if (e.word != word) [[unlikely]]
            e = {word, SlotOf(word)};
        return e.slot;
    };
    ForEachRunInStrip(unitRow, columns, [&](size_t unit, const Color32* pixels, int n) {
        int32_t* counts = strip + unit * kStripRows * stride;
        const uint32_t first = WordAt(pixels, 0);
        // ChangeBits needs at least four texels, so shorter runs are walked one by one.
        if (n < 4) {
            int start = 0;
            uint32_t word = first;
            for (int i = 1; i < n; ++i) {
                const uint32_t next = WordAt(pixels, i);
                if (next == word) continue;
                counts[slot(word)] += i - start;
                start = i;
                word = next;
            }
            counts[slot(word)] += n - start;
            return;
        }
        // Paint lies in patches of one colour: most runs hold one texel word, and the others
        // are decided a stretch of equal words at a time.
        uint32_t starts;
        if (n == 32) {
            U32x4 v[8];
            // XOR with the first word leaves zero where a texel equals it, so one OR over all
            // lanes tells whether the run has a single colour.
            for (int k = 0; k < 8; ++k) v[k] = Load4(pixels + 4 * k) ^ first;
            const U64x2 any =
                reinterpret_cast<U64x2>(((v[0] | v[1]) | (v[2] | v[3])) | ((v[4] | v[5]) | (v[6] | v[7])));
            if ((any[0] | any[1]) == 0) {
                counts[slot(first)] += 32;
                return;
            }
            starts = ChangeBits(pixels, 32);
        } else {
            U32x4 diff{};
            int i = 0;
            for (; i + 4 <= n; i += 4) diff |= Load4(pixels + i) ^ first;
            uint32_t rest = 0;
            for (; i < n; ++i) rest |= WordAt(pixels, i) ^ first;
            const U64x2 any = reinterpret_cast<U64x2>(diff);
            if ((any[0] | any[1] | rest) == 0) {
                counts[slot(first)] += n;
                return;
            }
            starts = ChangeBits(pixels, n);
        }
        // ChangeBits leaves bit 0 clear, yet the first stretch begins there.
        starts |= 1u;
        // The stretches take the unit's rows of counts in turn, so that neighbouring stretches
        // of one colour do not wait on each other's sums.
        for (size_t row = 0; starts; row = (row + stride) & rowMask) {
            // Each set bit starts a stretch that ends at the next one or at n: bits 0, 5 and 20
            // with n = 32 give stretches of 5, 15 and 12 texels.
            const int begin = __builtin_ctz(starts);
            starts &= starts - 1;
            const int end = starts ? __builtin_ctz(starts) : n;
            counts[row + slot(WordAt(pixels, begin))] += end - begin;
        }
    });
}

}  // namespace engine::paint
