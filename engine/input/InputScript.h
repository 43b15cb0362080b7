// Scripted pointer input for tests, bots and --input-script: steps queued now and played one
// frame at a time by the input service, after the platform's events of that frame. Besides
// fixed frames, a script can hold steps worked out as they are played: waits in seconds,
// drags over seconds, and taps on a named object found on screen at the moment of the tap.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class InputScript {
public:
    struct Event {
        enum class Type { Move, Down, Up, KeyDown, KeyUp, Text } type = Type::Move;
        vec2 position{0.0f};
        bool hasPosition = false;
        int button = 0;
        KeyCode key = KeyCode::Escape;
        std::string text;  // Text: what was typed (UTF-8)
    };
    using Frame = std::vector<Event>;
    // Where the named object's centre is on screen, or none when no active object so named
    // is on screen.
    using Finder = std::function<std::optional<vec2>(const std::string& name)>;
    // Told of every tap as its press is played: where, and the step's own words (what the
    // script asked for), so the caller can report what is under it.
    using TapObserver = std::function<void(vec2 position, const std::string& step)>;

    // One frame: the pointer moves to pos and goes down.
    InputScript& Press(vec2 pos);
    // One frame: the pointer goes up where it is.
    InputScript& Release();
    // One frame: the pointer moves (pressed or not).
    InputScript& MoveTo(vec2 pos);
    // Two frames: down at pos, then up.
    InputScript& Tap(vec2 pos, std::string step = {});
    // frames + 2 frames: down at from, `frames` even moves ending at to, then up at to.
    InputScript& Drag(vec2 from, vec2 to, int frames);
    // Frames with nothing happening.
    InputScript& Wait(int frames);
    // Two frames: the key goes down, then up.
    InputScript& Key(KeyCode key);
    // One frame: the text is typed (into whatever takes text).
    InputScript& Type(std::string text);

    // Nothing happens until `seconds` of frame time have passed (at least one frame when
    // seconds > 0); the next step plays in the frame that reaches it.
    InputScript& WaitSeconds(double seconds);
    // Down at from, moves that reach to after `seconds` of frame time, then up at to.
    InputScript& DragOver(vec2 from, vec2 to, double seconds);
    // A tap at the centre of the object so named, found when the step is played; with no such
    // object the step is logged and skipped.
    InputScript& TapNamed(std::string name, std::string step = {});

    void SetFinder(Finder finder) { finder_ = std::move(finder); }
    void SetTapObserver(TapObserver observer) { observer_ = std::move(observer); }

    bool Idle() const { return steps_.empty(); }
    // Steps still to play; a fixed frame counts one, so does each worked-out step.
    int pendingFrames() const { return static_cast<int>(steps_.size()); }
    void Clear() { steps_.clear(); }
    // The next frame's events (empty when idle); frameSeconds is the frame's time step.
    Frame TakeFrame(double frameSeconds = 0.0);

private:
    struct Step {
        enum class Kind { Fixed, Wait, TapNamed, Drag } kind = Kind::Fixed;
        Frame events;
        double seconds = 0.0;  // Wait: still to pass; Drag: its length
        double elapsed = 0.0;  // Drag: time since the press
        bool started = false;  // Drag: the press is done
        vec2 from{0.0f}, to{0.0f};
        std::string name;   // TapNamed: the object
        std::string words;  // a tap's words for the observer
    };
    void PushFrame(Frame f, std::string tapStep = {});

    std::deque<Step> steps_;
    Finder finder_;
    TapObserver observer_;
};

}  // namespace engine
