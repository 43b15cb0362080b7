/*
 * Locks or removes the padlock as soon as it is switched on. Attach builds the lock object
 * switched off, hands it its padlock and then activates it, which runs OnEnable and so
 * SwitchLocker. SwitchLocker reads the sticker's content key and the player's saved progress, and
 * either destroys the lock object, leaves it with the padlock hidden, or greys the sticker and
 * stops its dragging.
 */
#include "game/bonus/Locker.h"

#include "engine/render/MaterialPropertyBlock.h"
#include "game/bonus/DailyMissionManager.h"
#include "game/framework/ItemModelBuilder.h"
#include "game/state/PlayerStorage.h"
#include "game/state/UnlockContentSettings.h"
#include "game/workshop/StickerHandler.h"

namespace tw {

namespace {
// On the lower corner of the sticker's face, a little towards the camera.
constexpr engine::vec3 kLockPosition{0.2f, 0.16f, -0.12f};
constexpr float kLockScale = 0.5f;
}  // namespace

// The decision is taken again each time the object is enabled, from the progress saved by then.
void Locker::OnEnable() { SwitchLocker(); }

void Locker::SwitchLocker() {
    StickerHandler* sticker = GetComponentInParent<StickerHandler>();
    DailyMissionManager* missions = DailyMissionManager::Instance();
    if (!sticker || !missions || !missions->IsDailyMissionContent(sticker->GetContentKey())) {
        // Without a sticker, a mission manager or a matching mission there is nothing to wait for,
        // so the whole lock object goes.
        engine::Destroy(&gameObject());
        return;
    }
    if (PlayerStorage::IsContentObtained(sticker->GetContentKey())) return;
    // Everything under the lock is hidden first; the padlock alone is switched back on below.
    for (size_t i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject().SetActive(false);
    const UnlockContentSettings* unlock = UnlockContentSettings::asset.Value();
    const engine::Color tint = unlock ? unlock->LockedRewardedColor : UnlockContentSettings{}.LockedRewardedColor;
    for (engine::render::Renderer* r : sticker->gameObject().GetComponentsInChildren<engine::render::Renderer>(true)) {
        // The padlock keeps its own colours.
        if (ImageLocker && r->transform().IsChildOf(ImageLocker->transform())) continue;
        SetColor(*r, tint);
    }
    if (ImageLocker) ImageLocker->SetActive(true);
    if (sticker->dragCollider) sticker->dragCollider->SetEnabled(false);
}

void Locker::SetColor(engine::render::Renderer& renderer, engine::Color color) {
    // The renderer's present block is read first, so its other overrides survive the colour
    // change.
    engine::render::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    block.SetColor("_Color", color);
    renderer.SetPropertyBlock(block);
}

void Locker::Attach(StickerHandler& sticker) {
    engine::GameObject* go = engine::GameObject::Create("Locker", &sticker.transform());
    // Kept off until ImageLocker is set: otherwise OnEnable would run without a padlock to show or
    // to spare from the tint.
    go->SetActive(false);
    go->transform().SetLocalPosition(kLockPosition);
    // Its own size on any sticker.
    const float itemScale = sticker.transform().localScale().x;
    // Dividing by the sticker's scale cancels it: on a sticker scaled 2 the lock gets 0.25, which
    // shows as 0.5. A zero scale counts as 1.
    go->transform().SetLocalScale(engine::vec3(kLockScale / (itemScale != 0.0f ? itemScale : 1.0f)));
    engine::GameObject* padlock = ItemModelBuilder::PadlockBadge(&go->transform());
    padlock->SetActive(false);
    go->SetLayerRecursively(sticker.gameObject().layer());
    auto* locker = go->AddComponent<Locker>();
    locker->ImageLocker = padlock;
    go->SetActive(true);
}

}  // namespace tw
