// What the start-up needs of a start-up wheel (the first-start wheel and the returning
// player's wheel): show it, learn when it ends, and whether it has anything to offer.
#pragma once

#include <optional>

#include "engine/event/Event.h"
#include "game/state/CustomersOrder.h"

namespace tw {

// The returning player's prize order: set by the returning wheel, started by the shop at its
// next start and cleared there (NotificationFortuneWheel::order names the same value).
struct StartupWheelOrder {
    static inline std::optional<CustomersOrder> order;
};

class IStartupWheel {
public:
    virtual ~IStartupWheel() = default;
    engine::Event<> OnEnded;
    // Shows the wheel (activates it and fills its tiles).
    virtual void Initialize() = 0;
    // False when the wheel has nothing left to offer: the start-up then goes on at once.
    virtual bool HasContentToShow() const { return true; }
};

}  // namespace tw
