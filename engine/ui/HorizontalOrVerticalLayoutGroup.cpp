/*
 * Lays out a row or a column with one routine by indexing vectors with a main and a cross axis. It
 * first gathers child sizes, then spreads spare room or shrinks the sizes to fit, and finally
 * places each child inside its slot.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self, bool vertical) {
    std::vector<RectTransform*> children = LayoutChildren(self);
    if (children.empty()) return;
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const Rect r = self.cachedRect();
    const int main = vertical ? 1 : 0, cross = 1 - main;
    const vec2 inner(std::max(0.0f, r.width - padding.left - padding.right),
                     std::max(0.0f, r.height - padding.top - padding.bottom));
    const bool controlMain = vertical ? childControlHeight : childControlWidth;
    const bool controlCross = vertical ? childControlWidth : childControlHeight;
    const bool expandMain = vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical ? childForceExpandWidth : childForceExpandHeight;
    // A non-finite spacing would otherwise spread into every position.
    const float gap = std::isfinite(spacing) ? spacing : 0.0f;
    const size_t n = children.size();

    std::vector<vec2> sizes(n);
    float total = gap * static_cast<float>(n - 1);
    for (size_t i = 0; i < n; ++i) {
        const vec2 pref = PreferredSize(*children[i]), cur = children[i]->size();
        sizes[i][main] = controlMain ? pref[main] : cur[main];
        if (controlCross)
            sizes[i][cross] = expandCross ? inner[cross] : pref[cross];
        else
            sizes[i][cross] = cur[cross];
        total += sizes[i][main];
    }
    // Slots along the row: each child's size, plus a share of the spare room when expanding.
    std::vector<float> slots(n);
    // With 300 of room, two children of 50 and a gap of 10, the spare is 190 and each slot becomes
    // 145. Controlled children fill their slot; others stay 50 wide and are aligned in it.
    float spare = inner[main] - total;
    for (size_t i = 0; i < n; ++i) slots[i] = sizes[i][main];
    if (spare > 0.0f && expandMain) {
        for (size_t i = 0; i < n; ++i) {
            slots[i] += spare / static_cast<float>(n);
            if (controlMain) sizes[i][main] = slots[i];
        }
        spare = 0.0f;
    } else if (spare < 0.0f && controlMain) {
        // Not enough room: shrink the controlled sizes together.
        const float content = total - gap * static_cast<float>(n - 1);
        // Gaps keep their size and only the children shrink: two of 60 with a gap of 10 in 100 of
        // room scale by 90 / 120 = 0.75 to 45 each.
        const float scale =
            content > 0.0f ? std::max(0.0f, (inner[main] - gap * static_cast<float>(n - 1)) / content) : 0.0f;
        for (size_t i = 0; i < n; ++i) slots[i] = sizes[i][main] = sizes[i][main] * scale;
        spare = 0.0f;
    }
    // The vertical factor is inverted because positions here run down from the top. Negative spare
    // is treated as zero below, so an overflowing row starts at the padding and runs past the far
    // edge.
    const float alignMain = vertical ? 1.0f - AnchorY(childAlignment) : AnchorX(childAlignment);
    const float alignCross = vertical ? AnchorX(childAlignment) : 1.0f - AnchorY(childAlignment);
    // Positions measured from the top-left, x right and y down.
    float pos = (vertical ? padding.top : padding.left) + std::max(0.0f, spare) * alignMain;
    for (size_t i = 0; i < n; ++i) {
        vec2 at;
        // Nonzero only when expansion made the slot larger than an uncontrolled child.
        at[main] = pos + (slots[i] - sizes[i][main]) * alignMain;
        at[cross] = (vertical ? padding.left : padding.top) + (inner[cross] - sizes[i][cross]) * alignCross;
        Place(self, *children[i], at.x, at.y, sizes[i]);
        pos += slots[i] + gap;
    }
}

}  // namespace engine::ui
