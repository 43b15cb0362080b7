/*
 * A clickable shop box that shakes to draw attention, pops when clicked and pays money when its
 * video zone reports a reward. Clicking and paying are separate paths: the click only plays the
 * pop and blocks further clicks, while the payment comes through the zone's event.
 */
#include "game/shop/RewarderVideoBoxInShop.h"

#include "engine/physics/BoxCollider.h"
#include "game/state/RewardCurrency.h"

namespace tw {

void RewarderVideoBoxInShop::OnEnable() {
    if (!rewardedVideoZone) rewardedVideoZone = GetComponent<RewardedVideoZone>();
    if (RewardedVideoZone* zone = rewardedVideoZone.get()) {
        zone->rvAnalyticsType = GAManager::RVAnalyticsType::money_box;
        reward_ = zone->OnShouldGiveReward.Subscribe([this](IRewardedVideoZone&) { OnReward(); });
    }
    // The shake turns the first child while Pop scales this object, so the two movements do not
    // overwrite each other.
    if (transform().childCount() > 0) shake.Start(*this, *transform().GetChild(0), {0.0f, 0.0f, 6.0f});
}

// The subscription captures this, so it has to be dropped here; enabling again subscribes afresh.
void RewarderVideoBoxInShop::OnDisable() {
    reward_.Dispose();
    shake.Stop();
}

void RewarderVideoBoxInShop::FixedUpdate() {
    if (engine::ui::CanvasGroup* g = canvasGroup.get()) g->SetAlpha(IsRewardedVideoReady() ? 1.0f : 0.45f);
}

void RewarderVideoBoxInShop::OnPointerClick(engine::ui::PointerEventData&) {
    const RewardedVideoZone* zone = rewardedVideoZone.get();
    if (!IsRewardedVideoReady() || !IsEnabled || !zone || !zone->IsEnabled) return;
    // Cleared before the routine starts, so a second click cannot launch another Pop over the
    // first.
    IsEnabled = false;
    StartRoutine(Pop());
}

engine::Routine RewarderVideoBoxInShop::Pop() {
    startBoxScale = transform().localScale();
    // Ten steps, one per frame: from scale 1.0 towards 1.2, step 5 gives 1.1 and step 10 lands on
    // 1.2. The second loop runs the same way back.
    for (int i = 1; i <= 10; ++i) {
        transform().SetLocalScale(glm::mix(startBoxScale, scaleUpDox, 0.1f * static_cast<float>(i)));
        co_await engine::NextFrame();
    }
    for (int i = 1; i <= 10; ++i) {
        transform().SetLocalScale(glm::mix(scaleUpDox, startBoxScale, 0.1f * static_cast<float>(i)));
        co_await engine::NextFrame();
    }
    if (auto* collider = GetComponent<engine::physics::BoxCollider>()) collider->SetEnabled(false);
}

void RewarderVideoBoxInShop::OnReward() {
    RewardCurrency reward;
    reward.value = monetaryReward;
    reward.Receive();
    if (engine::GameObject* box = rewardBox.get()) box->SetActive(false);
    startBoxScale = transform().localScale();
    shake.Stop();
}

}  // namespace tw
