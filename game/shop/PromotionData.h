// One promotion: content offered for a rewarded video (the first key decides whether the
// promotion is still open) and the special order played with it. The game's promotions are
// the list in "Ingame/PromotionsData".
#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/state/ContentKey.h"
#include "game/state/CustomersOrder.h"

namespace tw {

struct PromotionData {
    std::string name;
    std::string icon;  // picture under the assets folder; empty: drawn from the order's toy
    std::vector<ContentKey> contentToUnlock;
    CustomersOrder promotionOrder;  // of order type PromotionOrder
};
TW_FIELDS(PromotionData, name, icon, contentToUnlock, promotionOrder)

struct PromotionsData {
    static constexpr const char* ResourcePath = "Ingame/PromotionsData";
    std::vector<PromotionData> promotions;
};
TW_FIELDS(PromotionsData, promotions)

}  // namespace tw
