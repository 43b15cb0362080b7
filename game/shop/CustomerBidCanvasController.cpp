/*
 * Turns a bid into text and shows it on the left or right canvas, as isLeftLookingCanvas says.
 * ShowOffer switches on only that side, so a change of side between offers needs HideOffer first,
 * which turns off both.
 */
#include "game/shop/CustomerBidCanvasController.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace tw {

std::string CustomerBidCanvasController::FormatBid(float moneyAmount) {
    // Enough digits to tell a float apart, fixed-point for large amounts, then the trailing
    // zeros (and a bare point) go. Worked in a char buffer, then the " $".
    char buffer[96];
    const double value = static_cast<double>(moneyAmount);
    int n = std::snprintf(buffer, sizeof buffer, "%.7g", value);
    // Large and tiny values come out with an exponent: 12345678 gives "1.234568e+07", is redone as
    // "12345678.000000" and trimmed to "12345678".
    if (std::strpbrk(buffer, "eE")) n = std::snprintf(buffer, sizeof buffer, "%.6f", value);
    if (n < 0) return "0 $";
    size_t length = std::strlen(buffer);
    // Zeros are cut only after a point, otherwise 100 would become 1.
    if (std::strchr(buffer, '.')) {
        while (length > 0 && buffer[length - 1] == '0') --length;
        if (length > 0 && buffer[length - 1] == '.') --length;
    }
    buffer[length] = '\0';
    // A tiny negative amount rounds to "-0.000000" and is trimmed to "-0".
    if (std::strcmp(buffer, "-0") == 0) std::strcpy(buffer, "0");
    std::snprintf(buffer + std::strlen(buffer), sizeof buffer - std::strlen(buffer), " $");
    return std::string(buffer);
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
