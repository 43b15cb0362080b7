// Input scripts as text: each line's step as the pointer and keys see it, waits and drags in
// seconds, taps on named objects found when they play, and bad lines named by number.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptText.h"
#include "engine/input/InputService.h"
#include "tests/harness/TestEngine.h"

using namespace engine;

namespace {

// One frame as the game reads it.
struct Seen {
    // Down and up are true only in the frame of the change, while held lasts for the whole press.
    bool down = false, up = false, held = false;
    vec2 pos{0.0f};
    bool key = false;
    bool operator==(const Seen&) const = default;
};

class InputScriptTextTest : public ::testing::Test {
protected:
    InputScript& Script() { return t->Service<InputService>().Script(); }
    // Parsing errors fail the test with the line and message. The assertion leaves only this
    // helper, so the test body itself goes on.
    void Load(const std::string& text) {
        const auto error = ParseInputScript(text, Script());
        ASSERT_FALSE(error) << error->line << ": " << error->message;
    }
    // Reads the input after each frame, so entry i is what the game saw in the i-th frame of this
    // call. Numbering starts at 0 again with each call, while the script carries on from where it
    // was.
    std::vector<Seen> Play(int frames) {
        std::vector<Seen> out;
        for (int i = 0; i < frames; ++i) {
            t.Frames(1);
            out.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), Input::GetMouseButton(0),
                           vec2(Input::mousePosition()), Input::GetKeyDown(KeyCode::Return)});
        }
        return out;
    }
    // The frames (0-based) on which the pointer went down.
    static std::vector<int> Presses(const std::vector<Seen>& seen) {
        std::vector<int> out;
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i].down) out.push_back(static_cast<int>(i));
        return out;
    }
    // Frames of 0.02 s turn the scripts' seconds into frame counts: 0.1 s is five frames.
    tw::test::TestEngine t{0.02};
};

TEST_F(InputScriptTextTest, WaitsCountFrameSecondsBeforeTheNextStep) {
    // Also holds a comment, an empty line and a Windows line ending, none of which may disturb the
    // steps.
    Load("# warm up\n\ntap 10 20\nwait 0.1\ntap 30 40\nwait 0\ntap 50 60\r\n");
    const auto seen = Play(12);
    // Frame 0 down, 1 up; the next press comes 0.1 s (five frames) after the release, at 6;
    // up at 7; a wait of 0 adds nothing: down at 8.
    EXPECT_EQ(Presses(seen), (std::vector<int>{0, 6, 8}));
    EXPECT_EQ(seen[0].pos, vec2(10, 20));
    EXPECT_TRUE(seen[1].up);
    EXPECT_EQ(seen[6].pos, vec2(30, 40));
    EXPECT_EQ(seen[8].pos, vec2(50, 60));
    EXPECT_TRUE(Script().Idle());
}

TEST_F(InputScriptTextTest, DragMovesOverItsSecondsThenReleasesAtTheEnd) {
    Load("drag 0 0 100 200 0.1\nkey return");
    const auto seen = Play(9);
    EXPECT_TRUE(seen[0].down);
    // The press frame is at the start point. Movement then takes five frames, and the end is
    // reached in frame 5 with the button still held.
    EXPECT_EQ(seen[0].pos, vec2(0, 0));
    EXPECT_NEAR(seen[1].pos.x, 20.0f, 1e-3f);  // one fifth of the way after 0.02 s
    EXPECT_NEAR(seen[1].pos.y, 40.0f, 1e-3f);
    EXPECT_TRUE(seen[4].held);
    EXPECT_EQ(seen[5].pos, vec2(100, 200));
    EXPECT_TRUE(seen[5].held);
    // The release gets a frame of its own at the end point, so the drop is seen where the drag
    // ended.
    EXPECT_TRUE(seen[6].up);
    EXPECT_EQ(seen[6].pos, vec2(100, 200));
    EXPECT_TRUE(seen[7].key);  // the key right after the release
}

