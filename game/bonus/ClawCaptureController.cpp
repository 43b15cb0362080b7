/*
 * Turns physics contacts into the outcome of a claw round. One trigger volume notes a capsule
 * within the claw's reach, another notes a capsule that has dropped out of the machine, and both
 * filter colliders through the same helper. GetResult waits on the second note, pays out and saves
 * the prize, and after a delay hands the capsule to the prize screen.
 */
#include "game/bonus/ClawCaptureController.h"

#include "game/bonus/ClawMachineResultTracker.h"
#include "game/bonus/ClawMachineGame.h"
#include "game/bonus/ClawMachineGameScreen.h"
#include "game/framework/Singleton.h"
#include "game/state/PlayerStorage.h"
#include "game/state/UnlockContentManager.h"
#include "game/ui/UIController.h"

namespace tw {

namespace {
// Null covers both an untagged collider and a tagged one without the component, so callers need a
// single test.
ClawMachineBubleItem* CapsuleOf(engine::physics::Collider& other, const std::string& tag) {
    if (!other.CompareTag(tag)) return nullptr;
    return other.gameObject().GetComponent<ClawMachineBubleItem>();
}
}  // namespace

void ClawCaptureController::OnTriggerEnter(engine::physics::Collider& other) {
    if (ClawMachineBubleItem* item = CapsuleOf(other, clawMachineToyTag)) triggeredBubleItem = item;
}
// An exit clears the reference whichever capsule left, so with two capsules in the volume the one
// still inside is picked up again here.
void ClawCaptureController::OnTriggerStay(engine::physics::Collider& other) {
    if (ClawMachineBubleItem* item = CapsuleOf(other, clawMachineToyTag)) triggeredBubleItem = item;
}
void ClawCaptureController::OnTriggerExit(engine::physics::Collider& other) {
    if (CapsuleOf(other, clawMachineToyTag)) triggeredBubleItem = {};
}

ClawMachineResultTracker* ClawMachineResultTracker::Instance() {
    return engine::FindObjectOfType<ClawMachineResultTracker>(true);
}

void ClawMachineResultTracker::OnTriggerEnter(engine::physics::Collider& other) {
    ClawMachineBubleItem* item = CapsuleOf(other, clawMachineToyTag);
    if (item && triggeredBubleItem) triggeredBubleItem = item;
}
void ClawMachineResultTracker::OnTriggerStay(engine::physics::Collider& other) {
    if (ClawMachineBubleItem* item = CapsuleOf(other, clawMachineToyTag)) triggeredBubleItem = item;
}

engine::Routine ClawMachineResultTracker::GetResult() {
    float timer = 0.0f;
    // The reference is read again after the loop, so a capsule that lands during the last frame of
    // the window still counts.
    while (!triggeredBubleItem && timer <= ResultWindow) {
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    ClawMachineGame* game = ClawMachineGame::Instance();
    UIController* ui = UIController::Instance();
    ClawMachineBubleItem* capsule = triggeredBubleItem.get();
    if (!capsule) {
        if (game) game->ShowTryAgain();
        if (ui) {
            ui->SetBackClawMachineButtonActive(true);
            ui->SetStartClawMachineGameButtonActive(true);
        }
        co_return;
    }
    // Kept as a Ref because the capsule may be destroyed during the delay below; it is tested
    // again before use.
    engine::Ref<ClawMachineBubleItem> won = capsule;
    triggeredBubleItem = {};
    const ContentKey key = capsule->ItemContentKeyInsideBuble();
    if (key == ContentKey::Money) {
        PlayerStorage::AddMoney(ClawMachineBubleItem::MoneyPrize);
    } else {
        UnlockContentManager::UnlockContent({key});
        UnlockContentManager::ObtainContent({key});
    }
    // Paid and saved before the delay, so the prize is kept even if the capsule is gone when the
    // wait ends.
    PlayerStorage::SaveDataOnPoints();
    if (game) game->ShowWinParticles();
    co_await engine::Seconds(PrizeDelay);
    if (!won) co_return;
    if (game) game->RemoveBubleItem(won.get());
    if (ClawMachineGameScreen* screen = ClawMachineGameScreen::Instance()) screen->Show(*won);
}

}  // namespace tw
