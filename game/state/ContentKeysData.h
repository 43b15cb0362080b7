// Display names and visuals of content keys, for the unlock announcer and the bonus
// bubbles. One asset of this type ("Ingame/ContentKeysData"), reached with
// SingletonScriptableObject<ContentKeysData>.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/state/ContentKey.h"

namespace tw {

struct DataRelatedToContentKey {
    ContentKey contentKey = ContentKey::None;
    std::string name;    // display name
    std::string visual;  // template of the object shown for the content
};
TW_FIELDS(DataRelatedToContentKey, contentKey, name, visual)

struct ContentKeysData {
    static constexpr const char* ResourcePath = "Ingame/ContentKeysData";
    std::vector<DataRelatedToContentKey> data;

    // The entries whose key is in keys, in asset order (not in the order of keys).
    std::vector<DataRelatedToContentKey> GetData(const std::vector<ContentKey>& keys) const;
    // The first entry with that key, or none.
    const DataRelatedToContentKey* GetData(ContentKey key) const;
};
TW_FIELDS(ContentKeysData, data)

}  // namespace tw
