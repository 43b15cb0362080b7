// The touch-control kit: motion schemes (input scaling, clamping, press-point following), the
// joystick visual, the recording cursor and the gesture-demonstration hand, each driven by
// scripted pointer input on a bare scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/GameConfig.h"
#include "game/ui/gestures/Cursor.h"
#include "game/ui/gestures/FingerDirection.h"
#include "game/ui/gestures/PlayerControlTypes.h"
#include "game/ui/gestures/TestMotion.h"
#include "game/ui/gestures/TutorialCursor.h"
#include "tests/harness/TestEngine.h"

using namespace tw;
using engine::vec2;
using engine::vec3;
using Apply = PlayerControlTypes::ForceApplyType;
using Motion = PlayerControlTypes::MotionType;

namespace {

// One row feeds both static functions. SwipeInput is not given the apply type, so that affects the
// move column alone: in UnitLength the same offset gives a swipe of {0, 100} but a move of {0, 1}.
struct InputCase {
    const char* name;
    vec2 pointer, pressPoint, screen;
    Apply apply;
    vec2 swipe, move;  // expected SwipeInput(pointer - pressPoint) and MoveInput, sensitivity 2
};

class MotionInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(MotionInputTest, PixelsScaleByTheScreenAndAnEmptyScreenGivesNoInput) {
    const InputCase& c = GetParam();
    const vec2 swipe = PlayerControlTypes::SwipeInput(c.pointer - c.pressPoint, c.screen, 2.0f);
    const vec2 move = PlayerControlTypes::MoveInput(c.pointer, c.pressPoint, c.screen, 2.0f, c.apply);
    // Dividing by a zero width or height would surface here as infinity or NaN. Each axis is
    // handled by itself: ZeroWidth gives 0 on X and still 25 x 2 = 50 on Y.
    for (const vec2* v : {&swipe, &move}) {
        EXPECT_TRUE(std::isfinite(v->x) && std::isfinite(v->y));
    }
    EXPECT_NEAR(swipe.x, c.swipe.x, 1e-4f);
    EXPECT_NEAR(swipe.y, c.swipe.y, 1e-4f);
    EXPECT_NEAR(move.x, c.move.x, 1e-4f);
    EXPECT_NEAR(move.y, c.move.y, 1e-4f);
}

// The last argument turns each row's name into part of the test's id, so the names must be unique
// and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, MotionInputTest,
    ::testing::Values(
        // 100 px of a 1000 px wide screen is 100 units; 50 px of 2000 px high is 25; x2 sensitivity.
        InputCase{"RawOffset", {600, 1050}, {500, 1000}, {1000, 2000}, Apply::DependsOnSwipe, {200, 50}, {200, 50}},
        InputCase{"UnitLength", {500, 1100}, {500, 1000}, {1000, 2000}, Apply::PermanentLength, {0, 100}, {0, 1}},
        InputCase{"TooShortToNormalise", {500, 1000}, {500, 1000}, {1000, 2000}, Apply::PermanentLength, {0, 0},
                  {0, 0}},
        InputCase{"ZeroWidth", {600, 1050}, {500, 1000}, {0, 2000}, Apply::DependsOnSwipe, {0, 50}, {0, 50}},
        InputCase{"ZeroSize", {600, 1050}, {500, 1000}, {0, 0}, Apply::PermanentLength, {0, 0}, {0, 0}},
        InputCase{"NegativeSize", {600, 1050}, {500, 1000}, {-10, -10}, Apply::DependsOnSwipe, {0, 0}, {0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

class GestureKitTest : public ::testing::Test {
protected:
    // The engine member t is constructed before SetUp runs, so it is already there when the config
    // asset is looked up.
    void SetUp() override {
        engine::Screen::SetSize(1000, 2000);
        // This is the shared asset itself, not a copy: what the cursor and tutorial tests write
        // here is what the components read.
        config = SingletonScriptableObject<GameConfig>::Mutable();
        ASSERT_NE(config, nullptr);
    }
    engine::GameObject* UiObject(const std::string& name, engine::Transform* parent) {
        return engine::ui::RectTransform::CreateUIObject(name, parent);
    }
    // Gives a parentless root; the joystick's circles and the tutorial hand are hung under its
    // transform.
    engine::GameObject* Canvas() {
        engine::GameObject* canvas = UiObject("Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        return canvas;
    }

    test::TestEngine t;
    GameConfig* config = nullptr;
};

TEST_F(GestureKitTest, ObjectFormsMoveByTheFingerClampedAndFollowThePressPointWhenAsked) {
    PlayerControlTypes* controls = t.Create("Controls")->AddComponent<PlayerControlTypes>();
    engine::GameObject* moved = t.Create("Moved");
    // No release is scripted, so the finger is still down at (600, 1200) while the calls below
    // read it.
    t.Pointer().Press({500, 1000}).MoveTo({600, 1200});
    t.PlayInput();
    const float dt = engine::Time::deltaTime();
    // With a zero frame time every expected movement would be 0, and the checks would pass without
    // anything having moved.
    ASSERT_GT(dt, 0.0f);

    // Move: 100 px right = 100 units x force 2 x dt on X, clamped; gravity dt x -5 on Y.
    vec2 press(500, 1000);
    controls->MoveHorizontal(moved->transform(), 2.0f, press, Apply::DependsOnSwipe, Motion::Infinitely,
                             vec3(1000, 1000, 1000), -5.0f, 1.0f);
    EXPECT_NEAR(moved->transform().position().x, 200.0f * dt, 1e-3f);
    EXPECT_NEAR(moved->transform().position().y, -5.0f * dt, 1e-4f);
    EXPECT_FLOAT_EQ(moved->transform().position().z, 0.0f) << "a horizontal move leaves depth alone";
    EXPECT_EQ(press, vec2(500, 1000)) << "Infinitely keeps the press point";

    moved->transform().SetPosition(vec3(0.0f));
    // The earlier call kept the press point, so the finger is 200 px up: 100 units x force 2 x dt
    // on Z, and 100 x dt on Y. A frame longer than 5 ms takes both past their limits of 1 and 0.5.
    controls->MoveVertical(moved->transform(), 2.0f, press, Apply::DependsOnSwipe, Motion::DependsOnFingerMotion,
                           vec3(1.0f, 0.5f, 1.0f), 100.0f, 1.0f);
    EXPECT_FLOAT_EQ(moved->transform().position().z, 1.0f) << "clamped to the Z limit";
    EXPECT_FLOAT_EQ(moved->transform().position().y, 0.5f) << "clamped to the Y limit";
    EXPECT_FLOAT_EQ(moved->transform().position().x, 0.0f);
    // The press point is passed by reference and rewritten, so a following call would measure from
    // the finger's latest place.
    EXPECT_EQ(press, vec2(600, 1200)) << "the press point follows the finger";
}

TEST_F(GestureKitTest, BodyFormsReplaceOrAddToTheVelocityWithinTheLimits) {
    PlayerControlTypes* controls = t.Create("Controls")->AddComponent<PlayerControlTypes>();
    auto* body = t.Create("Body")->AddComponent<engine::physics::Rigidbody>();
    // With the engine's own gravity off, the Y velocity changes only through the coefficient
    // handed to the call.
    body->SetUseGravity(false);
    t.Pointer().Press({500, 1000}).MoveTo({500, 1400});
    t.PlayInput();
    // Bodies are driven by the fixed physics step, unlike the object forms, which use the frame
    // time.
    const float step = engine::Time::fixedDeltaTime();

    // A swipe of 400 px up a 2000 px screen: 200 units x force 1 x the physics step, on Z.
    body->SetVelocity(vec3(3.0f, 2.0f, 9.0f));
    // Z starts at 9 so that replacing and adding give clearly different results. No frame is
    // played between setting and reading the velocity, so the physics has no part in it.
    controls->SwipeVertical(*body, 1.0f, vec3(100, 100, 100), 0.5f, 1.0f);
    EXPECT_NEAR(body->velocity().z, 200.0f * step, 1e-3f) << "replaced, not added";
    EXPECT_FLOAT_EQ(body->velocity().x, 3.0f) << "a vertical swipe leaves X alone";
    EXPECT_FLOAT_EQ(body->velocity().y, 1.0f) << "Y velocity x gravity coefficient";

    // The joystick adds to X and Z (and the Y velocity once more) before clamping.
    vec2 press(500, 1000);
    body->SetVelocity(vec3(1.0f, 2.0f, 0.5f));
    controls->Joystick(*body, 1.0f, 1.0f, press, Apply::PermanentLength, Motion::Infinitely, vec3(100, 3, 1), 0.5f,
                       1.0f);
    EXPECT_FLOAT_EQ(body->velocity().x, 1.0f);
    // The swipe points straight up, so the permanent length makes it (0, 1), and force 1 adds
    // exactly one step to the 0.5 already there. X gets nothing and keeps its 1.
    EXPECT_NEAR(body->velocity().z, std::min(0.5f + step, 1.0f), 1e-5f);
    EXPECT_FLOAT_EQ(body->velocity().y, 3.0f) << "2 x 0.5 + 2, clamped to 3";
}

TEST_F(GestureKitTest, TestMotionRecordsWhereAPressBegan) {
    auto* motion = t.Create("Motion")->AddComponent<TestMotion>();
    // Three different places are visited, so the recorded point can be neither the pointer's
    // position before the press nor its last one.
    t.Pointer().MoveTo({10, 10}).Press({300, 400}).MoveTo({350, 450});
    t.PlayInput();
    t.Frames(1);
    EXPECT_EQ(motion->pressPoint, vec2(300, 400));
}

TEST_F(GestureKitTest, FingerDirectionKeepsTheInnerCircleInsideAndCentresItOnRelease) {
    engine::GameObject* canvas = Canvas();
    auto* finger = t.Create("Joystick")->AddComponent<FingerDirection>();
    engine::GameObject* outer = UiObject("Outer", &canvas->transform());
    engine::GameObject* inner = UiObject("Inner", &outer->transform());
    finger->externalCircle = outer->AddComponent<engine::ui::Image>();
    finger->internalCircle = inner->AddComponent<engine::ui::Image>();
    finger->maxLengthFromCenter = 50.0f;
    // Starts hidden, so the check after the press proves that the component itself showed it.
    outer->SetActive(false);

    t.Pointer().Press({300, 400}).MoveTo({310, 400});
    t.PlayInput();
    t.Frames(1);
    EXPECT_TRUE(outer->activeSelf());
    // The outer circle jumps to where the press began; the inner one is placed relative to it, 10
    // px right as the finger moved, since that is under the limit of 50.
    EXPECT_NEAR(outer->transform().position().x, 300.0f, 1e-3f);
    EXPECT_NEAR(inner->transform().localPosition().x, 10.0f, 1e-3f);

    t.Pointer().MoveTo({300, 600});  // 200 px away: held at the rim
    t.PlayInput();
    t.Frames(1);
    // The offset is shortened to 50 with its direction kept: (0, 200) becomes (0, 50).
    EXPECT_NEAR(glm::length(inner->transform().localPosition()), 50.0f, 1e-3f);
    EXPECT_NEAR(inner->transform().localPosition().y, 50.0f, 1e-3f);

    t.Pointer().Release();
    t.PlayInput();
    t.Frames(1);
    EXPECT_FALSE(outer->activeSelf());
    // The inner circle is centred on release, so the next press does not begin with the old
    // offset.
    EXPECT_EQ(inner->transform().localPosition(), vec3(0.0f));
}

class RecordingCursorTest : public GestureKitTest {
protected:
    // Settings have to be changed before this is called, as the second test does. The ring starts
    // at scale 0 so that its growth on a press can be measured.
    Cursor* Make() {
        Cursor* c = t.Create("RecordingCursor")->AddComponent<Cursor>();
        c->cursor = t.Create("Finger");
        c->click = t.Create("Ring");
        c->click->transform().SetLocalScale(vec3(0.0f));
        c->fixPosOnFinger = vec3(5, -5, 0);
        return c;
    }
    float Tilt(Cursor* c) { return c->cursor->transform().localEulerAngles().z; }
    float Ring(Cursor* c) { return c->click->transform().localScale().x; }
};

TEST_F(RecordingCursorTest, OffByDefaultHidesBothAndStaysPut) {
    Cursor* c = Make();
    t.Pointer().Press({300, 400});
    t.PlayInput();
    t.Seconds(0.5);
    EXPECT_FALSE(c->cursorInUse);
    EXPECT_FALSE(c->cursor->activeSelf());
    EXPECT_FALSE(c->click->activeSelf());
    // The press at (300, 400) and the finger offset would both have moved the object, so staying
    // at the origin shows that nothing is followed.
    EXPECT_EQ(c->cursor->transform().position(), vec3(0.0f));
}

TEST_F(RecordingCursorTest, FollowsTheFingerAndAnimatesPressAndReleaseAtItsSpeed) {
    config->Other.enableTheCursor = true;
    config->Other.cursorAnimCoef = 2.0f;  // twice as slow
    Cursor* c = Make();
    t.Frames(1);
    ASSERT_TRUE(c->cursorInUse);
    EXPECT_TRUE(c->cursor->activeSelf());
    EXPECT_FLOAT_EQ(c->animSpeed, 2.0f);

    t.Pointer().Press({300, 400});
    t.PlayInput();
    t.Frames(1);
    // The pointer plus fixPosOnFinger: (300 + 5, 400 - 5).
    EXPECT_EQ(c->cursor->transform().position(), vec3(305, 395, 0));
    t.Seconds(0.2);
    EXPECT_LT(Ring(c), Cursor::ClickScale) << "0.4 s at speed 2, not yet done";
    // Just over half of the 0.4 s has gone by here; the further 0.3 s below carries it safely past
    // the end.
    t.Seconds(0.3);
    EXPECT_NEAR(Ring(c), Cursor::ClickScale, 1e-4f);
    EXPECT_NEAR(Tilt(c), Cursor::TiltDegrees, 1e-3f);

    t.Pointer().Release();
    t.PlayInput();
    t.Seconds(1.1);
    EXPECT_NEAR(Ring(c), 0.0f, 1e-4f);
    EXPECT_NEAR(Tilt(c), 0.0f, 1e-3f);

    t.Pointer().MoveTo({20, 30});
    t.PlayInput();
    t.Frames(1);
    // The hand follows the pointer without a press as well: (20 + 5, 30 - 5).
    EXPECT_EQ(c->cursor->transform().position(), vec3(25, 25, 0));
}

class TutorialCursorTest : public GestureKitTest {
protected:
    // Wires the hand as a scene would: both trails follow the hand object, and the paths are local
    // positions on the canvas. The repeat time of 3 s is what the idle test counts against.
    void SetUp() override {
        GestureKitTest::SetUp();
        config->TutorialSettings.isTutorialEnabled = true;
        config->TutorialSettings.repeatTime = 3.0f;
        engine::GameObject* canvas = Canvas();
        hand = t.Create("Tutor")->AddComponent<TutorialCursor>();
        engine::GameObject* handObject = UiObject("Hand", &canvas->transform());
        hand->handCursor = handObject;
        hand->click = UiObject("Click", &handObject->transform())->AddComponent<engine::ui::Image>();
        hand->arrows = {UiObject("Arrows", &canvas->transform())};
        hand->trailUpDown = t.Create("TrailUpDown")->AddComponent<GestureTrail>();
        hand->trailInfinitive = t.Create("TrailInfinitive")->AddComponent<GestureTrail>();
        hand->trailUpDown->follow = handObject;
        hand->trailInfinitive->follow = handObject;
        hand->downMotion = {{0, 100, 0}, {0, 0, 0}, {0, -200, 0}};
        hand->rightLeftMotion = {{-100, 0, 0}, {100, 0, 0}, {-100, 0, 0}};
        // The hand hides itself in its first frame; the tests rely on starting from that state.
        t.Frames(1);
    }
    engine::GameObject& Hand() { return *hand->handCursor; }
    float Tilt() { return Hand().transform().localEulerAngles().z; }
    // A tap presses and releases, so no finger is left down that could hold back a repeated demo.
    void Press() {
        t.Pointer().Tap({500, 500});
        t.PlayInput();
    }

    TutorialCursor* hand = nullptr;
};

TEST_F(TutorialCursorTest, TapDemoShowsTheHandAfterASecondAndAPressRemovesIt) {
    EXPECT_FALSE(Hand().activeSelf()) << "hidden from its first frame";
    hand->ClickTutorial();
    EXPECT_TRUE(hand->isTutorialActive);
    t.Seconds(0.9);
    // The hand waits a second before it appears: still hidden at 0.9 s, visible and tilted at 1.3
    // s.
    EXPECT_FALSE(Hand().activeSelf());
    t.Seconds(0.4);
    EXPECT_TRUE(Hand().activeSelf());
    EXPECT_NEAR(Tilt(), TutorialCursor::TiltDegrees, 0.5f);
    EXPECT_TRUE(hand->click->gameObject().activeSelf());

    // Set well above zero by hand, so that the small value found after the press can only come
    // from a reset.
    hand->inputTimeCounter = 7.0f;
    Press();
    EXPECT_FALSE(hand->isTutorialActive);
    EXPECT_FALSE(Hand().activeSelf());
    EXPECT_FALSE(hand->click->gameObject().activeSelf());
    EXPECT_EQ(Hand().transform().localPosition(), TutorialCursor::RestPosition);
    EXPECT_LT(hand->inputTimeCounter, 0.1f) << "the press reset the idle time";
    // Twice the one-second delay before the hand shows, so a loop still running would have brought
    // it back.
    t.Seconds(2.0);
    EXPECT_FALSE(Hand().activeSelf()) << "the demo's loop is gone";
}

TEST_F(TutorialCursorTest, SwipeDemoRunsItsPathWithTheTrailAndLoops) {
    hand->DownSwipeTutorial();
    t.Frames(2);
    EXPECT_TRUE(Hand().activeSelf());
    EXPECT_EQ(hand->tutorialIndex, TutorialCursor::DownSwipe);
    EXPECT_NEAR(Hand().transform().localPosition().y, 100.0f, 1e-3f) << "starts at the path's first point";
    t.Seconds(0.7);  // tilt done, half-way down the path
    EXPECT_TRUE(hand->trailUpDown->emitting);
    EXPECT_GT(hand->trailUpDown->pointCount(), 0u);
    // About 1.05 s in, the hand has reached the last point of downMotion and the trail has stopped
    // drawing.
    t.Seconds(0.35);
    EXPECT_NEAR(Hand().transform().localPosition().y, -200.0f, 1e-3f);
    EXPECT_FALSE(hand->trailUpDown->emitting);
    t.Seconds(0.4);  // tilted back, hidden: the next loop shows it at the top again
    EXPECT_TRUE(hand->isTutorialActive);
    t.Seconds(0.05);
    // The previous pass ended at -200, so even a tolerance of 20 tells a restart from a hand left
    // at the bottom.
    EXPECT_NEAR(Hand().transform().localPosition().y, 100.0f, 20.0f);

    Press();
    EXPECT_EQ(hand->trailUpDown->pointCount(), 0u) << "a press clears the trails";
}

TEST_F(TutorialCursorTest, LeftRightDemoShowsTheArrowsAndStartsTilted) {
    hand->MoveRightLeftTutorial();
    // One frame is enough: unlike the tap demo, this one has no delay and no tilting-in before the
    // hand moves.
    t.Frames(1);
    EXPECT_TRUE(hand->arrows[0]->activeSelf());
    EXPECT_NEAR(Tilt(), TutorialCursor::TiltDegrees, 1e-3f);
    EXPECT_TRUE(hand->trailInfinitive->emitting);
    t.Seconds(1.0);
    // The path runs -100, 100, -100 in two seconds, so after one second the hand is at the far
    // right.
    EXPECT_NEAR(Hand().transform().localPosition().x, 100.0f, 5.0f) << "half of its two seconds";
    // 2.5 s in total, beyond the end of the first pass.
    t.Seconds(1.5);
    EXPECT_TRUE(hand->isTutorialActive) << "endless";
    hand->RemoveTutorial();
    EXPECT_FALSE(hand->arrows[0]->activeSelf());
}

TEST_F(TutorialCursorTest, NothingPlaysWhileTutorialsAreOff) {
    // SetUp has already enabled tutorials and played a frame, so this shows that the switch is
    // read when a demo is asked for, not just at start-up.
    config->TutorialSettings.isTutorialEnabled = false;
    const float idle = hand->inputTimeCounter;
    hand->ClickTutorial();
    hand->MoveRightLeftTutorial();
    // Longer than the tap demo's one-second delay, so a demo that had started would be visible by
    // now.
    t.Seconds(1.5);
    EXPECT_FALSE(hand->isTutorialActive);
    EXPECT_FALSE(Hand().activeSelf());
    EXPECT_FLOAT_EQ(hand->inputTimeCounter, idle) << "the idle time only counts while enabled";
}

TEST_F(TutorialCursorTest, IdlePlayerGetsTheLastDemoAgainUntilDeactivated) {
    // Turns on the repeating; a demo started by itself plays until a press and is not brought
    // back.
    hand->ActivateTutorial();
    hand->DownSwipeTutorial();
    Press();  // the player tries it
    ASSERT_FALSE(hand->isTutorialActive);
    // The press set the idle time back to zero, so 2 s is under the repeat time of 3 s, and the
    // 4.5 s reached below is over it.
    t.Seconds(2.0);
    EXPECT_FALSE(hand->isTutorialActive) << "idle for less than the repeat time";
    t.Seconds(2.5);
    EXPECT_TRUE(hand->isTutorialActive) << "idle past 3 s: the swipe again";
    EXPECT_EQ(hand->tutorialIndex, TutorialCursor::DownSwipe);

    hand->DeactivateTutorial();
    // More than two repeat times, so a repeat that was still pending would have shown up.
    t.Seconds(8.0);
    EXPECT_FALSE(hand->isTutorialActive);
}

TEST_F(TutorialCursorTest, ARepeatTimeOfZeroWaitsFramesInsteadOfHanging) {
    config->TutorialSettings.repeatTime = 0.0f;  // the shipped default
    hand->ActivateTutorial();                    // would never return with a zero wait
    hand->ClickTutorial();
    Press();
    // With no idle time to wait for, the tap's demo must come back within these few frames.
    t.Frames(3);
    EXPECT_TRUE(hand->isTutorialActive) << "replayed at once, a frame later";
    // Held down, it does not start under the finger.
    hand->RemoveTutorial();
    // No release is scripted, so the finger stays down through the wait. With a zero repeat time,
    // it is only the held finger that keeps the demo from starting.
    t.Pointer().Press({500, 500}).Wait(5);
    t.PlayInput();
    EXPECT_FALSE(hand->isTutorialActive);
    hand->DeactivateTutorial();
}

}  // namespace
