/*
 * Moves the button by drag steps converted from pixels to reference units, clamping its corner
 * after each step.
 */
#include "game/cheats/OpenCheatMenuButton.h"

#include <algorithm>
#include <cmath>

namespace tw::cheats {

namespace {
bool Usable(float scale) { return std::isfinite(scale) && scale > 1e-6f; }
}  // namespace

void OpenCheatMenuButton::OnDrag(engine::vec2 pointerDelta, float scaleFactor, engine::vec2 screenSize) {
    if (!Usable(scaleFactor) || !std::isfinite(pointerDelta.x) || !std::isfinite(pointerDelta.y)) return;
    anchoredPosition += pointerDelta / scaleFactor;
    KeepOnScreen(scaleFactor, screenSize);
}

void OpenCheatMenuButton::KeepOnScreen(float scaleFactor, engine::vec2 screenSize) {
    if (!Usable(scaleFactor)) return;
    // On a 1080 by 1920 screen at scale 1 the corner may reach 890, 1830. The floor of 0 keeps the
    // clamp's bounds in order when the screen is smaller than the button.
    const engine::vec2 room = glm::max(screenSize / scaleFactor - size, engine::vec2(0.0f));
    anchoredPosition = glm::clamp(anchoredPosition, engine::vec2(0.0f), room);
}

}  // namespace tw::cheats
