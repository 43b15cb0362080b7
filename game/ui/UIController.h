// The main scene's screen layer, reached as Singleton<UIController>::Instance(). For now it
// carries what the workshop's level cycle and stations call: the stage progress bar, the
// order's reference picture, the table glows, the next-stage button with its lever, the
// trade-level switch and the fade-in after a transition. Objects it switches are set by
// the scene builder; a missing one is skipped.
#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

namespace tw {

class Lever;
class UIProgressBar;

class UIController : public engine::Component {
public:
    static UIController* Instance();
    static constexpr float ShowAllUISeconds = 0.2f;

    // Workshop.
    engine::Ref<engine::GameObject> toyReference;
    engine::Ref<engine::GameObject> tableGlowsUI;
    engine::Ref<UIProgressBar> uiProgressBar;
    engine::Ref<engine::GameObject> nextStageButton;
    engine::Ref<Lever> nextButton;  // the next-stage lever every station listens to
    std::array<engine::Ref<engine::GameObject>, 2> nextButtonPositions;  // default, alternative
    // Shell.
    engine::Ref<engine::ui::CanvasGroup> currentCanvasGroup;  // taken when enabled
    engine::Ref<engine::render::Camera> uiCamera;

    void OnEnable() override;
    void OnDisable() override;

    void ShowProgressBar();
    void HideProgressBar();
    void ResetProgressbar(int spotsCount);
    void SelectSpot();
    void CompleteSpot();
    // Shows the reference picture of LevelPrefabManager's current order.
    void ShowToyReference();
    void HideToyReference();
    void ShowTableGlows();
    void HideTableGlows();
    void ShowNextStageButton(bool isDefaultPosition);
    void HideNextStageButton();
    // Replaces the live level by the trade (auction) level.
    void LoadTradeLevel();
    void ShowTradeLevelUI() {}
    // Fades the hub's screens in.
    void ShowAllUI();

    bool IsProgressBarShown() const { return progressBarShown_; }
    bool IsToyReferenceShown() const { return toyReferenceShown_; }
    bool AreTableGlowsShown() const { return tableGlowsShown_; }
    bool IsNextStageButtonShown() const { return nextStageButtonShown_; }
    bool IsNextStageButtonAtDefault() const { return nextStageButtonAtDefault_; }

private:
    static void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active);

    engine::Subscription openedSubscription_;
    bool progressBarShown_ = false;
    bool toyReferenceShown_ = false;
    bool tableGlowsShown_ = false;
    bool nextStageButtonShown_ = false;
    bool nextStageButtonAtDefault_ = true;
};

}  // namespace tw
