/*
 * Takes the payment for one claw machine play and sets the play going. A click spends a ticket at
 * once or shows a rewarded video, and both ways meet in PayForStartGame, which hides this control,
 * records the paid play in Prefs and starts the game after a short delay. ChooseButtonVisual
 * applies the same ticket test when the control is enabled, so the look matches what a click will
 * do.
 */
#include "game/bonus/ClawMachineStartGameButton.h"

#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/bonus/ClawMachineGame.h"
#include "game/bonus/ClawMachineTutorial.h"
#include "game/services/ApplovinManager.h"
#include "game/services/GAManager.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIController.h"

namespace tw {

bool ClawMachineStartGameButton::IsPayedForStartClawMachine() {
    return engine::Prefs::GetInt(IsPayedForStartClawMachineKey, 0) == 1;
}
void ClawMachineStartGameButton::SetIsPayedForStartClawMachine(bool value) {
    engine::Prefs::SetInt(IsPayedForStartClawMachineKey, value ? 1 : 0);
}
ClawMachineGame* ClawMachineStartGameButton::clawMachineGame() const { return ClawMachineGame::Instance(); }
UIController* ClawMachineStartGameButton::uiController() const { return UIController::Instance(); }
bool ClawMachineStartGameButton::IsRewardedVideoAvailable() const {
    ApplovinManager* ads = ApplovinManager::Instance();
    return ads && ads->IsRewardedVideoReady();
}

void ClawMachineStartGameButton::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>())
        click_ = button->onClick.Subscribe([this] { StartGame(); });
}

void ClawMachineStartGameButton::OnEnable() { ChooseButtonVisual(); }

void ClawMachineStartGameButton::StartGame() {
    if (PlayerStorage::Tickets() > 0) {
        PlayerStorage::AddTickets(-1);
        PayForStartGame();
        return;
    }
    // With neither a ticket nor a ready video the click does nothing. The check also covers the
    // Instance() call below, which is used without a null test.
    if (!IsRewardedVideoAvailable()) return;
    // The reward callback arrives after the ad, so it goes through a Ref that is tested before
    // use.
    engine::Ref<ClawMachineStartGameButton> self(this);
    ApplovinManager::Instance()->ShowRewardedAd([self] { if (self) self->PayForStartGame(); }, nullptr,
                                                GAManager::RVAnalyticsType::claw_machine,
                                                GAManager::RVAnalyticsContentType::None);
}

void ClawMachineStartGameButton::PayForStartGame() {
    // The control goes first: the hub only resumes a play once it is marked paid.
    if (UIController* ui = uiController()) ui->SetStartClawMachineGameButtonActive(false);
    SetIsPayedForStartClawMachine(true);
    ClawMachineGame* game = clawMachineGame();
    if (game) {
        game->AnimateTicketInside();
        if (ClawMachineTutorial* tutorial = game->clawMachineTutorial.get()) tutorial->SetTutorialHandActive(true);
    }
    // The game is looked up again once the 0.1 s are over, since the pointer found above may no
    // longer be valid then.
    engine::tween::DelayedCall(StartDelay, [] {
        if (ClawMachineGame* g = ClawMachineGame::Instance()) g->isGameStarted = true;
    });
}

void ClawMachineStartGameButton::ChooseButtonVisual() {
    // With 0 tickets the video look is shown even while no video is ready.
    const bool tickets = PlayerStorage::Tickets() > 0;
    if (engine::GameObject* t = ticketButton.get()) t->SetActive(tickets);
    if (engine::GameObject* rv = rvButton.get()) rv->SetActive(!tickets);
}

}  // namespace tw
