/*
 * Presents a reward by testing its runtime type and passing it to the matching child view. The
 * currency view writes one text; the content view builds real catalogue items, turns and scales
 * them by their templates and spreads them in a row. The content view keeps what it built in
 * createdObjects, and each new Set clears that list first.
 */
#include "game/state/UiRewardView.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/ContentItem.h"
#include "game/state/ContentItemFactory.h"
#include "game/state/GameExtensions.h"
#include "game/state/StorageSettings.h"

namespace tw {

void UiRewardView::SetReward(RewardBase* rewardBase) {
    // Both views are hidden first, so a reward that cannot be shown does not leave the previous
    // one on screen.
    if (uiRewardContent) uiRewardContent->gameObject().SetActive(false);
    if (uiRewardCurrency) uiRewardCurrency->gameObject().SetActive(false);
    // dynamic_cast gives null for a null reward as well as for another type. A reward whose view
    // is not assigned also falls through to the error at the end.
    if (auto* content = dynamic_cast<RewardContent*>(rewardBase); content && uiRewardContent) {
        uiRewardContent->gameObject().SetActive(true);
        uiRewardContent->Set(*content);
        return;
    }
    if (auto* currency = dynamic_cast<RewardCurrency*>(rewardBase); currency && uiRewardCurrency) {
        uiRewardCurrency->gameObject().SetActive(true);
        uiRewardCurrency->Set(*currency);
        return;
    }
    engine::Log::Error("rewardBase = {}", rewardBase ? RewardTypeName(rewardBase->RewardType()) : "null");
}

void UiRewardCurrency::Set(const RewardCurrency& reward) {
    if (text) text->SetText(fmt::format("+{}$", reward.value));
}

void UiRewardContent::Clear() {
    for (const auto& created : createdObjects)
        if (created) engine::Destroy(created.get());
    createdObjects.clear();
}

void UiRewardContent::Set(const RewardContent& reward) {
    // Runs before the catalogue check, so old items disappear even when the catalogue is missing.
    Clear();
    const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
    if (!storage) return;
    for (ContentKey key : reward.ContentKeys) {
        const StorageSettings::ItemPose* pose = nullptr;
        const bool accessory = GameExtensions::IsAccesoir(key);
        if (accessory) {
            if (const auto* t = storage->FindAccesoir(key)) pose = &t->pose;
        } else if (GameExtensions::IsColorPainter(key)) {
            if (const auto* t = storage->FindPainter(key)) pose = &t->pose;
        } else {
            engine::Log::Error("No logic for reward view");
            // Items built before this key stay in createdObjects, so the next Clear still destroys
            // them.
            return;
        }
        if (!pose) continue;  // the catalogue has logged the miss; nothing to show for it
        ContentItem* item = ContentItemFactory::Create(key, root ? &root->transform() : &transform());
        if (!item) continue;
        engine::GameObject& go = item->gameObject();
        // The layer is set on every part of the hierarchy, since setting it on the item's root
        // alone would leave the child parts on their own layers.
        if (renderLayer >= 0) go.ForEachInHierarchy([this](engine::GameObject& part) { part.SetLayer(renderLayer); });
        // An accessory is shown without the price tag or video lock that its creation may have
        // attached.
        if (accessory) item->SetAdditionalContentEnabled(false);
        transform().SetLocalPosition(pose->spawnPosition);
        go.transform().SetLocalEulerAngles(pose->spawnRotation);
        go.transform().SetLocalScale(pose->spawnScale);
        createdObjects.push_back(&go);
    }
    // Several items stand side by side.
    const float n = static_cast<float>(createdObjects.size());
    // Centres the row on the parent with 0.9 between neighbours: one item sits at 0, two at -0.45
    // and 0.45, three at -0.9, 0 and 0.9.
    for (size_t i = 0; i < createdObjects.size(); ++i)
        createdObjects[i]->transform().SetLocalPosition(engine::vec3((static_cast<float>(i) - (n - 1.0f) * 0.5f) * 0.9f, 0.0f, 0.0f));
}

}  // namespace tw
