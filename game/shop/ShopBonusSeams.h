// The shop loop's seams to the bonus features (which live in a later layer): the bonus layer
// installs its answers here at boot; a shop built without it (shop tests) gets a minimal
// answer that logs one line and returns through the same path.
#pragma once

#include <functional>
#include <optional>

#include "game/state/CustomersOrder.h"

namespace tw {

// The shop loop's daily-bonus step: the bonus features install the calendar's own answers;
// without them (a shop built on its own, as in the shop's tests) the bonus is due only when
// `bonusAvailable` is set, and the step takes the day's gift at once and starts the shop
// level again.
class DailyBonusStep {
public:
    static inline bool bonusAvailable = false;
    static inline std::function<bool()> isBonusAvailable;
    static inline std::function<void()> attemptStartNewCalendar;
    // Whether the running scene's hub holds the real calendar screen.
    static inline std::function<bool()> hasCalendarScreen;
    static bool HasCalendar() { return hasCalendarScreen && hasCalendarScreen(); }
    static bool IsBonusAvailable() { return HasCalendar() && isBonusAvailable ? isBonusAvailable() : bonusAvailable; }
    static void AttemptStartNewCalendar() {
        if (HasCalendar() && attemptStartNewCalendar) attemptStartNewCalendar();
    }
    // The step when no calendar screen is built: the gift taken, the shop level again.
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
