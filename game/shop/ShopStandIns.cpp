#include "game/shop/ShopStandIns.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/shop/ShopController.h"
#include "game/shop/TradeController.h"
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
    engine::Log::Info("Daily bonus: not built yet, today's gift is taken");
    bonusAvailable = false;
    PlayerStorage::SaveDataOnPoints();
    RestartShopLevel();
}

void BubbleBonusRequests::RequestBubbleGroupSpawn(bool isInShop) {
    ++spawnRequests;
    if (spawn) spawn(isInShop);
}

TradeController* TradeController::Instance() { return engine::FindObjectOfType<TradeController>(); }

void TradeController::Start() {
    // The auctioned toy is sold here, so the shop has nothing to deliver afterwards.
    if (LevelPrefabManager* levels = LevelPrefabManager::Instance())
        if (engine::Component* toy = levels->bufferedToy.get()) engine::Destroy(&toy->gameObject());
    StartRoutine(BackToShop());
}

engine::Routine TradeController::BackToShop() {
    engine::Log::Info("Auction: not built yet, back to the shop in {} s", BackToShopSeconds);
    co_await engine::Seconds(BackToShopSeconds);
    RestartShopLevel(0.0f);
}

}  // namespace tw
