// The order's reference picture: a PNG under the assets folder when the order names one,
// else rendered once from the order itself (its toy in its wanted colour, on a soft card)
// and kept for the run.
#pragma once

#include "engine/ui/Sprite.h"
#include "game/state/CustomersOrder.h"

namespace tw {

class ReferencePictures {
public:
    static constexpr int Size = 256;
    static engine::ui::SpritePtr Get(const CustomersOrder& order);
    // The paint colour a colour key stands for (a soft grey for none).
    static engine::Color PaintColor(ContentKey key);
    static void ClearCache();
};

}  // namespace tw
