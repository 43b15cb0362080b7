/*
 * Shows the bonus days as a row of cells and carries today's reward to the gift screen. Show fixes
 * dayIndex and rebuilds the cells from DailyBonus, and the later steps work from that stored
 * index. Collect hides the calendar and opens the gift screen, whose callback leads to Closing,
 * where the day is marked, this screen hides and the shop level starts. The rewarded route runs
 * through Collect as well, while NoThanks leaves without a gift.
 */
#include "game/bonus/UiDailyBonusScreen.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/ProceduralSprites.h"
#include "game/bonus/DailyBonus.h"
#include "game/framework/Hub.h"
#include "game/services/ApplovinManager.h"
#include "game/services/GAManager.h"
#include "game/shop/UiScreenGift.h"
#include "game/state/GameManager.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIController.h"

namespace tw {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}
void ShowButton(const engine::Ref<engine::ui::Button>& b, bool on) {
    if (engine::ui::Button* button = b.get()) button->gameObject().SetActive(on);
}
// Plain decimal text of an amount (+150; a fractional amount keeps its decimals).
std::string Amount(float value, char sign) {
    char text[48];
    // A whole amount is printed as an integer because %g keeps six significant digits and would
    // turn 1234567 into 1.23457e+06.
    if (std::floor(value) == value)
        std::snprintf(text, sizeof text, "%c%lld", sign, static_cast<long long>(value));
    else
        std::snprintf(text, sizeof text, "%c%g", sign, static_cast<double>(value));
    return text;
}
}  // namespace

// Both layouts are hidden before one is chosen, so a cell can be refreshed again with the other
// size. Refs that are not set are skipped.
void UiDailyBonusCell::Refresh(int dayIndex, bool isSmall) {
    SetShown(smallCell.currentCellGameObject, false);
    SetShown(bigCell.currentCellGameObject, false);
    UiDailyBonusCellData& cell = isSmall ? smallCell : bigCell;
    SetShown(cell.currentCellGameObject, true);
    const int current = DailyBonus::GetCurrentDayIndex();
    char day[32];
    std::snprintf(day, sizeof day, "Day %d", dayIndex + 1);
    if (engine::ui::Text* t = cell.dayText.get()) t->SetText(day);
    // The look is also the index into mainBackgroundSprites, so the numbers must keep that array's
    // order. With current day 3, index 2 gives 2 (claimed), 3 gives 1 (today) and 4 gives 0 (to
    // come).
    const int look = dayIndex < current ? 2 : dayIndex == current ? 1 : 0;
    SetShown(cell.hidedContent, look != 2);
    SetShown(cell.showedContent, look == 2);
    SetShown(cell.glowBackgroundRectTransform, look == 1);
    SetShown(cell.dayCheck, look == 2);
    // The amount sits in the content shown for claimed days, so other days need no text.
    if (look == 2)
        if (engine::ui::Text* t = cell.showedMoneyCurrency.get())
            t->SetText(Amount(DailyBonus::GetCurrencyRewardValue(dayIndex), '+'));
    if (engine::ui::Image* i = cell.mainBackgroundImage.get()) i->SetColor(cell.mainBackgroundSprites[static_cast<size_t>(look)]);
}

void UiDailyBonusScreen::Show() {
    AnimatorScreen::Show();
    SetShown(dailyBonusHeader, true);
    SetShown(cellsRoot, true);
    ShowButton(buttonCollect, true);
    ShowButton(buttonRewardedCollect, false);
    ShowButton(buttonNoThanks, false);
    // Old cells are destroyed at once rather than later, so they never stand beside the new ones
    // under cellsRoot.
    for (auto& cell : dayCells)
        if (UiDailyBonusCell* c = cell.get()) engine::DestroyImmediate(&c->gameObject());
    dayCells.clear();
    dayIndex = DailyBonus::GetCurrentDayIndex();
    // Without a root or a cell factory the calendar stays empty. The factory must return a live
    // cell, as the result is used unchecked. Index 7, labelled "Day 8", gets the big layout.
    if (engine::GameObject* root = cellsRoot.get(); root && dayCellPrefab)
        for (int i = 0; i < DailyBonus::MaxDays(); ++i) {
            UiDailyBonusCell* cell = dayCellPrefab(root->transform());
            cell->Refresh(i, i != BigCellIndex);
            dayCells.emplace_back(cell);
        }
    ShowButton(buttonCollect, true);
    SetShown(dailyBonusHeader, true);
}

