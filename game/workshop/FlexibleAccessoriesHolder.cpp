#include "game/workshop/FlexibleAccessoriesHolder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/StorageSettings.h"

namespace tw {

FlexibleAccessoriesHolder::Sorted FlexibleAccessoriesHolder::SortContentKey(const std::vector<ContentKey>& keys,
                                                                            const std::vector<AccesoirLocation>& open,
                                                                            const LocationOf& locationOf) {
    Sorted out;
    const bool allOpen = keys.empty();
    int lastAvailable = 0;
    for (int g = 1; g <= 5; ++g) {
        const AccesoirLocation slot = kGroups[g - 1];
        const bool available = allOpen || std::find(open.begin(), open.end(), slot) != open.end();
        int count = 0;
        bool rewardBoxLast = false;
        for (ContentKey key : keys) {
            const std::optional<AccesoirLocation> location = locationOf ? locationOf(key) : std::nullopt;
            if (!location) {
                engine::Log::Warning("No prefab found for {0} in {1}", ContentKeyName(key), "StorageSettings");
                continue;
            }
            if (!available || *location != slot) continue;
            if (slot == AccesoirLocation::Eyes && rewardBoxLast)
                out.keys.insert(out.keys.end() - 1, key);
            else
                out.keys.push_back(key);
            if (key == ContentKey::Accesoir_RewardBox) rewardBoxLast = true;
            ++count;
        }
        if (!available) continue;
        out.additionalImagesIndex.push_back(g);
        if (count % 2 == 1) out.keys.push_back(spacer);
        if (g <= 4) {
            out.keys.push_back(border);
            out.keys.push_back(border);
        }
        lastAvailable = g;
    }
    // The divider after the last open group has nothing after it.
    if (lastAvailable != 0 && lastAvailable != 5 && out.keys.size() >= 2 && out.keys.back() == border &&
        out.keys[out.keys.size() - 2] == border)
        out.keys.resize(out.keys.size() - 2);
    return out;
}

FlexibleAccessoriesHolder::LocationOf FlexibleAccessoriesHolder::CatalogueLocations() {
    return [](ContentKey key) -> std::optional<AccesoirLocation> {
        const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
        if (!storage) return std::nullopt;
        if (const auto* t = storage->FindAccesoir(key)) return t->location;
        return std::nullopt;
    };
}

}  // namespace tw
