// An order: what a customer wants built (or repaired), with the reference picture.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/state/ContentKey.h"

namespace tw {

struct CustomersOrder {
    enum class OrderType { ToyOrder = 0, AuctionInvite = 1, ToyRepair = 2, PromotionOrder = 3 };

    std::string name;
    std::string referenceImage;  // picture of the wanted toy (texture path or render name)
    OrderType orderType = OrderType::ToyOrder;
    ContentKey toyMaterial{};
    ContentKey toyKey{};
    ContentKey correctColor{};
    ContentKey correctCanColor{};
    std::vector<ContentKey> accsesoiresKeys;
    std::vector<ContentKey> stickerKeys;
    std::string toyRepairInitTexture;
    std::vector<ContentKey> toyRepairInitAccsesoiresKeys;
};
TW_FIELDS(CustomersOrder, name, referenceImage, orderType, toyMaterial, toyKey, correctColor, correctCanColor,
          accsesoiresKeys, stickerKeys, toyRepairInitTexture, toyRepairInitAccsesoiresKeys)

}  // namespace tw