TEST_F(InputScriptTextTest, TypedTextIsTheRestOfTheLineWithoutItsQuotes) {
    // The first text looks like coordinates but must stay text. In the second the quotes protect
    // the spaces at both ends.
    Load("type 2 1\ntype \"  3 3 \"\nkey backspace");
    std::vector<std::string> typed;
    bool backspace = false;
    for (int i = 0; i < 3; ++i) {
        t.Frames(1);
        typed.push_back(t->Service<InputService>().text());
        backspace = backspace || Input::GetKeyDown(KeyCode::Backspace);
    }
    // Each type step fills one frame, and the text is empty again in the next, where the key is
    // pressed.
    EXPECT_EQ(typed, (std::vector<std::string>{"2 1", "  3 3 ", ""}));
    EXPECT_TRUE(backspace);
}

TEST_F(InputScriptTextTest, NamedTapsAreFoundWhenTheyPlayAndMissingOnesAreLoggedAndSkipped) {
    // Stands for the objects on screen. The finder reads it at each call, so the test can move an
    // object between two taps.
    std::map<std::string, vec2> onScreen;
    Script().SetFinder([&](const std::string& name) -> std::optional<vec2> {
        auto it = onScreen.find(name);
        return it == onScreen.end() ? std::nullopt : std::optional<vec2>(it->second);
    });
    std::vector<std::string> taps;
    // Called with the point and the step as written in the script, including its line number and
    // any quotes.
    Script().SetTapObserver([&](vec2 at, const std::string& step) {
        taps.push_back(step + " @" + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    });
    Load("tap Play Button\ntap Gone\nwait 0.04\ntap \"Play Button\"\ntap 5 6");
    // Filled in only after parsing, which shows that names are not looked up while the script is
    // loaded.
    onScreen["Play Button"] = vec2(100, 100);
    LogCapture log;
    auto seen = Play(3);
    // The press is in frame 0 and the release in frame 1. The missing object is only logged and
    // takes no frame, so the wait of two frames runs from the release.
    EXPECT_EQ(Presses(seen), (std::vector<int>{0}));
    EXPECT_EQ(seen[0].pos, vec2(100, 100));
    EXPECT_TRUE(log.Contains("line 2: tap Gone: no active object named 'Gone' on screen"));
    onScreen["Play Button"] = vec2(300, 50);  // it moved before the second tap
    seen = Play(6);
    // The second press falls on the first frame of this call: release in frame 1 plus two frames
    // is frame 3. It is released one frame later, and the last tap follows right after.
    EXPECT_EQ(Presses(seen), (std::vector<int>{0, 2}));
    EXPECT_EQ(seen[0].pos, vec2(300, 50));
    EXPECT_EQ(taps, (std::vector<std::string>{"line 1: tap Play Button @100,100",
                                              "line 4: tap \"Play Button\" @300,50", "line 5: tap 5 6 @5,6"}));
}

TEST_F(InputScriptTextTest, ABadLineIsNamedAndNothingIsQueued) {
    struct Case {
        const char* text;
        // Counted from 1, with comments and empty lines included, so it matches what an editor
        // shows.
        int line;
        // Only a part of the message, so the rest of the wording can change without breaking the
        // test.
        const char* says;
    };
    const Case cases[] = {
        {"wait 1\njump 3", 2, "unknown step 'jump'"},
        {"wait", 1, "wait needs seconds"},
        {"wait -1", 1, "wait needs seconds"},
        {"wait 1s", 1, "wait needs seconds"},
        {"# c\ntap", 2, "tap needs X Y or an object's name"},
        {"tap 1 2 3", 1, "tap needs X Y"},
        {"tap 7", 1, "tap needs X Y"},
        {"tap \"\"", 1, "tap needs"},
        {"drag 1 2 3 4", 1, "drag needs X1 Y1 X2 Y2 and seconds"},
        {"drag 1 2 3 4 -1", 1, "drag needs"},
        {"drag 1 2 3 nan 1", 1, "drag needs"},
        {"\n\nkey Shift", 3, "key needs one of Escape, Space, Return"},
        {"key", 1, "key needs"},
        {"type", 1, "type needs the text"},
        {"type \"\"", 1, "type needs the text"},
    };
    for (const Case& c : cases) {
        // A fresh script for each case, so that Idle speaks only for this text.
        InputScript script;
        const auto error = ParseInputScript(c.text, script);
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->line, c.line) << c.text;
        EXPECT_NE(error->message.find(c.says), std::string::npos) << c.text << " -> " << error->message;
        // In the first case the valid wait before the bad line must not be queued either: a script
        // is taken whole or not at all.
        EXPECT_TRUE(script.Idle()) << c.text;
    }
}

}  // namespace
