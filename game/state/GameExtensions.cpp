/*
 * Answers questions about a content key in two ways. The kind tests compare the single kind that
 * ContentKindOf gives, so a key passes at most one of them. The price tests search the unlock
 * settings on each call, and GetContentType combines them into one class.
 */
#include "game/state/GameExtensions.h"

#include <algorithm>

#include "game/state/UnlockContentSettings.h"

namespace tw {

bool GameExtensions::IsToy(ContentKey key) {
    return ContentKindOf(key) == ContentKind::Toy;
}
bool GameExtensions::IsTexture(ContentKey key) {
    return ContentKindOf(key) == ContentKind::Texture;
}
bool GameExtensions::IsColorPainter(ContentKey key) {
    return ContentKindOf(key) == ContentKind::Color;
}
bool GameExtensions::IsCanColorPainter(ContentKey key) {
    return ContentKindOf(key) == ContentKind::PaintingCan;
}
bool GameExtensions::IsAccesoir(ContentKey key) {
    return ContentKindOf(key) == ContentKind::Accesoir;
}
bool GameExtensions::IsSticker(ContentKey key) {
    return ContentKindOf(key) == ContentKind::Sticker;
}
bool GameExtensions::IsGiftBox(ContentKey key) {
    return ContentKindOf(key) == ContentKind::GiftBox;
}

bool GameExtensions::IsPaidContent(ContentKey key) {
    const UnlockContentSettings* settings = UnlockContentSettings::asset.Value();
    if (!settings) return false;
    const auto& paid = settings->lockedPaidContentKeys;
    // Paid entries are records, so the search compares their key member; the video list below
    // holds bare keys.
    return std::any_of(paid.begin(), paid.end(), [key](const auto& p) { return p.key == key; });
}

bool GameExtensions::IsRewardedVideoContent(ContentKey key) {
    const UnlockContentSettings* settings = UnlockContentSettings::asset.Value();
    if (!settings) return false;
    const auto& video = settings->rewardedVideoTrayContentKeys;
    return std::find(video.begin(), video.end(), key) != video.end();
}

ContentKey GameExtensions::GetContentType(ContentKey key) {
    if (IsRewardedVideoContent(key)) return ContentKey::ContentType_RewardedVideo;
    if (IsPaidContent(key)) return ContentKey::ContentType_Paid;
    // Keys in neither list end here, as does any key while the settings asset is missing.
    return ContentKey::ContentType_Default;
}

}  // namespace tw
