// A hand that demonstrates a gesture: a tap, swipes down, up, right and left, a figure of
// eight and a left-right sway, each looping until the player presses the screen. When the
// player then stays idle for GameConfig's TutorialSettings.repeatTime, RepeatTutorial plays
// the last demo again. Nothing runs while TutorialSettings.isTutorialEnabled is off.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "game/ui/gestures/GestureTrail.h"

namespace tw {

class TutorialCursor : public engine::Component {
public:
    enum Demo {
        Click = 0,
        DownSwipe = 1,
        MoveInfinitive = 2,
        UpSwipe = 3,
        RightSwipe = 4,
        LeftSwipe = 5,
        MoveRightLeft = 6,
    };
    static constexpr float ShowDelay = 1.0f;     // a tap demo shows the hand after this
    static constexpr float TiltDegrees = 10.0f;  // the hand's press tilt about Z
    static constexpr float TiltSeconds = 0.3f;
    static constexpr float HoldSeconds = 0.5f;  // a tap demo's press
    static constexpr float SwipeSeconds = 0.7f;
    static constexpr float LoopSeconds = 2.0f;  // figure of eight, left-right
    static inline const engine::vec3 RestPosition{0.0f, -340.0f, 0.0f};

    engine::Ref<engine::GameObject> handCursor;
    std::vector<engine::Ref<engine::GameObject>> arrows;
    engine::Ref<engine::ui::Image> click;
    engine::Ref<GestureTrail> trailInfinitive;
    engine::Ref<GestureTrail> trailUpDown;
    std::vector<engine::vec3> infinitiveMotion, downMotion, upMotion, rightMotion, leftMotion, rightLeftMotion;
    engine::tween::Sequence sequence;
    bool isTutorialActive = false;
    int tutorialIndex = 0;
    float inputTimeCounter = 0.0f;  // seconds without a press
    bool deactivateTutorial = false;

    void Start() override;
    void Update() override;

    void ClickTutorial();
    void DownSwipeTutorial();
    void MoveInfinitiveTutorial();
    void UpSwipeTutorial();
    void RightSwipeTutorial();
    void LeftSwipeTutorial();
    void MoveRightLeftTutorial();
    // Plays the demo of that index (0..6); others are ignored.
    void PlayTutorial(int index);

    void RemoveTutorial();
    // Clears the flags, index and idle counter and starts the repetition.
    void ActivateTutorial();
    // Removes the demo and stops the repetition.
    void DeactivateTutorial();
    // Every repeatTime / 3 s of real time (at least a frame): replays the last demo once the
    // player has been idle for repeatTime.
    engine::Routine RepeatTutorial();

private:
    static bool TutorialsEnabled();
    static float RepeatTime();
    // Common start of every demo: false when tutorials are off.
    bool Begin(int index);
    void Swipe(int index, const std::vector<engine::vec3>& path);
    void Loop(int index, const std::vector<engine::vec3>& path, bool withArrows);
    void SetClick(bool on);
    void SetArrows(bool on);
    void ShowHand(bool on);

    engine::RoutineHandle repeat_;
};

}  // namespace tw
