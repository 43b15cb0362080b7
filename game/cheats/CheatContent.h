// A page of the cheat panel: the descriptions of its widgets in display order. Every page
// starts with the base items (unlock all, clear progress, the two alpha sliders); a game's
// page appends its own after them and says what "Unlock all" does.
#pragma once

#include <vector>

#include "engine/event/Event.h"
#include "game/cheats/CheatMenuWidgets.h"

namespace tw::cheats {

class CheatContent {
public:
    CheatContent();
    virtual ~CheatContent() = default;
    CheatContent(const CheatContent&) = delete;
    CheatContent& operator=(const CheatContent&) = delete;

    void AddWidget(WidgetDataPtr widget);
    virtual void OnUnlockAll() = 0;
    // Deletes every key of the preference store and quits.
    virtual void OnClearProgress();

    std::vector<WidgetDataPtr> data;
    engine::Event<float> OnShouldSetOpenButtonAlpha;
    engine::Event<float> OnShouldSetCheatPanelAlpha;
};

}  // namespace tw::cheats
