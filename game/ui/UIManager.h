// An older menu shell: on its first frame it shows the menu and hides the shop, fortune and
// chest objects, and it writes the player's money as plain text whenever enabled.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace tw {

class UIManager : public engine::Component {
public:
    engine::Ref<engine::ui::Text> moneyCount;
    engine::Ref<engine::GameObject> canvasFortune;
    engine::Ref<engine::GameObject> canvasShop;
    engine::Ref<engine::GameObject> canvasMenu;
    engine::Ref<engine::GameObject> chestRandom;

    void Start() override;
    void OnEnable() override;
    void DeffaultUICondition();
    void RenewMoneyCount();
};

}  // namespace tw
