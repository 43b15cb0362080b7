// Where things are on screen, for scripted taps: the centre of an active UI element or scene
// object found by name, and the UI element a screen point falls on. An overlay drawn outside
// the UI (a developer panel, say) can offer its own named rectangles: they are looked up
// before the scene's objects.
#pragma once

#include <functional>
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

    // Named places of an overlay, for this engine: the centre of a name, and the name at a point.
    struct Source {
        std::function<std::optional<vec2>(const std::string& name)> centreOf;
        std::function<std::optional<std::string>(const vec2& screen)> nameAt;
    };
    static int AddSource(Source source);
    static void RemoveSource(int id);
    // The name an overlay gives the point, or none.
    static std::optional<std::string> OverlayNameAt(const vec2& screen);
};

}  // namespace engine::ui
