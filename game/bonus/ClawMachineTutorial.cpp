/*
 * Leads a new player through the controls with a few flags that follow the pointer. The hand, once
 * switched on, grows and circles its points until a press sends it away; a release without a grab
 * then brings up the text, and the next press hides that. When isGrabed is set, Update stores the
 * pass in Prefs and deactivates the object, and Awake destroys it on later loads.
 */
#include "game/bonus/ClawMachineTutorial.h"

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

namespace tw {

namespace tween = engine::tween;

bool ClawMachineTutorial::IsPassed() { return engine::Prefs::GetInt(IsClawMachineTutorialPassedKey, 0) == 1; }

void ClawMachineTutorial::Awake() {
    if (IsPassed()) {
        engine::Destroy(&gameObject());
        return;
    }
    // With a cycle of 2 and 8 points the step is 0.25; an empty list keeps the whole cycle time
    // and avoids a division by zero.
    timeForStep = pointsForHand.empty() ? handCycleTime : handCycleTime / static_cast<float>(pointsForHand.size());
}

void ClawMachineTutorial::SetTutorialHandActive(bool isActive) {
    engine::GameObject* hand = tutorialHand.get();
    if (!hand) return;
    // The endless path loop carries this id and would otherwise go on moving the hand while it
    // shrinks.
    tween::Kill(std::string("ClawTutorialHand"));
    if (isActive && !isStartedHandAnimation) {
        if (engine::ui::Image* track = infinityImage.get()) tween::Fade(*track, 1.0f, 0.2f);
        hand->SetActive(true);
        // The started flag waits for the end of the growth, so a press during these 0.3 s does not
        // hide the hand.
        tween::Scale(hand->transform(), 1.0f, 0.3f).SetId("ClawTutorialHand").OnComplete([this] {
            AnimateHand();
            isStartedHandAnimation = true;
        });
        return;
    }
    if (isEndedHandAnimation) return;
    if (engine::ui::Image* track = infinityImage.get()) tween::Fade(*track, 0.0f, 0.3f);
    isStartedHandAnimation = false;
    isEndedHandAnimation = true;
    engine::Ref<engine::GameObject> handRef = tutorialHand;
    tween::Scale(hand->transform(), 0.0f, 0.3f).OnComplete([handRef] {
        if (engine::GameObject* h = handRef.get()) h->SetActive(false);
    });
}

void ClawMachineTutorial::AnimateHand() {
    engine::GameObject* hand = tutorialHand.get();
    if (!hand || pointsForHand.empty()) return;
    timeForStep = handCycleTime / static_cast<float>(pointsForHand.size());
    auto seq = tween::Sequence(*hand);
    // Point 0 is visited last, which closes the path: each repeat begins where the one before
    // ended.
    for (size_t i = 1; i < pointsForHand.size(); ++i)
        if (engine::GameObject* p = pointsForHand[i].get())
            seq.Append(tween::Move(hand->transform(), p->transform().position(), timeForStep)
                           .SetSpeedBased()
                           .SetEase(engine::Ease::Linear));
    if (engine::GameObject* first = pointsForHand[0].get())
        seq.Append(tween::Move(hand->transform(), first->transform().position(), timeForStep).SetSpeedBased());
    seq.SetId("ClawTutorialHand").SetLoops(-1);
}

void ClawMachineTutorial::SetTutorialTextActive(bool isActive) {
    engine::GameObject* text = tutorialText.get();
    if (!text) return;
    if (isActive) {
        // Stops a hide still in progress, whose end would switch the text off again.
        tween::Kill(std::string("ClawTutorialText"));
        text->SetActive(true);
        tween::Scale(text->transform(), 1.0f, 0.3f).SetId("ClawTutorialText").OnComplete([this] {
            isStartedTextAnimation = true;
        });
        return;
    }
    engine::Ref<engine::GameObject> textRef = tutorialText;
    tween::Scale(text->transform(), 0.0f, 0.3f).SetId("ClawTutorialText").OnComplete([textRef] {
        if (engine::GameObject* t = textRef.get()) t->SetActive(false);
    });
}

void ClawMachineTutorial::Update() {
    // Hiding clears the started flag, so a button held over many frames triggers this once.
    if (engine::Input::GetMouseButton(0) && isStartedHandAnimation) SetTutorialHandActive(false);
    if (engine::Input::GetMouseButtonDown(0) && isStartedTextAnimation) {
        isStartedTextAnimation = false;
        SetTutorialTextActive(false);
    }
    if (engine::Input::GetMouseButtonUp(0) && isEndedHandAnimation && !isGrabed) SetTutorialTextActive(true);
    if (isGrabed) {
        engine::Prefs::SetInt(IsClawMachineTutorialPassedKey, 1);
        gameObject().SetActive(false);
    }
}

}  // namespace tw
