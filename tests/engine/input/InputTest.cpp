// The pointer and keys as the game reads them: one-frame down/up, touches, scripted input.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "tests/harness/TestEngine.h"

using namespace engine;

namespace {

// The tests share one order: hand events to the service or its script, run a frame, then read the
// static Input calls. Googletest builds a new fixture object, and so a new engine, for each test.
class InputTest : public ::testing::Test {
protected:
    InputService& In() { return t->Service<InputService>(); }
    struct Snapshot {
        bool down, held, up;
        int touches;
        TouchPhase phase;
        vec2 pos;
    };
    // Runs exactly one frame, then samples the main button and touch 0. Touch 0 is read even when
    // touchCount() is 0; its phase is then Canceled, as TheTouchFollowsThePointer checks. Callers
    // that drop the result just want the frame to pass.
    Snapshot Step() {
        t.Frames(1);
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0), Input::touchCount(),
                Input::GetTouch(0).phase, vec2(Input::mousePosition())};
    }
    tw::test::TestEngine t;
};

TEST_F(InputTest, DownAndUpLastExactlyOneFrame) {
    In().OnPointerDown(vec2(10, 20));
    Snapshot s = Step();
    EXPECT_TRUE(s.down && s.held && !s.up);
    EXPECT_EQ(s.pos, vec2(10, 20));
    EXPECT_EQ(Input::mousePosition().z, 0.0f);
    s = Step();
    EXPECT_TRUE(!s.down && s.held && !s.up);
    In().OnPointerUp(vec2(12, 22));
    s = Step();
    EXPECT_TRUE(!s.down && !s.held && s.up);
    EXPECT_EQ(s.pos, vec2(12, 22));
    s = Step();
    EXPECT_TRUE(!s.down && !s.held && !s.up);
}

// A frame takes in at most one change of the button, and what follows waits in order. Frame 1
// takes the down and the move and stops before the up, so it reports (2, 2); frame 2 takes the up
// at (3, 3); frame 3 takes the second down at (4, 4). Were all four events applied at once, the
// quick click would be lost.
TEST_F(InputTest, APressAndReleaseBetweenTwoFramesAreSeenOneFrameApart) {
    In().OnPointerDown(vec2(1, 1));
    In().OnPointerMove(vec2(2, 2));
    In().OnPointerUp(vec2(3, 3));
    In().OnPointerDown(vec2(4, 4));
    Snapshot s = Step();
    EXPECT_TRUE(s.down && !s.up);
    EXPECT_EQ(s.pos, vec2(2, 2));
    s = Step();
    EXPECT_TRUE(!s.down && s.up && !s.held);
    EXPECT_EQ(s.pos, vec2(3, 3));
    s = Step();
    EXPECT_TRUE(s.down && s.held);
    EXPECT_EQ(s.pos, vec2(4, 4));
}

TEST_F(InputTest, ButtonsAreSeparateAndDuplicatesAreIgnored) {
    In().OnPointerDown(vec2(0), 1);
    // A second down for a button already down must be dropped: queued as another press, it would
    // raise the down flag again in the next frame, which the last checks rule out.
    In().OnPointerDown(vec2(0), 1);
    In().OnPointerDown(vec2(0), 7);  // no such button
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0) << "only the main button is the touch";
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(InputTest, TheTouchFollowsThePointer) {
    // The drag takes five frames: the press at (0, 0), three moves of (10, 20) each, and the
    // release at the last point. The sixth frame finds no touch.
    In().Script().Drag(vec2(0, 0), vec2(30, 60), 3);
    std::vector<TouchPhase> phases;
    std::vector<vec2> positions;
    std::vector<int> counts;
    for (int i = 0; i < 6; ++i) {
        t.Frames(1);
        counts.push_back(Input::touchCount());
        phases.push_back(Input::GetTouch(0).phase);
        positions.push_back(Input::GetTouch(0).position);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Moved,
                                               TouchPhase::Ended, TouchPhase::Canceled}));
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(positions[0], vec2(0, 0));
    EXPECT_EQ(positions[1], vec2(10, 20));
    EXPECT_EQ(positions[3], vec2(30, 60));
    EXPECT_EQ(positions[4], vec2(30, 60));
    EXPECT_TRUE(In().Script().Idle());
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, StillTouchIsStationaryAndMovesCarryTheirDelta) {
    // Frame 1 presses, frame 2 only waits and so reads Stationary, frame 3 moves by (8 - 5, 9 - 5)
    // = (3, 4).
    In().Script().Press(vec2(5, 5)).Wait(1).MoveTo(vec2(8, 9));
    t.Frames(2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    t.Frames(1);
    const Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.deltaPosition, vec2(3, 4));
}

