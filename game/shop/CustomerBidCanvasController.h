// A customer's speech bubbles at the auction: the bid on the side the customer looks to.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace tw {

class CustomerBidCanvasController : public engine::Component {
public:
    bool isLeftLookingCanvas = false;
    engine::Ref<engine::GameObject> leftCanvas, rightCanvas;
    engine::Ref<engine::ui::Text> leftCanvasText, rightCanvasText;

    // "{0} $" with the amount as a plain decimal number without trailing zeros.
    static std::string FormatBid(float moneyAmount);
    void ShowOffer(float moneyAmount);
    void HideOffer();
};

}  // namespace tw
