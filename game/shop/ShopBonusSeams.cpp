/*
 * Stands in for the bonus features when they are not installed: the daily gift is taken on the
 * spot and the shop level started again, while bubble requests are just counted.
 */
#include "game/shop/ShopBonusSeams.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/shop/ShopController.h"
#include "game/state/GameManager.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/PlayerStorage.h"

namespace tw {

namespace {
constexpr float kScreenSeconds = 0.5f;
// A moment later, outside the caller's own frame work, as the real screens do.
void RestartShopLevel(float delay = kScreenSeconds) {
    engine::tween::DelayedCall(delay, [] {
        if (GameManager* game = GameManager::Instance()) game->CurrentLevelStarted(game->shopLevel);
    });
}
}  // namespace

void DailyBonusStep::ShowCalendar() {
    if (HasCalendar()) return;
    engine::Log::Info("Daily bonus: no calendar screen in this scene, today's gift is taken");
    // Cleared before the restart, since the next visit asks again and would otherwise repeat this
    // step.
    bonusAvailable = false;
    PlayerStorage::SaveDataOnPoints();
    RestartShopLevel();
}

void BubbleBonusRequests::RequestBubbleGroupSpawn(bool isInShop) {
    ++spawnRequests;
    if (spawn) spawn(isInShop);
}


}  // namespace tw
