// The physics layers of the workshop's items: the rack's toys ("Toy"), material swatches
// ("Material"), brushes and cans ("Brush"), locked items' tags ("ItemLocker") and the belt's
// drop zone ("Conveyor"). Trays cast their scroll ray past the items, so a swipe that starts
// on an item scrolls its tray.
#pragma once

namespace tw {

struct WorkshopLayers {
    static constexpr int Toy = 8;
    static constexpr int Material = 9;
    static constexpr int Brush = 10;
    static constexpr int ItemLocker = 11;
    static constexpr int Conveyor = 12;
    // Names the layers in the running engine (once is enough; again is harmless).
    static void Define();
};

}  // namespace tw
