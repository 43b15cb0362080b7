// Builds the bonus bubbles' layer over the hub (where bubbles float, their spawn points and
// templates) and the offer screen for rewarded bubbles.
#pragma once

namespace tw {

class UIController;

class BubbleBonusBuilder {
public:
    static void BuildScreens(UIController& ui);
};

}  // namespace tw
