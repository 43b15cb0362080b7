/*
 * Puts a lock on a tray item and opens it once its video pays out. Initialize ties the lock to one
 * item, turns off the item's drag collider and subscribes to the zone's reward event; OnReward
 * then obtains the key and undoes the lock. Between the two, FixedUpdate shows by the alpha
 * whether a video is ready. Deinitialize and OnDestroy both drop the subscription, whose handler
 * holds a raw this pointer.
 */
#include "game/state/RewardedVideoContent.h"

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "game/framework/IRewardedVideoZone.h"
#include "game/state/PlayerStorage.h"
#include "game/state/RewardContent.h"
#include "game/state/ToyCreateItem.h"
#include "game/state/UnlockContentSettings.h"

namespace tw {

namespace {
bool Contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }
}  // namespace

IRewardedVideoZone* RewardedVideoContent::rewardedVideoZone() const { return GetComponent<IRewardedVideoZone>(); }

void RewardedVideoContent::Initialize(ToyCreateItem& item, bool isNeededAdditionalVisual_) {
    toyCreateItem = &item;
    isNeededAdditionalVisual = isNeededAdditionalVisual_;
    if (item.dragCollider) item.dragCollider->SetEnabled(false);
    // Cancels the item's scale for a lock parented under it: an item at 0.5 gives the lock 2, and
    // 0.5 * 2 = 1. Only x is read, so the item's scale is taken as uniform, and 0 is skipped to
    // avoid a division by zero.
    const float itemScale = item.transform().localScale().x;
    if (itemScale != 0.0f) transform().SetLocalScale(engine::vec3(1.0f / itemScale));
    IRewardedVideoZone* zone = rewardedVideoZone();
    // Must come before ApplyAdditionalVisual, which turns the button off again for a claw-machine
    // prize.
    if (zone) zone->SetButtonEnabled(true);
    if (isNeededAdditionalVisual) ApplyAdditionalVisual(item);
    if (zone) {
        // Drops an earlier subscription first, so that a second Initialize leaves one handler and
        // one payout.
        reward_.Dispose();
        reward_ = zone->OnShouldGiveReward.Subscribe([this](IRewardedVideoZone&) { OnReward(); });
    }
}

void RewardedVideoContent::ApplyAdditionalVisual(ToyCreateItem& item) {
    const ContentKey key = item.GetContentKey();
    if (!PlayerStorage::IsClawMachineContainsContent(key)) {
        const std::string name = ContentKeyName(key);
        if (Contains(name, "Texture_")) {
            // The swatch itself turns; the lock moves beside it so that it stays still.
            engine::Transform* parent = item.transform().parent();
            shake.Start(*this, item.transform(), {0.0f, 8.0f, 0.0f});
            if (parent) transform().SetParent(parent, true);
        } else if (item.transform().childCount() > 0) {
            engine::Transform& first = *item.transform().GetChild(0);
            if (Contains(name, "Color_") || Contains(name, "Accesoir_"))
                shake.Start(*this, first, {0.0f, 0.0f, 6.0f});
            else if (Contains(name, "Sticker_"))
                shake.Start(*this, first, {0.0f, 0.0f, 10.0f});
        }
        return;
    }
    // A claw-machine prize: no video buys it.
    if (IRewardedVideoZone* zone = rewardedVideoZone()) zone->SetButtonEnabled(false);
    for (size_t i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& child = transform().GetChild(i)->gameObject();
        // With no visualLock set, get() is null and every child is hidden.
        if (&child != visualLock.get()) child.SetActive(false);
    }
    const UnlockContentSettings* unlock = UnlockContentSettings::asset.Value();
    const engine::Color tint = unlock ? unlock->LockedRewardedColor : UnlockContentSettings{}.LockedRewardedColor;
    for (engine::render::Renderer* r : item.gameObject().GetComponentsInChildren<engine::render::Renderer>(true)) {
        // The lock's own renderers are passed over, so the tint falls on the item alone.
        if (visualLock && r->gameObject().transform().IsChildOf(visualLock->transform())) continue;
        engine::render::MaterialPropertyBlock block;
        // Reading the block first keeps the renderer's other overrides when _Color is set.
        r->GetPropertyBlock(block);
        block.SetColor("_Color", tint);
        r->SetPropertyBlock(block);
    }
    if (visualLock) visualLock->SetActive(true);
}

void RewardedVideoContent::FixedUpdate() {
    if (engine::ui::CanvasGroup* g = canvasGroup.get()) {
        const IRewardedVideoZone* zone = rewardedVideoZone();
        g->SetAlpha(zone && zone->IsRewardedVideoReady() ? 1.0f : 0.45f);
    }
}

void RewardedVideoContent::OnReward() {
    // The shake ends even if the item is gone; nothing is obtained then.
    shake.Stop();
    ToyCreateItem* item = toyCreateItem.get();
    if (!item) return;
    const ContentKey key = item->GetContentKey();
    RewardContent({key}).Receive();
    if (item->dragCollider) item->dragCollider->SetEnabled(true);
    gameObject().SetActive(false);
    if (Contains(ContentKeyName(key), "Accesoir_"))
        PlayerStorage::SetProgressMissionBuyAccesiorForRewardVideo(
            PlayerStorage::ProgressMissionBuyAccesiorForRewardVideo() + 1);
}

void RewardedVideoContent::Deinitialize() {
    reward_.Dispose();
    if (IRewardedVideoZone* zone = rewardedVideoZone()) zone->SetButtonEnabled(false);
}

void RewardedVideoContent::OnDestroy() { reward_.Dispose(); }

}  // namespace tw
