#include "game/workshop/FlexibleStickersHolder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/state/GameExtensions.h"
#include "game/state/PlayerStorage.h"

namespace tw {

std::vector<ContentKey> FlexibleStickersHolder::Sort(std::vector<ContentKey> keys, const Ownership& own) {
    auto rank = [&own](ContentKey k) {
        const bool obtained = own.isObtained(k);
        const bool paid = own.isPaid(k) && !obtained;
        const bool video = own.isRewardedVideo(k) && !obtained;
        return std::make_tuple(paid, obtained, video);  // false before true, in turn
    };
    std::stable_sort(keys.begin(), keys.end(), [&](ContentKey a, ContentKey b) { return rank(a) < rank(b); });
    return keys;
}

FlexibleStickersHolder::Rows FlexibleStickersHolder::Place(const std::vector<ContentKey>& sorted,
                                                           const std::function<bool(ContentKey)>& hasModel) {
    Rows rows;
    bool bottom = true;
    for (ContentKey key : sorted) {
        if (hasModel && !hasModel(key)) {
            engine::Log::Warning("No prefab found for {0} in {1}", ContentKeyName(key), "StorageSettings");
            continue;
        }
        (bottom ? rows.bottom : rows.top).push_back(key);
        rows.stickersTop.push_back(key);
        bottom = !bottom;
    }
    rows.columns = static_cast<int>((sorted.size() + 1) / 2);
    return rows;
}

FlexibleStickersHolder::Ownership FlexibleStickersHolder::PlayerOwnership() {
    return {GameExtensions::IsPaidContent, GameExtensions::IsRewardedVideoContent, PlayerStorage::IsContentObtained};
}

}  // namespace tw
