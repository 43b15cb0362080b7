/*
 * Puts four screen objects into a fixed starting state and copies the stored money into a text; a
 * reference that resolves to null is skipped.
 */
#include "game/ui/UIManager.h"

#include <fmt/format.h>

#include "game/state/PlayerStorage.h"

namespace tw {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

void UIManager::Start() {
    DeffaultUICondition();
    RenewMoneyCount();
}

void UIManager::OnEnable() {
    RenewMoneyCount();
}

void UIManager::DeffaultUICondition() {
    SetActive(canvasMenu, true);
    SetActive(canvasShop, false);
    SetActive(canvasFortune, false);
    SetActive(chestRandom, false);
}

// The text is a snapshot: money that changes later shows only after another call.
void UIManager::RenewMoneyCount() {
    if (engine::ui::Text* text = moneyCount.get()) text->SetText(fmt::format("{}", PlayerStorage::Money()));
}

}  // namespace tw
