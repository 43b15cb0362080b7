#include "game/shop/CustomerBidCanvasController.h"

#include <cmath>
#include <cstdio>

namespace tw {

std::string CustomerBidCanvasController::FormatBid(float moneyAmount) {
    char buffer[64];
    // Enough digits to tell a float apart, then the trailing zeros (and a bare point) go.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(moneyAmount));
    std::string text = buffer;
    if (text.find_first_of("eE") != std::string::npos) {
        std::snprintf(buffer, sizeof buffer, "%.6f", static_cast<double>(moneyAmount));
        text = buffer;
    }
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text + " $";
}

void CustomerBidCanvasController::ShowOffer(float moneyAmount) {
    const std::string text = FormatBid(moneyAmount);
    engine::Ref<engine::GameObject>& canvas = isLeftLookingCanvas ? leftCanvas : rightCanvas;
    engine::Ref<engine::ui::Text>& label = isLeftLookingCanvas ? leftCanvasText : rightCanvasText;
    if (engine::ui::Text* t = label.get()) t->SetText(text);
    if (engine::GameObject* go = canvas.get()) go->SetActive(true);
}

void CustomerBidCanvasController::HideOffer() {
    if (engine::GameObject* go = leftCanvas.get()) go->SetActive(false);
    if (engine::GameObject* go = rightCanvas.get()) go->SetActive(false);
}

}  // namespace tw
