/*
 * Arranges a tray's keys into a front and a back row for one day and stage. Both getters pass
 * their tray's layouts and defaults to Sort, which merges, filters and then evens out the rows.
 * contentKeys only filters: a key there that neither the layout nor the defaults list does not
 * appear.
 */
#include "game/state/FlexibleHolderSettings.h"

#include <algorithm>

namespace tw {

namespace {

using Keys = std::vector<ContentKey>;

bool Has(const Keys& keys, ContentKey key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

FlexibleHolderSettings::PainterHolderPerDay FlexibleHolderSettings::Sort(
    const std::vector<PainterHolderPerDay>& layouts, const PainterHolderPerDay& defaults, int dayIndex,
    int levelIndex, const Keys& contentKeys) {
    PainterHolderPerDay result;
    result.dayIndex = dayIndex;
    result.levelIndex = levelIndex;
    // The first matching layout wins; with none, the rows start empty and the defaults fill them.
    for (const PainterHolderPerDay& layout : layouts)
        if (layout.dayIndex == dayIndex && layout.levelIndex == levelIndex) {
            result.frontContentOrder = layout.frontContentOrder;
            result.backContentOrder = layout.backContentOrder;
            break;
        }
    Keys& front = result.frontContentOrder;
    Keys& back = result.backContentOrder;
    for (ContentKey key : defaults.frontContentOrder)
        if (!Has(front, key) && !Has(back, key)) front.push_back(key);
    // The front defaults are already in, so a key in both defaults that the layout does not place
    // goes to the front.
    for (ContentKey key : defaults.backContentOrder)
        if (!Has(front, key) && !Has(back, key)) back.push_back(key);
    // True for a key missing from contentKeys, which erase_if then removes.
    auto shown = [&contentKeys](ContentKey key) { return !Has(contentKeys, key); };
    std::erase_if(front, shown);
    std::erase_if(back, shown);

    const size_t f = front.size(), b = back.size();
    Keys spare;
    size_t half = 0;
    if (f >= b + 2) {
        spare.assign(front.begin() + static_cast<std::ptrdiff_t>(b), front.end());
        front.resize(b);
        half = spare.size() / 2;
    } else if (b >= f + 1) {
        spare.assign(back.begin() + static_cast<std::ptrdiff_t>(f), back.end());
        back.resize(f);
        // Rounds up so the front gets the odd key: rows of 1 and 4 leave 3 spare, half is 2, and
        // they become 3 and 2.
        half = (spare.size() + 1) / 2;
    }
    // With no spare keys both inserts add nothing.
    front.insert(front.end(), spare.begin(), spare.begin() + static_cast<std::ptrdiff_t>(half));
    back.insert(back.end(), spare.begin() + static_cast<std::ptrdiff_t>(half), spare.end());
    return result;
}

FlexibleHolderSettings::PainterHolderPerDay FlexibleHolderSettings::GetSortedPaintingSprayHolder(
    int dayIndex, int levelIndex, const Keys& contentKeys) const {
    return Sort(paintingSprayTrays, paintingSprayTrayDefault, dayIndex, levelIndex, contentKeys);
}

FlexibleHolderSettings::PainterHolderPerDay FlexibleHolderSettings::GetSortedPaintingCanHolder(
    int dayIndex, int levelIndex, const Keys& contentKeys) const {
    return Sort(paintingCanTrays, paintingCanTrayDefault, dayIndex, levelIndex, contentKeys);
}

}  // namespace tw
