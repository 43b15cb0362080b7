// The settings assets of the platform services: their checks for the asset check tool.
#pragma once

namespace tw {

class ServicesAssets {
public:
    // Registers the load-and-check of DefaultRemoteConfig.
    static void RegisterChecks();
};

}  // namespace tw
