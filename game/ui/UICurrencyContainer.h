// One pair of money and tickets texts; the UI hub keeps one per screen that shows the
// player's currency and writes both texts.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace tw {

class UICurrencyContainer : public engine::Component {
public:
    engine::Ref<engine::GameObject> moneyPanel;
    engine::Ref<engine::GameObject> ticketsPanel;
    engine::Ref<engine::ui::Text> moneyText;
    engine::Ref<engine::ui::Text> ticketsText;

    engine::ui::Text* MoneyText() const { return moneyText.get(); }
    engine::ui::Text* TicketsText() const { return ticketsText.get(); }
};

}  // namespace tw
