/*
 * Falls back to one static set of field defaults, so Get() returns a valid reference even without
 * the asset.
 */
#include "game/services/DefaultRemoteConfig.h"

#include "game/framework/ResourceAsset.h"

namespace tw {

const DefaultRemoteConfig& DefaultRemoteConfig::Get() {
    if (const DefaultRemoteConfig* asset = SingletonScriptableObject<DefaultRemoteConfig>::Instance())
        return *asset;
    static const DefaultRemoteConfig fieldDefaults;
    return fieldDefaults;
}

}  // namespace tw
