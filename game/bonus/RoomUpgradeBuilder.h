// Builds the room's upgradable parts (floor and wall looks, interior items, their sparkles
// and the room view) into the shop level, and the upgrade panel over the hub's screen.
#pragma once

#include <cstddef>

#include "engine/core/GameObject.h"

namespace tw {

class UIController;

class RoomUpgradeBuilder {
public:
    static constexpr size_t FloorLooks = 6;
    static constexpr size_t WallLooks = 6;
    static constexpr size_t InteriorItems = 9;
    static void BuildRoom(engine::GameObject& root);
    static void BuildScreen(UIController& ui);
};

}  // namespace tw
