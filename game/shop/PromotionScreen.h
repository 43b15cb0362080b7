// The promotion offer between levels. Its shared counter (workshop levels won since the
// screen was created; the win sequence adds one) and, until the screen is built, a stand-in
// offer: nothing to promote unless `promotionAvailable` says so; a shown offer is refused
// at once, which hands back to the shop's decision step.
#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "game/state/CustomersOrder.h"
#include "game/state/SessionCounters.h"

namespace tw {

class ShopController;

class PromotionScreen : public engine::Component {
public:
    static inline int& GamesPlayed = SessionCounters::GamesPlayed;
    // Set when the offer was shown; the shop's next decision step clears it.
    static inline bool IsShowed = false;
    static inline bool promotionAvailable = false;
    static inline CustomersOrder promotionOrder;
    // Raised when the player took the promotion for a rewarded video.
    static inline engine::Event<> OnRewardedGet;

    static bool CanPromoteSomething() { return promotionAvailable; }
    static void ShowPromotionScreen(ShopController& shop);
};

}  // namespace tw
