/*
 * Plays one looping hand demo at a time and replays the last one when the player goes idle. Each
 * demo method first calls Begin, which clears the previous demo and opens a fresh sequence, and
 * then appends its own steps. Update adds up idle time while no demo is active and removes the
 * active demo on a press. The RepeatTutorial routine polls that idle time and replays
 * tutorialIndex, which RemoveTutorial leaves untouched for this purpose.
 */
#include "game/ui/gestures/TutorialCursor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/GameConfig.h"

namespace tw {

using engine::vec3;
namespace tween = engine::tween;

bool TutorialCursor::TutorialsEnabled() {
    const GameConfig* config = SingletonScriptableObject<GameConfig>::Instance();
    // A missing config counts as tutorials switched off.
    return config && config->TutorialSettings.isTutorialEnabled;
}

float TutorialCursor::RepeatTime() {
    const GameConfig* config = SingletonScriptableObject<GameConfig>::Instance();
    return config ? config->TutorialSettings.repeatTime : 0.0f;
}

void TutorialCursor::Start() {
    sequence = tween::Sequence(gameObject());
    ShowHand(false);
}

void TutorialCursor::Update() {
    if (!TutorialsEnabled()) return;
    if (isTutorialActive) {
        if (engine::Input::GetMouseButtonDown(0)) {
            RemoveTutorial();
            // RemoveTutorial only stops the trails from emitting, so what they have already drawn
            // is cleared here.
            if (trailInfinitive) trailInfinitive->Clear();
            if (trailUpDown) trailUpDown->Clear();
            inputTimeCounter = 0.0f;
        }
    } else {
        inputTimeCounter += engine::Time::deltaTime();
    }
}

void TutorialCursor::ClickTutorial() {
    if (!Begin(Click) || !handCursor) return;
    // The delay is inside the loop, so it also separates one tap from the next: a pass lasts 1.0 +
    // 0.3 + 0.5 + 0.3 = 2.1 s.
    engine::Transform& hand = handCursor->transform();
    sequence.AppendInterval(ShowDelay)
        .AppendCallback([this] { ShowHand(true); })
        .Append(tween::LocalRotate(hand, vec3(0, 0, TiltDegrees), TiltSeconds))
        .AppendCallback([this] { SetClick(!(click && click->gameObject().activeSelf())); })
        .AppendInterval(HoldSeconds)
        .Append(tween::LocalRotate(hand, vec3(0.0f), TiltSeconds))
        .SetLoops(-1);
}

void TutorialCursor::DownSwipeTutorial() { Swipe(DownSwipe, downMotion); }
void TutorialCursor::UpSwipeTutorial() { Swipe(UpSwipe, upMotion); }
void TutorialCursor::RightSwipeTutorial() { Swipe(RightSwipe, rightMotion); }
void TutorialCursor::LeftSwipeTutorial() { Swipe(LeftSwipe, leftMotion); }
void TutorialCursor::MoveInfinitiveTutorial() { Loop(MoveInfinitive, infinitiveMotion, false); }
void TutorialCursor::MoveRightLeftTutorial() { Loop(MoveRightLeft, rightLeftMotion, true); }

void TutorialCursor::PlayTutorial(int index) {
    switch (index) {
        case Click: ClickTutorial(); break;
        case DownSwipe: DownSwipeTutorial(); break;
        case MoveInfinitive: MoveInfinitiveTutorial(); break;
        case UpSwipe: UpSwipeTutorial(); break;
        case RightSwipe: RightSwipeTutorial(); break;
        case LeftSwipe: LeftSwipeTutorial(); break;
        case MoveRightLeft: MoveRightLeftTutorial(); break;
        default: break;
    }
}

bool TutorialCursor::Begin(int index) {
    if (!TutorialsEnabled()) return false;
    // Removal comes first because it kills the sequence and clears isTutorialActive; done later,
    // it would undo the setup below.
    RemoveTutorial();
    tutorialIndex = index;
    inputTimeCounter = 0.0f;
    isTutorialActive = true;
    sequence = tween::Sequence(gameObject());
    return true;
}

void TutorialCursor::Swipe(int index, const std::vector<vec3>& path) {
    if (!Begin(index) || !handCursor) return;
    engine::Transform& hand = handCursor->transform();
    // With no path the hand demonstrates from where Begin has just put it, RestPosition.
    const vec3 first = path.empty() ? hand.localPosition() : path.front();
    // Runs at the start of every pass, since the previous one left the hand hidden at the end of
    // its path. The start point is captured by value because the callback outlives this call.
    sequence.AppendCallback([this, first] {
        if (handCursor) handCursor->transform().SetLocalPosition(first);
        ShowHand(true);
    });
    sequence.Append(tween::LocalRotate(hand, vec3(0, 0, TiltDegrees), TiltSeconds))
        .AppendCallback([this] {
            SetClick(true);
            if (trailUpDown) trailUpDown->emitting = true;
        });
    // The hand already stands on the first point, so only the later ones are travelled: a path of
    // three points passes two. With fewer than two points the hand just tilts and straightens in
    // place.
    if (path.size() > 1)
        sequence.Append(tween::LocalPath(hand, std::vector<vec3>(path.begin() + 1, path.end()), SwipeSeconds)
                            .SetEase(engine::Ease::InQuad));
    // The trail stops before the hand straightens, so it covers only the swipe. With a path, a
    // pass lasts 0.3 + 0.7 + 0.3 = 1.3 s.
    sequence.AppendCallback([this] {
                SetClick(false);
                if (trailUpDown) trailUpDown->emitting = false;
            })
        .Append(tween::LocalRotate(hand, vec3(0.0f), TiltSeconds))
        .AppendCallback([this] { ShowHand(false); })
        .SetLoops(-1);
}

void TutorialCursor::Loop(int index, const std::vector<vec3>& path, bool withArrows) {
    if (!Begin(index) || !handCursor) return;
    engine::Transform& hand = handCursor->transform();
    // The pose is set once, outside the sequence, because the hand stays visible and tilted the
    // same way for the whole demo. It must follow Begin, which resets position, rotation and
    // arrows.
    if (!path.empty()) hand.SetLocalPosition(path.front());
    hand.SetLocalEulerAngles(vec3(0, 0, withArrows ? TiltDegrees : 0.0f));
    ShowHand(true);
    SetArrows(withArrows);
    if (trailInfinitive) trailInfinitive->emitting = true;
    // With fewer than two points the sequence stays empty and the hand stands still.
    if (path.size() > 1)
        sequence.Append(tween::LocalPath(hand, std::vector<vec3>(path.begin() + 1, path.end()), LoopSeconds,
                                         tween::PathType::CatmullRom)
                            .SetEase(engine::Ease::Linear))
            .SetLoops(-1);
}

// Can be called with no demo running. The sequence and the hand's own tweens are killed before the
// pose is reset, otherwise a running tween could move the hand away from RestPosition again.
void TutorialCursor::RemoveTutorial() {
    SetClick(false);
    isTutorialActive = false;
    sequence.Kill();
    if (handCursor) {
        tween::Kill(handCursor->transform());
        handCursor->transform().SetLocalPosition(RestPosition);
        handCursor->transform().SetLocalEulerAngles(vec3(0.0f));
    }
    ShowHand(false);
    SetArrows(false);
    // The hand is gone: nothing more to draw behind it.
    if (trailInfinitive) trailInfinitive->emitting = false;
    if (trailUpDown) trailUpDown->emitting = false;
}

void TutorialCursor::ActivateTutorial() {
    deactivateTutorial = false;
    isTutorialActive = false;
    // Index 0 is Click, so the tap is what gets repeated until another demo is played.
    tutorialIndex = 0;
    inputTimeCounter = 0.0f;
    // A routine that is still running is kept, so repeated activation never leaves two of them
    // replaying demos.
    if (!repeat_.IsRunning()) repeat_ = StartRoutine(RepeatTutorial());
}

void TutorialCursor::DeactivateTutorial() {
    RemoveTutorial();
    deactivateTutorial = true;
    StopRoutine(repeat_);
}

engine::Routine TutorialCursor::RepeatTutorial() {
    while (!deactivateTutorial) {
        // Read again on each pass, so a changed setting applies from the next wait. With 9 s the
        // check comes every 3 s, and a replay follows at most about 3 s after the idle time
        // reaches 9.
        const float repeatTime = RepeatTime();
        // A repeat time of 0 (the default) would wait no time at all and never give the
        // frame back: wait at least one frame.
        if (repeatTime > 0.0f)
            co_await engine::RealSeconds(repeatTime / 3.0f);
        else
            co_await engine::NextFrame();
        // The flag may have been set during the wait.
        if (deactivateTutorial) break;
        if (TutorialsEnabled() && !isTutorialActive && inputTimeCounter >= RepeatTime()) {
            // Cleared before the press check, so a finger held down at this moment skips the
            // replay and a full idle period has to pass again.
            inputTimeCounter = 0.0f;
            if (!engine::Input::GetMouseButton(0)) PlayTutorial(tutorialIndex);
        }
    }
}

void TutorialCursor::SetClick(bool on) {
    if (click) click->gameObject().SetActive(on);
}

void TutorialCursor::SetArrows(bool on) {
    for (auto& arrow : arrows)
        if (arrow) arrow->SetActive(on);
}

void TutorialCursor::ShowHand(bool on) {
    if (handCursor) handCursor->SetActive(on);
}

}  // namespace tw
