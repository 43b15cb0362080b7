// The one generator of the toy templates: for every toy of the catalogue it reads the toy's
// description and registers a prefab under the catalogue's template name. Meshes and collision
// shapes are built once per template and shared by every copy.
#pragma once

#include <string>
#include <vector>

#include "game/workshop/ToyDescription.h"

namespace tw {

struct StorageSettings;

class ToyTemplates {
public:
    // Registers a prefab per catalogue toy that has a description (others are left alone).
    static void Register();
    // The problems of one description against its catalogue row (meshParts) and the
    // catalogue's accessories; field names start with the file.
    static std::vector<std::string> Check(const std::string& key, const ToyDescription& d, int meshParts,
                                          const StorageSettings& storage);
    // Registers the description check with the asset checks (run by assetcheck and at start).
    static void RegisterChecks();
    // Number of descriptions the last check run counted.
    static int CheckedCount();
};

}  // namespace tw
