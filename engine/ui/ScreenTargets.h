// Where things are on screen, for scripted taps: the centre of an active UI element or scene
// object found by name, and the UI element a screen point falls on.
#pragma once

#include <optional>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class ScreenTargets {
public:
    // The screen centre of the first active object so named (scene order, depth first) that is
    // on screen: a UI element's rectangle centre, else its renderer's bounds centre (or its
    // position) through the main camera. None when no such object is on screen.
    static std::optional<vec2> CentreOf(const std::string& name);
    // The front-most UI raycast target under a screen point, as the event system sees it, or nullptr.
    static GameObject* UiAt(const vec2& screen);
};

}  // namespace engine::ui
