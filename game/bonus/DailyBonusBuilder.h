// Builds the daily bonus calendar screen and its day cells.
#pragma once

namespace tw {

class UIController;

class DailyBonusBuilder {
public:
    static void BuildScreen(UIController& ui);
};

}  // namespace tw
