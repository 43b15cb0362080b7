#include "game/state/GameExtensions.h"

#include <algorithm>

#include "game/state/UnlockContentSettings.h"

namespace tw {

namespace {

bool NameContains(ContentKey key, std::string_view text) {
    if (!IsNamedContentKey(key)) return false;
    return ContentKeyName(key).find(text) != std::string::npos;
}

}  // namespace

bool GameExtensions::IsToy(ContentKey key) {
    return NameContains(key, "Toy_");
}
bool GameExtensions::IsTexture(ContentKey key) {
    return NameContains(key, "Texture_");
}
bool GameExtensions::IsColorPainter(ContentKey key) {
    return NameContains(key, "Color_");
}
bool GameExtensions::IsCanColorPainter(ContentKey key) {
    return NameContains(key, "PaintingCan_");
}
bool GameExtensions::IsAccesoir(ContentKey key) {
    return NameContains(key, "Accesoir_");
}
bool GameExtensions::IsSticker(ContentKey key) {
    return NameContains(key, "Sticker_");
}
bool GameExtensions::IsGiftBox(ContentKey key) {
    return NameContains(key, "GiftBox_");
}

bool GameExtensions::IsPaidContent(ContentKey key) {
    const UnlockContentSettings* settings = UnlockContentSettings::asset.Value();
    if (!settings) return false;
    const auto& paid = settings->lockedPaidContentKeys;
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
    return ContentKey::ContentType_Default;
}

}  // namespace tw
