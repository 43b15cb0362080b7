/*
 * Finds the names of the price tag and video lock templates for a key by testing its kind against
 * the unlock settings. An empty result covers both missing settings and a kind without a template,
 * so callers cannot tell the two apart.
 */
#include "game/state/ContentItem.h"

#include "game/state/ContentItemFactory.h"
#include "game/state/GameExtensions.h"
#include "game/state/UnlockContentManager.h"
#include "game/state/UnlockContentSettings.h"

namespace tw {

std::string ContentItem::PaidItemFor(ContentKey key) {
    const UnlockContentSettings* s = UnlockContentManager::Settings();
    if (!s) return {};
    if (GameExtensions::IsToy(key)) return s->paidToyLocker;
    if (GameExtensions::IsTexture(key)) return s->paidMaterialLocker;
    // Spray colours and paint cans share one price tag.
    if (GameExtensions::IsColorPainter(key) || GameExtensions::IsCanColorPainter(key)) return s->paidPainterLocker;
    if (GameExtensions::IsAccesoir(key)) return s->paidAccesoirLocker;
    if (GameExtensions::IsSticker(key)) return s->paidStickerLocker;
    return {};
}

std::string ContentItem::VideoLockFor(ContentKey key) {
    const UnlockContentSettings* s = UnlockContentManager::Settings();
    if (!s) return {};
    if (GameExtensions::IsToy(key)) return s->rewardedVideoContentToy;
    if (GameExtensions::IsTexture(key)) return s->rewardedVideoContentMaterial;
    // Unlike the price tags, the video locks differ for spray colours and paint cans, so the two
    // kinds are tested separately.
    if (GameExtensions::IsColorPainter(key)) return s->rewardedVideoContentPainter;
    if (GameExtensions::IsCanColorPainter(key)) return s->rewardedVideoContentPaintingCan;
    if (GameExtensions::IsAccesoir(key)) return s->rewardedVideoContentAccesoir;
    if (GameExtensions::IsSticker(key)) return s->rewardedVideoContentSticker;
    return {};
}

}  // namespace tw
