/*
 * Finds entries by scanning data from the start, copying every match for a list of keys or
 * pointing at the first match for one.
 */
#include "game/state/ContentKeysData.h"

#include <algorithm>

namespace tw {

std::vector<DataRelatedToContentKey> ContentKeysData::GetData(const std::vector<ContentKey>& keys) const {
    std::vector<DataRelatedToContentKey> result;
    for (const DataRelatedToContentKey& entry : data)
        if (std::find(keys.begin(), keys.end(), entry.contentKey) != keys.end()) result.push_back(entry);
    return result;
}

// The pointer goes into data and dies when that vector reallocates.
const DataRelatedToContentKey* ContentKeysData::GetData(ContentKey key) const {
    for (const DataRelatedToContentKey& entry : data)
        if (entry.contentKey == key) return &entry;
    return nullptr;
}

}  // namespace tw
