/*
 * Searches the designers' unlock lists in order, the first match deciding, and swaps in the review
 * phase's starting set on request.
 */
#include "game/state/UnlockContentSettings.h"

namespace tw {

// Overwrites the normal starting list in this object; a later call with false does not restore it.
void UnlockContentSettings::InitializeConfig(bool isReviewPhase) {
    if (isReviewPhase) initialUnlockedContentKeys = initialUnlockedContentKeysForReview;
}

std::vector<ContentKey> UnlockContentSettings::GetDependedContentKeys(ContentKey mainKey) const {
    for (const BindContentData& entry : bindContentData)
        if (entry.mainKey == mainKey) return entry.dependedKeys;
    return {};
}

}  // namespace tw

namespace tw {

// On a miss result is left untouched, so use it only after true.
bool UnlockContentSettings::TryFindData(ContentKey key, Data& result) const {
    for (const Data& entry : data)
        if (entry.key == key) {
            result = entry;
            return true;
        }
    return false;
}

int UnlockContentSettings::PriceOf(ContentKey key) const {
    for (const PaidContent& paid : lockedPaidContentKeys)
        if (paid.key == key) return paid.price;
    // An unlisted key costs 0, the same answer as a listed price of 0.
    return 0;
}

}  // namespace tw