TEST_F(InputTest, ScriptedTapIsDownOneFrameUpTheNext) {
    In().Script().Tap(vec2(100, 200)).Wait(2).Tap(vec2(1, 2));
    // Each tap takes 2 frames and so does the wait: 2 + 2 + 2 = 6. The loop runs a seventh to see
    // both flags clear again.
    EXPECT_EQ(In().Script().pendingFrames(), 6);
    std::vector<std::pair<bool, bool>> seen;
    for (int i = 0; i < 7; ++i) {
        t.Frames(1);
        seen.emplace_back(Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
        if (i == 0) {
            EXPECT_EQ(vec2(Input::mousePosition()), vec2(100, 200));
        }
    }
    using P = std::pair<bool, bool>;
    EXPECT_EQ(seen, (std::vector<P>{{true, false}, {false, true}, {false, false}, {false, false}, {true, false},
                                    {false, true}, {false, false}}));
}

TEST_F(InputTest, KeysAndAnyKey) {
    In().OnKeyDown(KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());
    In().OnKeyUp(KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

    In().Script().Key(KeyCode::Return);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));

    In().OnPointerDown(vec2(0));
    Step();
    EXPECT_TRUE(Input::anyKeyDown()) << "a press counts as any key";
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverything) {
    In().OnPointerDown(vec2(3, 3));
    In().OnKeyDown(KeyCode::Space);
    Step();
    // Held buttons and keys are not just forgotten: the next frame reports them as released, so
    // game code waiting for an up event gets it.
    In().ReleaseAll();
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, ACapturedPressNeverReachesTheGameFromDownToUp) {
    // Presses in the left half belong to an overlay.
    const int id = In().AddCapture([](vec2 p) { return p.x < 100.0f; });
    In().Script().Press(vec2(50, 50)).MoveTo(vec2(300, 50)).Release().Tap(vec2(200, 50));
    struct Seen {
        bool down, held, up, any, raw;
        int touches;
    };
    std::vector<Seen> frames;
    for (int i = 0; i < 5; ++i) {
        t.Frames(1);
        // RawButtonUp is asked too, so that the release frame, when a button no longer reads as
        // held, still counts as seen by the overlay.
        frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                          Input::anyKeyDown() || Input::anyKey(), In().RawButtonHeld(0) || In().RawButtonUp(0),
                          Input::touchCount()});
    }
    for (int i = 0; i < 3; ++i) {
        // Dragged out of the overlay's area, still the overlay's press.
        EXPECT_FALSE(frames[i].down || frames[i].held || frames[i].up || frames[i].any) << "frame " << i;
        EXPECT_EQ(frames[i].touches, 0) << "frame " << i;
        EXPECT_TRUE(frames[i].raw) << "the overlay reads it, frame " << i;
    }
    EXPECT_TRUE(frames[3].down) << "a press outside goes to the game";
    EXPECT_TRUE(frames[4].up);

    In().RemoveCapture(id);
    In().Script().Tap(vec2(50, 50));
    t.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "no capture left";
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    // Direct and scripted text that fall in the same frame are joined, the direct input first.
    In().OnTextInput("2");
    In().Script().Type(" 1");
    t.Frames(1);
    EXPECT_EQ(In().text(), "2 1");
    t.Frames(1);
    EXPECT_EQ(In().text(), "");
}

// There is no fixture and so no TestEngine here: the static calls must answer with defaults rather
// than need a running service.
TEST(InputWithoutEngine, ReadsAsNothingPressed) {
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), vec3(0));
    EXPECT_FALSE(Input::anyKeyDown());
}

}  // namespace
