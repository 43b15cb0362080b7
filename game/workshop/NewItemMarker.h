// The "new" marker of station items: the first item that initialises with a key the player
// has not seen yet shows the marker, and the key leaves the marked list, so it shows once.
#pragma once

namespace tw {

class ToyCreateItem;

struct NewItemMarker {
    static void Consume(ToyCreateItem& item);
};

}  // namespace tw
