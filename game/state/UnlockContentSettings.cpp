#include "game/state/UnlockContentSettings.h"

namespace tw {

void UnlockContentSettings::InitializeConfig(bool isReviewPhase) {
    if (isReviewPhase) initialUnlockedContentKeys = initialUnlockedContentKeysForReview;
}

std::vector<ContentKey> UnlockContentSettings::GetDependedContentKeys(ContentKey mainKey) const {
    for (const BindContentData& entry : bindContentData)
        if (entry.mainKey == mainKey) return entry.dependedKeys;
    return {};
}

}  // namespace tw
