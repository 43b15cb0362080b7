/*
 * Answers whether a track is finished, what its next step costs and whether one of the three
 * tracks can be paid for.
 */
#include "game/ui/PriceUpgradeShopData.h"

namespace tw {

bool PriceUpgradeShopData::IsTrackComplete(const std::vector<int>& prices, int level) {
    // With four prices, level 2 is still open (3 < 4) and level 3 is complete.
    return level + 1 >= static_cast<int>(prices.size());
}

const int* PriceUpgradeShopData::NextPrice(const std::vector<int>& prices, int level) {
    if (level < 0 || IsTrackComplete(prices, level)) return nullptr;
    return &prices[static_cast<size_t>(level)];
}

bool PriceUpgradeShopData::IsAnyUpgradeAffordable(float money, int floorLevel, int wallLevel,
                                                  int interiorLevel) const {
    // The comparison is strict: money of 100 does not count for a price of 100.
    for (const int* price : {NextPrice(listPriceFloorUpgrade, floorLevel), NextPrice(listPriceWallUpgrade, wallLevel),
                             NextPrice(listPriceInteriorUpgrade, interiorLevel)})
        if (price && money > static_cast<float>(*price)) return true;
    return false;
}

}  // namespace tw
