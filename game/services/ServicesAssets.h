// The settings assets of the platform services: where the assets reached by type live,
// and their checks for the asset check tool.
#pragma once

namespace tw {

class ServicesAssets {
public:
    // Points SingletonScriptableObject at DefaultRemoteConfig.
    static void RegisterPaths();
    // Registers the load-and-check of DefaultRemoteConfig.
    static void RegisterChecks();
};

}  // namespace tw
