/*
 * Pays out rewards and answers which keys the gifts hold. GetReward picks the record that matches
 * the chosen type, and its virtual Receive either passes keys to UnlockContentManager or adds
 * money through PlayerStorage; both ways end in the same analytics event. Whether content has been
 * received is asked of PlayerStorage, so the records keep no flag of their own.
 */
#include "game/state/RewardBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/state/ContentAnalytics.h"
#include "game/state/GiftSettings.h"
#include "game/state/PlayerStorage.h"
#include "game/state/RewardContentInspector.h"
#include "game/state/UnlockContentManager.h"

namespace tw {

const char* RewardTypeName(RewardBase::Type type) {
    switch (type) {
        case RewardBase::Type::None: return "None";
        case RewardBase::Type::Content: return "Content";
        case RewardBase::Type::Currency: return "Currency";
    }
    return "?";
}

bool RewardContent::IsReceived() const {
    // With no keys all_of is true, so an empty reward counts as received.
    return std::all_of(ContentKeys.begin(), ContentKeys.end(), PlayerStorage::IsContentUnlocked);
}

void RewardContent::Receive() {
    UnlockContentManager::ObtainContent(ContentKeys);
    if (ContentKeys.empty()) engine::Log::Error("A content reward without content keys");
    // The empty test guards front(), which is undefined on an empty vector.
    ContentAnalytics::Send("rv_content_picked", ContentKeys.empty() ? "none" : ContentKeyName(ContentKeys.front()));
}

void RewardCurrency::Receive() {
    PlayerStorage::AddMoney(value);
    ContentAnalytics::Send("rv_content_picked", "money_box");
}

RewardBase* RewardContentInspector::GetReward() {
    switch (rewardType) {
        case RewardBase::Type::Currency: return &rewardCurrency;
        case RewardBase::Type::Content: return &rewardContent;
        default: break;
    }
    engine::Log::Error("No implementation for type {}", RewardTypeName(rewardType));
    return nullptr;
}

std::vector<const RewardContent*> GiftSettings::RewardContents() const {
    // The pointers lead into the two lists of these settings, sequence rewards first, so they can
    // go stale if either list is changed.
    std::vector<const tw::RewardContent*> all;
    for (const auto& r : SequenceRewardContents) all.push_back(&r);
    for (const auto& r : RandomRewardContents) all.push_back(&r);
    return all;
}

bool GiftSettings::IsGiftContent(ContentKey key) {
    const GiftSettings* gifts = asset.Value();
    if (!gifts) return false;
    for (const tw::RewardContent* reward : gifts->RewardContents())
        if (std::find(reward->ContentKeys.begin(), reward->ContentKeys.end(), key) != reward->ContentKeys.end())
            return true;
    return false;
}

}  // namespace tw
