// The settings assets of the save record and the unlock rules: where the assets reached by
// type live, and their checks for the asset check tool.
#pragma once

namespace tw {

class StateAssets {
public:
    // Points SingletonScriptableObject at VipContentSettings and ContentKeysData (once).
    static void RegisterPaths();
    // Registers the load-and-check of UnlockContentSettings and VipContentSettings.
    static void RegisterChecks();
};

}  // namespace tw
