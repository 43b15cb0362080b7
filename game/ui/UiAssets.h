// The settings assets the UI reads, for the asset checks.
#pragma once

namespace tw {

class UiAssets {
public:
    // Registers the load-and-check of PriceUpgradeShopData.
    static void RegisterChecks();
};

}  // namespace tw
