// The game's view of input: one pointer (mouse or a single touch) and a few keys, as they
// stood at the start of this frame. "Down" and "Up" are true for exactly one frame. Pointer
// positions are pixels with the origin at the bottom-left of the screen.
#pragma once

#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    vec2 position{0.0f};
    vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 1;
};

enum class KeyCode { Escape, Space, Return, Backspace, Count };

class Input {
public:
    // Buttons: 0 left (and touch), 1 right, 2 middle.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static vec3 mousePosition();  // z is 0

    // 1 while the pointer is pressed and in the frame it is released; the touch is the pointer.
    static int touchCount();
    // The pointer as a touch; any other index (or no touch) gives a Canceled touch.
    static Touch GetTouch(int index);
    static bool multiTouchEnabled() { return false; }

    // A key or pointer button went down this frame.
    static bool anyKeyDown();
    static bool anyKey();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
};

}  // namespace engine
