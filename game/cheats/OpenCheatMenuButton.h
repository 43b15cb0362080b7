// The small button that opens the cheat panel. It can be dragged anywhere on screen: while
// dragged it is not clickable, each drag step moves it by the pointer's movement over the
// canvas scale (a step with no usable scale is ignored), and it stays wholly on screen.
#pragma once

#include "engine/math/Math.h"

namespace tw::cheats {

class OpenCheatMenuButton {
public:
    static constexpr const char* Text = "Cheats";

    // Reference units (1920 high), bottom-left corner of the button, origin bottom-left.
    engine::vec2 anchoredPosition{24.0f, 1500.0f};
    engine::vec2 size{190.0f, 90.0f};
    bool clickable = true;

    void OnBeginDrag() { clickable = false; }
    // pointerDelta in screen pixels (origin bottom-left); screenSize in pixels.
    void OnDrag(engine::vec2 pointerDelta, float scaleFactor, engine::vec2 screenSize);
    void OnEndDrag() { clickable = true; }
    // Puts it back on screen (after a screen change).
    void KeepOnScreen(float scaleFactor, engine::vec2 screenSize);
};

}  // namespace tw::cheats