void UiDailyBonusScreen::InitializeButtons() {
    // Clearing first lets this run again without a press being handled twice.
    buttons_.Clear();
    if (engine::ui::Button* b = buttonCollect.get()) buttons_.Add(b->onClick.Subscribe([this] { Collect(); }));
    if (engine::ui::Button* b = buttonRewardedCollect.get())
        buttons_.Add(b->onClick.Subscribe([this] {
            ApplovinManager* ads = ApplovinManager::Instance();
            if (!ads || !ads->IsRewardedVideoReady()) return;
            // The reward arrives after the ad, when this screen may already be gone, so the
            // callback holds a Ref and tests it instead of capturing a bare this.
            engine::Ref<UiDailyBonusScreen> self(this);
            ads->ShowRewardedAd([self] { if (self) self->RewardedCollect(); }, nullptr,
                                GAManager::RVAnalyticsType::daily_bonus, GAManager::RVAnalyticsContentType::None);
        }));
    if (engine::ui::Button* b = buttonNoThanks.get()) buttons_.Add(b->onClick.Subscribe([this] { NoThanks(); }));
}

void UiDailyBonusScreen::DeinitializeButtons() { buttons_.Clear(); }

// Marking the day is left to Closing, which runs when the gift screen calls back. The calendar's
// parts are hidden, but the screen itself stays until then.
void UiDailyBonusScreen::Collect() {
    SetShown(dailyBonusHeader, false);
    SetShown(cellsRoot, false);
    ShowButton(buttonCollect, false);
    ShowButton(buttonRewardedCollect, false);
    ShowButton(buttonNoThanks, false);
    UiScreenGift::Data gift;
    gift.reward = DailyBonus::GetRewardData(dayIndex);
    engine::Ref<UiDailyBonusScreen> self(this);
    gift.hidedCallback = [self] {
        if (self) self->Closing();
    };
    gift.isForAds = false;
    if (UIController* ui = UIController::Instance())
        if (Module::Ui::AnimatorScreen* screen = ui->uiScreenGift.get()) {
            // The data goes in before Show so that the gift screen opens with its reward and
            // callback in place.
            screen->SetData(gift);
            screen->Show();
        }
    PlayerStorage::SaveDataOnPoints();
    Hub::PlaySFXUiclick.Fire();
}

// Marks the index stored by Show rather than asking for the current day again, so the day marked
// is the one whose reward was given. The save comes last to take in the mark.
void UiDailyBonusScreen::Closing() {
    DailyBonus::MarkRewardReceived(dayIndex, true);
    HideImmediately();
    DeinitializeButtons();
    if (GameManager* game = GameManager::Instance()) game->CurrentLevelStarted(game->shopLevel);
    PlayerStorage::SaveDataOnPoints();
}

void UiDailyBonusScreen::RewardedCollect() {
    GAManager::SendDailyRewardExitEvent();
    Collect();
    DailyBonus::MarkRewardReceived(dayIndex, true);
    PlayerStorage::SaveDataOnPoints();
}

// No gift screen opens on this route, so nothing will call Closing; hiding, restarting the shop
// level and saving are done here.
void UiDailyBonusScreen::NoThanks() {
    GAManager::SendDailyRewardExitEvent();
    HideImmediately();
    DailyBonus::MarkRewardReceived(dayIndex - 1, true);
    if (GameManager* game = GameManager::Instance()) game->CurrentLevelStarted(game->shopLevel);
    PlayerStorage::SaveDataOnPoints();
}

}  // namespace tw
