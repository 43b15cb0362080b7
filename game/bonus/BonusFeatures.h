// The bonus features' place in the game: what they add to the shop room and to the UI hub's
// screens, and the hooks by which the hub, the shop and the trays reach them.
#pragma once

#include "engine/core/Engine.h"

namespace tw {

class UIController;

class BonusFeatures {
public:
    // Once per engine, before the first scene.
    static void Register(engine::Engine& engine);
    // The checks of the bonus features' settings assets.
    static void RegisterChecks();
    static void RegisterRoomChecks();
    // The bonus screens over the hub's empty screens, before the hub wakes.
    static void BuildScreens(UIController& ui);
};

}  // namespace tw
