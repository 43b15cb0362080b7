#include "game/ui/UIController.h"

#include "engine/tween/Tweens.h"
#include "game/framework/CameraTransition.h"
#include "game/framework/Singleton.h"
#include "game/state/GameManager.h"
#include "game/ui/UIProgressBar.h"

namespace tw {

UIController* UIController::Instance() {
    return Singleton<UIController>::Instance();
}

void UIController::OnEnable() {
    if (!currentCanvasGroup) currentCanvasGroup = GetComponent<engine::ui::CanvasGroup>();
    CameraTransition::uiCamera = uiCamera;
    openedSubscription_ = CameraTransition::OnOpened.Subscribe([this] { ShowAllUI(); });
}

void UIController::OnDisable() {
    openedSubscription_.Dispose();
}

void UIController::SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) go->SetActive(active);
}

void UIController::ShowProgressBar() {
    progressBarShown_ = true;
    if (UIProgressBar* bar = uiProgressBar.get()) bar->gameObject().SetActive(true);
}

void UIController::HideProgressBar() {
    progressBarShown_ = false;
    if (UIProgressBar* bar = uiProgressBar.get()) bar->gameObject().SetActive(false);
}

void UIController::ResetProgressbar(int spotsCount) {
    if (UIProgressBar* bar = uiProgressBar.get()) bar->GenerateProgressBar(spotsCount);
}

void UIController::SelectSpot() {
    if (UIProgressBar* bar = uiProgressBar.get()) bar->ActivateCurrentSpot();
}

void UIController::CompleteSpot() {
    if (UIProgressBar* bar = uiProgressBar.get()) bar->CompleteCurrentSpot();
}

void UIController::ShowToyReference() {
    toyReferenceShown_ = true;
    SetObjectActive(toyReference, true);
}

void UIController::HideToyReference() {
    toyReferenceShown_ = false;
    SetObjectActive(toyReference, false);
}

void UIController::ShowTableGlows() {
    tableGlowsShown_ = true;
    SetObjectActive(tableGlowsUI, true);
}

void UIController::HideTableGlows() {
    tableGlowsShown_ = false;
    SetObjectActive(tableGlowsUI, false);
}

void UIController::ShowNextStageButton(bool isDefaultPosition) {
    nextStageButtonShown_ = true;
    nextStageButtonAtDefault_ = isDefaultPosition;
    SetObjectActive(nextStageButton, true);
    engine::GameObject* button = nextStageButton.get();
    engine::GameObject* place = nextButtonPositions[isDefaultPosition ? 0 : 1].get();
    if (button && place) button->transform().SetPosition(place->transform().position());
}

void UIController::HideNextStageButton() {
    nextStageButtonShown_ = false;
    SetObjectActive(nextStageButton, false);
}

void UIController::LoadTradeLevel() {
    engine::tween::Sequence(gameObject())
        .AppendCallback([] {
            if (GameManager* game = GameManager::Instance()) game->CurrentLevelStarted(game->tradeLevel);
        })
        .AppendCallback([this] { ShowTradeLevelUI(); });
}

void UIController::ShowAllUI() {
    engine::ui::CanvasGroup* group = currentCanvasGroup.get();
    if (!group) return;
    engine::tween::To([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f,
                      ShowAllUISeconds)
        .SetTarget(*group);
}

}  // namespace tw
