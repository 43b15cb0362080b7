// The price tag on a priced content item: shows the price with the coin glyph and buys the
// content when tapped. The tag is a child of its item; its label is drawn on the screen over
// the tag's place.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/ContentKey.h"

namespace engine::ui {
class Canvas;
}

namespace tw {

class PaidItem : public engine::Component {
public:
    // A tapped price could not be paid (the money offer screen opens on it).
    static inline engine::Event<> OnNotEnoughtMoneyToBuy;

    engine::Ref<engine::ui::Text> moneyText;
    engine::Ref<engine::ui::Button> button;           // the tag's tap target
    engine::Ref<engine::GameObject> label;            // the on-screen label (background and text)
    int cost = 0;
    ContentKey contentKey = ContentKey::None;
    engine::Ref<engine::physics::Collider> itemCollider;  // the item's drag collider

    // Keeps the price and key; an owned key hides the tag at once, otherwise the item cannot be
    // dragged and the tag reads the price followed by the coin.
    void Initialize(int cost, ContentKey contentKey);
    // The item can be dragged again; the tag hides.
    void HideLocker();
    // The tap: pays and owns the content, or raises OnNotEnoughtMoneyToBuy.
    void TryToBuyItem();

    // The money text the price is written in: the UI hub's, once the hub has set it (until
    // then the plain whole number).
    static std::string MoneyText(float money);
    static void SetMoneyTextSource(std::function<std::string(float)> source);
    // The coin glyph the label's text draws for "<sprite=0>".
    static constexpr const char* CoinTag = "<sprite=0>";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void BuildLabel();
    void PlaceLabel();

    engine::Ref<engine::ui::Canvas> labelCanvas_;
};

}  // namespace tw
