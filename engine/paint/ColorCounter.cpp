#include "engine/paint/ColorCounter.h"

#include <cstring>

#include "engine/core/Log.h"

namespace engine::paint {

namespace {

constexpr int kRun = 32;  // runs handed out by TexelCounter are at most this long
constexpr uint8_t kNone = 0xFF;

}  // namespace

ColorCounter::ColorCounter(PaintLayerPtr layer, int threshold, int downsample)
    : TexelCounter(std::move(layer), downsample), threshold_(std::clamp(threshold, 0, 1020)) {
    Refresh();
}

int ColorCounter::ThresholdFrom(float threshold) {
    return static_cast<int>(Mathf::Clamp(std::isfinite(threshold) ? threshold : 0.0f, 0.0f, 4.0f) * 255.0f);
}

void ColorCounter::SetThreshold(int threshold) {
    threshold = std::clamp(threshold, 0, 1020);
    if (threshold == threshold_) return;
    threshold_ = threshold;
    Invalidate();
}

int ColorCounter::AddColor(Color32 color) {
    if (static_cast<int>(colors_.size()) >= kMaxColors) {
        Log::Warning("ColorCounter: more than {} colours registered, colour ignored", kMaxColors);
        return 0;
    }
    colors_.push_back({nextId_, color});
    Invalidate();
    counts_.assign(colors_.size(), 0);
    return nextId_++;
}

bool ColorCounter::RemoveColor(int id) {
    const size_t before = colors_.size();
    std::erase_if(colors_, [id](const Entry& e) { return e.id == id; });
    if (colors_.size() == before) return false;
    Invalidate();
    counts_.assign(colors_.size(), 0);
    return true;
}

void ColorCounter::ClearColors() {
    colors_.clear();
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

int64_t ColorCounter::GetCount(std::span<const Color32> colors) const {
    int64_t n = 0;
    for (size_t k = 0; k < colors_.size() && k < counts_.size(); ++k)
        if (std::find(colors.begin(), colors.end(), colors_[k].color) != colors.end()) n += counts_[k];
    return n * scale();
}

void ColorCounter::ResetCounts(size_t unitCount) {
    unitCounts_.assign(unitCount * colors_.size(), 0);
    counts_.assign(colors_.size(), 0);
}

int ColorCounter::Nearest(Color32 texel) const {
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

void ColorCounter::CountStrip(int unitRow, const std::vector<int>& columns) {
    const size_t k = colors_.size();
    if (k == 0) return;
    strip_.assign(columns.size() * k, 0);
    struct Memo {
        uint32_t word = 0;
        int index = 0;
        bool valid = false;
    };
    Memo memo[16];
    ForEachRunInStrip(unitRow, columns, [&](size_t unit, const Color32* pixels, int n) {
        int32_t* counts = strip_.data() + unit * k;
        // Paint lies in patches of one colour: where a run holds few colours, each stretch of
        // one colour is decided once.
        uint32_t words[kRun];
        std::memcpy(words, pixels, static_cast<size_t>(n) * 4);
        auto lookup = [&](int i) {
            // The last colours seen, remembered by word.
            auto& slot = memo[(words[i] * 2654435761u) >> 28];
            if (!slot.valid || slot.word != words[i]) slot = {words[i], Nearest(pixels[i]), true};
            return slot.index;
        };
        int changes = 0;
        for (int i = 1; i < n; ++i) changes += words[i] != words[i - 1];
        if (changes == 0) {
            const int c = lookup(0);
            if (c != kMaxColors) counts[c] += n;
            return;
        }
        if (changes <= 4) {
            for (int i = 0; i < n;) {
                int j = i + 1;
                while (j < n && words[j] == words[i]) ++j;
                const int c = lookup(i);
                if (c != kMaxColors) counts[c] += j - i;
                i = j;
            }
            return;
        }
        int16_t r[kRun], g[kRun], b[kRun], a[kRun], best[kRun];
        uint8_t nearest[kRun];
        for (int i = 0; i < n; ++i) {
            r[i] = pixels[i].r;
            g[i] = pixels[i].g;
            b[i] = pixels[i].b;
            a[i] = pixels[i].a;
            best[i] = static_cast<int16_t>(threshold_);
            nearest[i] = kNone;
        }
        for (size_t c = 0; c < k; ++c) {
            const Color32 col = colors_[c].color;
            const int16_t cr = col.r, cg = col.g, cb = col.b, ca = col.a;
            const uint8_t index = static_cast<uint8_t>(c);
            for (int i = 0; i < n; ++i) {
                const int16_t d = static_cast<int16_t>(std::abs(r[i] - cr) + std::abs(g[i] - cg) +
                                                       std::abs(b[i] - cb) + std::abs(a[i] - ca));
                const bool take = d <= best[i];  // later colours win ties
                best[i] = take ? d : best[i];
                nearest[i] = take ? index : nearest[i];
            }
        }
        for (int i = 0; i < n; ++i)
            if (nearest[i] != kNone) ++counts[nearest[i]];
    });
    for (size_t u = 0; u < columns.size(); ++u) {
        int32_t* unit = unitCounts_.data() + UnitIndex(columns[u], unitRow) * k;
        const int32_t* fresh = strip_.data() + u * k;
        for (size_t c = 0; c < k; ++c) {
            counts_[c] += fresh[c] - unit[c];
            unit[c] = fresh[c];
        }
    }
}

}  // namespace engine::paint
