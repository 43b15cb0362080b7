#include "game/services/RewardedVideoZones.h"

#include "game/framework/Hub.h"
#include "game/services/ApplovinManager.h"

namespace tw {

namespace {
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
    if (engine::ui::Button* b = button.get()) click_ = b->onClick.Subscribe([this] { OnClick(); });
}

void RewardedVideoButton::OnDisable() { click_.Dispose(); }

void RewardedVideoButton::Update() {
    if (engine::ui::CanvasGroup* g = canvasGroup.get()) g->SetAlpha(Ready() ? 1.0f : 0.5f);
}

void RewardedVideoButton::SetButtonEnabled(bool enabled) {
    if (engine::ui::Button* b = button.get()) b->SetEnabled(enabled);
}

void RewardedVideoButton::OnClick() {
    Hub::PlaySFXUiclick.Fire();
    if (!Ready()) return;
    ApplovinManager::Instance()->ShowRewardedAd(RewardFor(*this), nullptr, rvAnalyticsType,
                                                GAManager::RVAnalyticsContentType::None);
}

void RewardedVideoZone::OnPointerClick() {
    if (!IsEnabled || !Ready()) return;
    ApplovinManager::Instance()->ShowRewardedAd(RewardFor(*this), nullptr, rvAnalyticsType, rvAnalyticsContentType);
}

bool RewardedVideoZone::IsRewardedVideoAvailable() { return Ready(); }

}  // namespace tw
