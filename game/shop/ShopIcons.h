// The shop's drawn icon set: day-bar badges per task (order, repair, auction) in the active,
// to-come and done looks, drawn by code as soft rounded shapes. Unknown names that end in
// ".png" load from the assets folder; others give none.
#pragma once

#include <string>

#include "engine/ui/Sprite.h"

namespace tw {

class ShopIcons {
public:
    static constexpr int Size = 128;
    // "Day_Order_Active", "Day_Repair_Done", "Day_Auction_Inactive", ...; cached.
    static engine::ui::SpritePtr Get(const std::string& name);
};

}  // namespace tw
