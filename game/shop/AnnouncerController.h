// Stand-in for the unlock announcer until it is built: takes the pending keys off the save
// (through the saving setter) and hands back to the shop's decision step.
#pragma once

namespace tw {

class ShopController;

class AnnouncerController {
public:
    static void StartAnnouncerCycle(ShopController& shop);
};

}  // namespace tw
