// Builds the daily missions screen over the hub's empty one: the card with its countdown,
// the row template, and the sticker reward's modal.
#pragma once

namespace tw {

class UIController;

class DailyMissionBuilder {
public:
    static void BuildScreen(UIController& ui);
};

}  // namespace tw
