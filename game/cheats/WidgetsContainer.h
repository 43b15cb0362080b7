// One widget template per description kind. GetWidget picks by the description's type (button,
// input field, separator, slider, dropdown, colour picker, in that order); for any other kind
// it warns "[Module.CheatMenu] No implementation for data={0}" and gives none.
#pragma once

#include <functional>
#include <memory>

#include "game/cheats/CheatMenuWidgets.h"

namespace tw::cheats {

class WidgetsContainer {
public:
    using Template = std::function<std::unique_ptr<Widget>()>;
    Template cheatMenuButton, cheatMenuInputField, separator, cheatMenuSlider, cheatMenuDropdown,
        cheatMenuColorPicker;

    // The game's templates: one of each widget.
    static WidgetsContainer Default();

    // A fresh widget from the description's template (not yet initialised), or none.
    std::unique_ptr<Widget> GetWidget(const WidgetDataPtr& data) const;
};

}  // namespace tw::cheats
