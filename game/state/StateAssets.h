// The settings assets of the save record and the unlock rules: their checks for the asset
// check tool.
#pragma once

namespace tw {

class StateAssets {
public:
    // Registers the load-and-check of UnlockContentSettings and VipContentSettings.
    static void RegisterChecks();
};

}  // namespace tw
