/*
 * Looks the item's key up in a copy of the marked list and stores the list again only when the key
 * was found and taken out.
 */
#include "game/workshop/NewItemMarker.h"

#include <algorithm>

#include "game/state/PlayerStorage.h"
#include "game/state/ToyCreateItem.h"

namespace tw {

void NewItemMarker::Consume(ToyCreateItem& item) {
    std::vector<ContentKey> marked = PlayerStorage::MarkedContentKeys();
    auto it = std::find(marked.begin(), marked.end(), item.GetContentKey());
    if (it == marked.end()) return;
    item.ShowMarker();
    marked.erase(it);
    PlayerStorage::SetMarkedContentKeys(std::move(marked));
}

}  // namespace tw
