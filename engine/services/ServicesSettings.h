// Set-up values of the platform services. Keys and identifiers of real services are never
// built into the code: they are empty unless the build's settings provide them, and they
// are never logged.
#pragma once

#include <string>

#include "engine/assets/JsonFields.h"

namespace engine::platform {

struct ServicesSettings {
    std::string analyticsGameKey;
    std::string analyticsSecretKey;
    std::string attributionDevKey;
    std::string applicationIdentifier;  // the store's id of the application
    std::string remoteConfigFile;       // empty: assets/remote/remote_config.json
    std::string adSdkKey;               // the ad-mediation SDK's key
    std::string rewardedAdUnitId;       // the rewarded ad unit
    std::string rewardedAdMode;         // the local ads: "" (ready), "never_ready" or "fail_loading"
};
TW_FIELDS(ServicesSettings, analyticsGameKey, analyticsSecretKey, attributionDevKey, applicationIdentifier,
          remoteConfigFile, adSdkKey, rewardedAdUnitId, rewardedAdMode)

}  // namespace engine::platform
