// The game's UI icons, drawn by code in full colour (coin, ticket, the shop buttons' icons,
// the day bar's stage icons), so the screens need no art files. Cached by name.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace tw {

class UiIcons {
public:
    // Icon names: "coin", "ticket", "play", "camera", "claw", "upgrade", "missions",
    // "settings", "vip", "heart" (a like), "hand" (the tutorial's pointer), "undo", "gift", "video", "rays", the workshop bar's "spot_{idle|active|done}", and the day-bar stages "stage_{order|auction|repair}_{done|active|inactive}".
    // An unknown name logs and gives none.
    static engine::ui::SpritePtr Get(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace tw
