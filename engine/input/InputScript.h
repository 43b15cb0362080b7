// Scripted pointer input for tests and bots: steps queued now and played one frame at a
// time by the input service, after the platform's events of that frame.
#pragma once

#include <deque>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class InputScript {
public:
    struct Event {
        enum class Type { Move, Down, Up, KeyDown, KeyUp } type = Type::Move;
        vec2 position{0.0f};
        bool hasPosition = false;
        int button = 0;
        KeyCode key = KeyCode::Escape;
    };
    using Frame = std::vector<Event>;

    // One frame: the pointer moves to pos and goes down.
    InputScript& Press(vec2 pos);
    // One frame: the pointer goes up where it is.
    InputScript& Release();
    // One frame: the pointer moves (pressed or not).
    InputScript& MoveTo(vec2 pos);
    // Two frames: down at pos, then up.
    InputScript& Tap(vec2 pos);
    // frames + 2 frames: down at from, `frames` even moves ending at to, then up at to.
    InputScript& Drag(vec2 from, vec2 to, int frames);
    // Frames with nothing happening.
    InputScript& Wait(int frames);
    // Two frames: the key goes down, then up.
    InputScript& Key(KeyCode key);

    bool Idle() const { return frames_.empty(); }
    int pendingFrames() const { return static_cast<int>(frames_.size()); }
    void Clear() { frames_.clear(); }
    // The next frame's events (empty when idle).
    Frame TakeFrame();

private:
    std::deque<Frame> frames_;
};

}  // namespace engine
