/*
 * Both triggers take the same path: a click checks that a video is ready, then gives
 * ApplovinManager a reward callback along with the analytics types. The callback holds an
 * engine::Ref to its trigger and raises OnShouldGiveReward through it. The button receives clicks
 * from a subscription held while it is enabled, the zone through the pointer handler interface.
 */
#include "game/services/RewardedVideoZones.h"

#include "game/framework/Hub.h"
#include "game/services/ApplovinManager.h"
#include "game/state/GameExtensions.h"
#include "game/state/RewardedVideoContent.h"
#include "game/state/ToyCreateItem.h"

namespace tw {

namespace {
// A missing ad manager counts as not ready. The click handlers rely on this when they use
// Instance() without a null check after a true result.
bool Ready() {
    ApplovinManager* ads = ApplovinManager::Instance();
    return ads && ads->IsRewardedVideoReady();
}

// The reward for `zone`, raised only while its component lives.
template <class Zone>
std::function<void()> RewardFor(Zone& zone) {
    engine::Ref<Zone> self(&zone);
    return [self] {
        if (Zone* z = self.get()) z->OnShouldGiveReward.Invoke(*z);
    };
}
}  // namespace

void RewardedVideoButton::OnEnable() {
    // The handler captures a bare this, so the subscription must not outlive the component;
    // OnDisable drops it.
    if (engine::ui::Button* b = button.get()) click_ = b->onClick.Subscribe([this] { OnClick(); });
}

void RewardedVideoButton::OnDisable() { click_.Dispose(); }

void RewardedVideoButton::Update() {
    if (engine::ui::CanvasGroup* g = canvasGroup.get()) g->SetAlpha(Ready() ? 1.0f : 0.5f);
}

void RewardedVideoButton::SetButtonEnabled(bool enabled) {
    if (engine::ui::Button* b = button.get()) b->SetEnabled(enabled);
}

bool RewardedVideoButton::IsRewardedVideoReady() const { return Ready(); }

void RewardedVideoButton::OnClick() {
    Hub::PlaySFXUiclick.Fire();
    // The click sound has already been fired, so a tap with no video ready is still heard.
    if (!Ready()) return;
    ApplovinManager::Instance()->ShowRewardedAd(RewardFor(*this), nullptr, rvAnalyticsType,
                                                GAManager::RVAnalyticsContentType::None);
}

void RewardedVideoZone::OnPointerClick() {
    if (!IsEnabled || !Ready()) return;
    // Overwrites the stored type, so a value set directly lasts only where there is no source
    // function.
    if (contentTypeSource) rvAnalyticsContentType = contentTypeSource();
    ApplovinManager::Instance()->ShowRewardedAd(RewardFor(*this), nullptr, rvAnalyticsType, rvAnalyticsContentType);
}

GAManager::RVAnalyticsContentType RewardedVideoZone::ContentTypeOf(ContentKey key) {
    using T = GAManager::RVAnalyticsContentType;
    // The tests run in order and the first match wins; a key that matches none is reported as
    // None.
    if (GameExtensions::IsToy(key)) return T::toy;
    if (GameExtensions::IsSticker(key)) return T::sticker;
    if (GameExtensions::IsColorPainter(key)) return T::painting_spray;
    if (GameExtensions::IsCanColorPainter(key)) return T::painting_can;
    if (GameExtensions::IsTexture(key)) return T::material;
    if (GameExtensions::IsAccesoir(key)) return T::accessoir;
    return T::None;
}

void RewardedVideoZone::AddToContentLock(engine::GameObject& lock) {
    auto* zone = lock.AddComponent<RewardedVideoZone>();
    zone->rvAnalyticsType = GAManager::RVAnalyticsType::content;
    engine::Ref<engine::GameObject> self(&lock);
    // Looks up the content and its item afresh at each click, so an item assigned after this call
    // is still the one reported. A break anywhere in the chain (lock gone, no content, no item)
    // gives None.
    zone->contentTypeSource = [self] {
        RewardedVideoContent* content = self ? self->GetComponent<RewardedVideoContent>() : nullptr;
        ToyCreateItem* item = content ? content->toyCreateItem.get() : nullptr;
        return item ? ContentTypeOf(item->GetContentKey()) : GAManager::RVAnalyticsContentType::None;
    };
}

bool RewardedVideoZone::IsRewardedVideoAvailable() { return Ready(); }

}  // namespace tw
