/*
 * Applies the unlock rules on top of PlayerStorage, which holds the actual state. Unlocking and
 * obtaining call each other: UnlockContent obtains what is free, and ObtainContent first unlocks
 * what it is given. The recursion ends because keys already unlocked are filtered out and an empty
 * list returns at once. The rack and the missions plug in through stored functions, which may be
 * unset.
 */
#include "game/state/UnlockContentManager.h"

#include <algorithm>
#include <iterator>

#include "game/state/GameExtensions.h"
#include "game/state/GiftSettings.h"
#include "game/state/PlayerStorage.h"
#include "game/state/UnlockContentSettings.h"

namespace tw {

namespace {

// Distance between the key value of a spray colour and that of its paint can: a colour with value
// 300 would pair with can 3000, and 3000 - 2700 leads back.
constexpr int kPaintCanOffset = 2700;

std::function<void(ContentKey)>& RackToyRefresh() {
    static std::function<void(ContentKey)> refresh;
    return refresh;
}

std::function<bool(ContentKey)>& MissionRewardTest() {
    static std::function<bool(ContentKey)> test;
    return test;
}

}  // namespace

const UnlockContentSettings* UnlockContentManager::Settings() {
    return UnlockContentSettings::asset.Value();
}

bool UnlockContentManager::IsFreeObtain(ContentKey key) {
    return !GameExtensions::IsPaidContent(key) && !GameExtensions::IsRewardedVideoContent(key) &&
           !GiftSettings::IsGiftContent(key) && !IsMissionReward(key);
}

bool UnlockContentManager::IsMissionReward(ContentKey key) {
    return MissionRewardTest() && MissionRewardTest()(key);
}

void UnlockContentManager::SetMissionRewardTest(std::function<bool(ContentKey)> test) {
    MissionRewardTest() = std::move(test);
}

void UnlockContentManager::UnlockContent(const std::vector<ContentKey>& keys) {
    std::vector<ContentKey> candidates = keys;
    if (const UnlockContentSettings* settings = Settings())
        for (ContentKey key : keys) {
            const std::vector<ContentKey> bound = settings->GetDependedContentKeys(key);
            candidates.insert(candidates.end(), bound.begin(), bound.end());
        }
    // Filtering before the unlock leaves only new keys, so content unlocked earlier is not
    // obtained again from here.
    std::erase_if(candidates, [](ContentKey key) { return PlayerStorage::IsContentUnlocked(key); });
    if (candidates.empty()) return;
    // Must precede ObtainContent, which calls back into this method; the keys then count as
    // unlocked and drop out. That inner call also brings in content bound to the free keys, so a
    // chain of bindings is followed through them.
    PlayerStorage::UnlockContent(candidates);
    std::vector<ContentKey> free;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(free), IsFreeObtain);
    ObtainContent(free);
}

void UnlockContentManager::ObtainContent(const std::vector<ContentKey>& keys) {
    UnlockContent(keys);
    // Obtained for real: no longer lent, so the end of a lending level keeps it.
    PlayerStorage::UnbufferContent(keys);
    PlayerStorage::ObtainContent(keys);
    // Works on a copy, so a refresh that replaces the stored function does not destroy the one
    // being run. It comes after the keys are obtained, so the rack sees the new ownership.
    if (const auto refresh = RackToyRefresh())
        for (ContentKey key : keys)
            if (GameExtensions::IsToy(key)) refresh(key);
    for (ContentKey key : keys) {
        ContentKey pair = ContentKey::None;
        if (GameExtensions::IsColorPainter(key))
            pair = static_cast<ContentKey>(static_cast<int>(key) + kPaintCanOffset);
        else if (GameExtensions::IsCanColorPainter(key))
            pair = static_cast<ContentKey>(static_cast<int>(key) - kPaintCanOffset);
        // Color_RewardBox has no paint can.
        if (pair == ContentKey::None || !IsNamedContentKey(pair)) continue;
        // The pair goes straight to PlayerStorage. Through ObtainContent, the can would ask for
        // its colour and the colour for its can without end.
        PlayerStorage::UnlockContent({pair});
        PlayerStorage::ObtainContent({pair});
    }
}

void UnlockContentManager::SetRackToyRefresh(std::function<void(ContentKey)> refresh) {
    RackToyRefresh() = std::move(refresh);
}

void UnlockContentManager::LockContent() {
    // The buffer is the only list of what was lent, so it is read before it is cleared.
    PlayerStorage::RemoveObtaintContent(PlayerStorage::BufferContentKeys());
    PlayerStorage::ClearBuffer();
}

std::vector<ContentKey> UnlockContentManager::GetUnlockedContentByProgress(int currentDayIndex,
                                                                           int currentLevelIndex) {
    std::vector<ContentKey> keys;
    const UnlockContentSettings* settings = Settings();
    if (!settings) return keys;
    // Day and stage are compared separately: an entry for day 1, stage 2 is included at day 3,
    // stage 2 but not at day 3, stage 0.
    for (const UnlockContentSettings::Data& entry : settings->AllData())
        if (currentDayIndex >= entry.unlockDayIndex && currentLevelIndex >= entry.unlockLevelIndex &&
            !PlayerStorage::IsContentObtained(entry.key) && !PlayerStorage::IsContentUnlocked(entry.key))
            keys.push_back(entry.key);
    return keys;
}

}  // namespace tw
