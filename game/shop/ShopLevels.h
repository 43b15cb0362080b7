// The shop, storage and trade level templates: the shop room with its counter, a camera and
// light, the level driver (no stations: the finished toy carries over) and the transition.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace tw {

// What later subsystems add to the shop room (the claw machine, the room's upgradable
// parts): each builder gets the shop level's root once the room is built. Per engine.
struct ShopRoomExtras : engine::EngineService {
    explicit ShopRoomExtras(engine::Engine&) {}
    std::vector<std::function<void(engine::GameObject& root)>> builders;
};

class ShopLevels {
public:
    static constexpr const char* ShopTemplate = "ShopLevel";
    static constexpr const char* StorageTemplate = "StorageLevel";
    static constexpr const char* TradeTemplate = "TradeLevel";
    // Registers the three templates (registered first: the bare level templates then fill
    // only names nobody registered).
    static void RegisterTemplates();
};

}  // namespace tw
