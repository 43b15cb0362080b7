// The shop, storage and trade level templates: the shop room with its counter, a camera and
// light, the level driver (no stations: the finished toy carries over) and the transition.
#pragma once

namespace tw {

class ShopLevels {
public:
    static constexpr const char* ShopTemplate = "ShopLevel";
    static constexpr const char* StorageTemplate = "StorageLevel";
    static constexpr const char* TradeTemplate = "TradeLevel";
    // Registers the three templates (before the placeholders are filled in).
    static void RegisterTemplates();
};

}  // namespace tw
