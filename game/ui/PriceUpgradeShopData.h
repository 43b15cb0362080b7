// Prices of the three room-upgrade tracks. Entry i is the price of the step from level i to
// level i + 1, so a track of N prices is complete at level N - 1 (its last price is shown
// but never asked).
#pragma once

#include <vector>

#include "engine/assets/JsonFields.h"

namespace tw {

struct PriceUpgradeShopData {
    static constexpr const char* ResourcePath = "Ingame/PriceUpgradeShopData";

    std::vector<int> listPriceFloorUpgrade;
    std::vector<int> listPriceWallUpgrade;
    std::vector<int> listPriceInteriorUpgrade;

    // True when the track at `level` is complete; an empty list counts as complete.
    static bool IsTrackComplete(const std::vector<int>& prices, int level);
    // The next price of an open track, or none when the level is outside the list or the
    // track is complete.
    static const int* NextPrice(const std::vector<int>& prices, int level);
    // The upgrade marker of the shop panel: some open track's next price is below money.
    bool IsAnyUpgradeAffordable(float money, int floorLevel, int wallLevel, int interiorLevel) const;
};

TW_FIELDS(PriceUpgradeShopData, listPriceFloorUpgrade, listPriceWallUpgrade, listPriceInteriorUpgrade)

}  // namespace tw
