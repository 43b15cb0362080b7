/*
 * Registers a check for the shop's upgrade price lists; it returns one message per problem, and an
 * empty result means none was found.
 */
#include "game/ui/UiAssets.h"

#include <string>
#include <vector>

#include "game/framework/AssetChecks.h"
#include "game/ui/PriceUpgradeShopData.h"

namespace tw {

namespace {
// A bad entry does not stop the scan, so problems from all three tracks come back together. Floor
// prices of 0 and -5 give one message, for listPriceFloorUpgrade[1].
std::vector<std::string> CheckPrices(const PriceUpgradeShopData& data) {
    std::vector<std::string> problems;
    auto track = [&](const std::vector<int>& prices, const char* field) {
        if (prices.empty()) problems.push_back(std::string(field) + ": no prices (the track needs at least its level 0)");
        for (size_t i = 0; i < prices.size(); ++i)
            if (prices[i] < 0) problems.push_back(std::string(field) + "[" + std::to_string(i) + "]: negative price");
    };
    track(data.listPriceFloorUpgrade, "listPriceFloorUpgrade");
    track(data.listPriceWallUpgrade, "listPriceWallUpgrade");
    track(data.listPriceInteriorUpgrade, "listPriceInteriorUpgrade");
    return problems;
}
}  // namespace

void UiAssets::RegisterChecks() {
    AssetChecks::RegisterType<PriceUpgradeShopData>(PriceUpgradeShopData::ResourcePath, CheckPrices);
}

}  // namespace tw
