/*
 * Decides how a content item looks and whether it can be dragged, from what PlayerStorage says is
 * owned and what the unlock rules say about its key. Initialize sets the collider first, then
 * attaches at most one extra, a price tag or a video lock, as a child of the item. The templates
 * are found by the names the derived class returns, so each kind can bring its own. The "new"
 * marker is handled apart from this and can come and go at any time.
 */
#include "game/state/ToyCreateItem.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/state/GameExtensions.h"
#include "game/state/GiftSettings.h"
#include "game/state/PaidItem.h"
#include "game/state/PlayerStorage.h"
#include "game/state/RewardedVideoContent.h"
#include "game/state/UnlockContentManager.h"
#include "game/state/UnlockContentSettings.h"

namespace tw {

namespace {

constexpr const char* kNoVideoLock =
    "Content supposed to be for rewarded video, but rewarded video item is null. Check GetPaidItem() for this item";
constexpr const char* kNoPriceTag =
    "Content supposed to be paid, but paid item is null. Check GetPaidItem() for this item";

// A function-local static is built on the first call, so the test can be set at any moment, even
// during static initialisation.
std::function<bool(ContentKey)>& BubbleTest() {
    static std::function<bool(ContentKey)> test;
    return test;
}

const engine::Prefab* FindTemplate(const std::string& name) {
    return name.empty() ? nullptr : engine::Prefab::Find(name);
}

}  // namespace

std::string ToyCreateItem::AnalyticsKey() const {
    std::string name = ContentKeyName(GetContentKey());
    // The character is taken as unsigned char because std::tolower is undefined for negative
    // values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

bool ToyCreateItem::IsBubbleContent(ContentKey key) {
    // Calling an empty std::function throws, so it is tested first; with no test set the answer is
    // false.
    return BubbleTest() && BubbleTest()(key);
}

void ToyCreateItem::SetBubbleContentTest(std::function<bool(ContentKey)> test) {
    BubbleTest() = std::move(test);
}

void ToyCreateItem::Initialize() {
    // Done before any return below, so the collider matches ownership whichever branch is taken.
    RefreshAvailabilityVisual();
    const ContentKey key = GetContentKey();
    // Owned content needs neither tag nor lock. The next check keeps a repeated call from
    // attaching a second one.
    if (PlayerStorage::IsContentObtained(key)) return;
    if (paidContent || rewardedVideoContentItem) return;  // attached once, on creation

    // A claw-machine prize is only had from the machine: it gets the lock, never a price.
    if (PlayerStorage::IsClawMachineContainsContent(key)) {
        if (!AttachVideoLock(true)) engine::Log::Error(kNoVideoLock);
        return;
    }
    // Price is tested before the video, gift and bubble rules, so a key that is both priced and
    // offered for a video gets only the price tag.
    if (GameExtensions::IsPaidContent(key)) {
        const engine::Prefab* tag = FindTemplate(GetPaidItem());
        if (!tag) {
            engine::Log::Error(kNoPriceTag);
            return;
        }
        engine::GameObject* instance = tag->Instantiate(&transform());
        paidContent = instance ? instance->GetComponentInChildren<PaidItem>(true) : nullptr;
        if (!paidContent) {
            engine::Log::Error(kNoPriceTag);
            return;
        }
        const UnlockContentSettings* settings = UnlockContentManager::Settings();
        // Without the settings asset the tag still gets its key, with a price of 0.
        paidContent->Initialize(settings ? settings->PriceOf(key) : 0, key);
        return;
    }
    if (GameExtensions::IsRewardedVideoContent(key) || GiftSettings::IsGiftContent(key) || IsBubbleContent(key)) {
        // A toy asks for the attention visual only once its progress entry is due; other kinds ask
        // for it at once. Content that matches none of these rules gets no extra, and its collider
        // stays off until it is owned.
        const bool attention = GameExtensions::IsToy(key) ? IsToyDue() : true;
        if (!AttachVideoLock(attention)) engine::Log::Error(kNoVideoLock);
    }
}

bool ToyCreateItem::IsToyDue() const {
    const UnlockContentSettings* settings = UnlockContentManager::Settings();
    UnlockContentSettings::Data entry;
    // A toy without a progress entry has nothing to wait for, so it counts as due.
    if (!settings || !settings->TryFindData(GetContentKey(), entry)) return true;
    return PlayerStorage::CurrentLocalLevelIndex() >= entry.unlockLevelIndex &&
           PlayerStorage::CurrentDayIndex() >= entry.unlockDayIndex;
}

bool ToyCreateItem::AttachVideoLock(bool isNeededAdditionalVisual) {
    const engine::Prefab* lock = FindTemplate(GetRewardedVideoContentItem());
    if (!lock) return false;
    engine::GameObject* instance = lock->Instantiate(&transform());
    // The reference is stored before the null test, so after a failure it is empty and Initialize
    // does not take the item for locked.
    rewardedVideoContentItem = instance ? instance->GetComponentInChildren<RewardedVideoContent>(true) : nullptr;
    if (!rewardedVideoContentItem) return false;
    rewardedVideoContentItem->Initialize(*this, isNeededAdditionalVisual);
    return true;
}

void ToyCreateItem::RefreshAvailabilityVisual() {
    if (!dragCollider) {
        engine::Log::Warning("No collider in accesoir");
        return;
    }
    // Only the collider follows ownership here; a tag or lock already attached is left as it is.
    dragCollider->SetEnabled(PlayerStorage::IsContentObtained(GetContentKey()));
}

void ToyCreateItem::ShowMarker() {
    const UnlockContentSettings* settings = UnlockContentManager::Settings();
    const engine::Prefab* marker = settings ? FindTemplate(settings->MarkerNew) : nullptr;
    // An existing marker is kept, so repeated calls do not stack copies.
    if (!marker || markerInstance) return;
    engine::GameObject* instance = marker->Instantiate(&transform());
    if (!instance) return;
    instance->transform().SetLocalScale(engine::vec3(MarkerScale));
    instance->transform().SetLocalPosition(MarkerLocalPosition);
    markerInstance = instance;
}

void ToyCreateItem::HideMarker() {
    if (markerInstance) engine::Destroy(markerInstance.get());
    // Cleared so that a later ShowMarker can create a new marker.
    markerInstance = nullptr;
}

// Switches the extras off without destroying them, so the same call with true brings them back.
void ToyCreateItem::SetAdditionalContentEnabled(bool enable) {
    if (paidContent) paidContent->gameObject().SetActive(enable);
    if (rewardedVideoContentItem) rewardedVideoContentItem->gameObject().SetActive(enable);
}

}  // namespace tw
