// The "not enough money" offer: any price tag the player cannot pay opens it, and a watched
// video adds 1500 money. It listens to the price tags only while it exists (the main scene
// is reloaded after a long absence and builds a new one).
#pragma once

#include "engine/event/Event.h"
#include "engine/ui/Button.h"

namespace tw {

class MoneyOfferScreen : public engine::Component {
public:
    static constexpr float RewardMoney = 1500.0f;

    engine::Ref<engine::GameObject> screen;
    engine::Ref<engine::ui::Button> acceptButton;
    engine::Ref<engine::ui::Button> declineButton;

    void Awake() override;
    void OnDestroy() override;
    void ShowScreen();
    void HideScreen();
    void Accept();
    void GetReward();

    // The screen, hidden, under `parent` (a canvas).
    static MoneyOfferScreen* Build(engine::Transform& parent);

private:
    engine::Subscription priceTags_;
    bool paid_ = false;  // this show has paid
};

}  // namespace tw
