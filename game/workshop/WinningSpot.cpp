/*
 * Asks Singleton for the spot on each call and keeps no pointer.
 */
#include "game/workshop/WinningSpot.h"

#include "game/framework/Singleton.h"

namespace tw {

WinningSpot* WinningSpot::Instance() {
    return Singleton<WinningSpot>::Instance();
}

}  // namespace tw
