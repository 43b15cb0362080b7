// Stand-in for the auction (trade) level until it is built: two seconds after the trade
// level is created it hands back to the shop.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace tw {

class TradeController : public engine::Component {
public:
    static constexpr float BackToShopSeconds = 2.0f;
    static inline float lastOfferMoney = 0.0f;
    static TradeController* Instance();
    void Start() override;
    void ConfigurePhotoPose() {}

private:
    engine::Routine BackToShop();
};

}  // namespace tw
