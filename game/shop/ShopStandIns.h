// Stand-ins for bonus features of the shop loop that are not built yet. Each logs one line
// and returns through the path the real feature will take.
#pragma once

#include <functional>
#include <optional>

#include "game/state/CustomersOrder.h"

namespace tw {

// The daily bonus calendar: available only when `bonusAvailable` is set; its screen gives
// the day's gift at once, then the shop level starts again.
class DailyBonus {
public:
    static inline bool bonusAvailable = false;
    static bool IsBonusAvailable() { return bonusAvailable; }
    static void AttemptStartNewCalendar();
    // The calendar screen's stand-in: claims the gift, saves and restarts the shop level.
    static void ShowCalendar();
};

// The shop loop's and the accessory station's requests for a group of bonus bubbles, counted
// and handed to the bubbles' manager once the bonus features have installed `spawn`.
class BubbleBonusRequests {
public:
    static inline int spawnRequests = 0;
    static inline std::function<void(bool isInShop)> spawn;
    static void RequestBubbleGroupSpawn(bool isInShop);
};

}  // namespace tw
