/*
 * Orders the sticker keys by how the player can get them, deals them out over two rows and creates
 * the sticker objects. SetContent runs the chain: PlayerOwnership supplies the rules, Sort orders,
 * Place assigns rows and drops keys without a template, and the result is built and the tray
 * sized. Sort and Place are static and take their rules as functions, so they work without a tray
 * or a save.
 */
#include "game/workshop/FlexibleStickersHolder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/GameExtensions.h"
#include "game/state/StorageSettings.h"
#include "game/state/PlayerStorage.h"
#include "game/state/UnlockContentManager.h"
#include "game/workshop/StickerItemExtras.h"

namespace tw {

std::vector<ContentKey> FlexibleStickersHolder::Sort(std::vector<ContentKey> keys, const Ownership& own) {
    // Tuples compare from the left, so the first flag that differs decides. A free sticker gives
    // all false; a video offer sets only the last flag and still precedes an owned one, which sets
    // the third. Owning a sticker clears its other flags, so a bought one ranks as owned. The
    // first three rules must be set, only the mission rule may be empty.
    auto rank = [&own](ContentKey k) {
        const bool obtained = own.isObtained(k);
        const bool paid = own.isPaid(k) && !obtained;
        const bool video = own.isRewardedVideo(k) && !obtained;
        // A mission's reward not won yet cannot be used: it waits at the far end, so the first
        // places (where the sticker hint points) hold stickers the player can take.
        const bool lockedReward = own.isMissionReward && own.isMissionReward(k) && !obtained;
        return std::make_tuple(lockedReward, paid, obtained, video);  // false before true, in turn
    };
    // Stable, so keys of equal rank keep the order they came in.
    std::stable_sort(keys.begin(), keys.end(), [&](ContentKey a, ContentKey b) { return rank(a) < rank(b); });
    return keys;
}

FlexibleStickersHolder::Rows FlexibleStickersHolder::Place(const std::vector<ContentKey>& sorted,
                                                           const std::function<bool(ContentKey)>& hasModel) {
    Rows rows;
    bool bottom = true;
    for (ContentKey key : sorted) {
        // The side does not flip for a skipped key: with A, B, C and no model for B, A goes to the
        // bottom and C to the top. An empty hasModel accepts every key.
        if (hasModel && !hasModel(key)) {
            engine::Log::Warning("No prefab found for {0} in {1}", ContentKeyName(key), "StorageSettings");
            continue;
        }
        (bottom ? rows.bottom : rows.top).push_back(key);
        rows.stickersTop.push_back(key);
        bottom = !bottom;
    }
    // Rounds up, so five keys need three columns.
    rows.columns = static_cast<int>((sorted.size() + 1) / 2);
    return rows;
}

void FlexibleStickersHolder::SetContent(const std::vector<ContentKey>& keys) {
    const Rows rows = Place(Sort(keys, PlayerOwnership()), [](ContentKey key) {
        const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
        return storage && storage->HasTemplate(key);
    });
    const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
    StickerItemExtras* extras = engine::Engine::Current().FindService<StickerItemExtras>();
    for (size_t i = 0; i < rows.stickersTop.size(); ++i) {
        // The rows alternate bottom, top, ... over the placed stickers.
        const ContentKey key = rows.stickersTop[i];
        const bool inBottom = i % 2 == 0;
        auto* sticker = StationItemFactory::Create<StickerHandler>(key, inBottom ? BottomRow() : TopRow(),
                                                                   StationItemFactory::Sticker);
        // The index still advances here, so the stickers after a failed one keep the row that
        // Place gave them.
        if (!sticker) continue;
        const StorageSettings::StickerTemplate* t = storage ? storage->FindSticker(key) : nullptr;
        sticker->isVip = t && t->look.raised;
        engine::Transform* model = sticker->transform().Find("Model");
        sticker->vipStickerTransform = model ? &model->gameObject() : nullptr;
        // Only a sticker that is not raised gets its face renderer, so isVip has to be settled
        // first.
        if (engine::Transform* face = model ? model->Find("Face") : nullptr)
            if (!sticker->isVip) sticker->stickerMeshRender = face->gameObject().GetComponent<engine::render::MeshRenderer>();
        sticker->SetUp();
        // The extra builders run on a sticker that is already set up.
        if (extras)
            for (const auto& build : extras->builders) build(*sticker);
        stickersTop.emplace_back(sticker);
    }
    SizeTray(static_cast<float>(rows.columns));
}

void FlexibleStickersHolder::ClearContent() {
    RemoveAll(stickersTop);
    RemoveAll(stickersBottom);
}

FlexibleStickersHolder::Ownership FlexibleStickersHolder::PlayerOwnership() {
    // Must follow the order of Ownership's members. They share one type, so a swapped pair would
    // still compile.
    return {GameExtensions::IsPaidContent, GameExtensions::IsRewardedVideoContent, PlayerStorage::IsContentObtained,
            UnlockContentManager::IsMissionReward};
}

}  // namespace tw
