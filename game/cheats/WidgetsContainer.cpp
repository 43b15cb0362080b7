/*
 * Pairs each kind of widget description with a factory and runs the one that fits. Default fills
 * the factories with the stock widgets, and a caller may replace single ones before calling
 * GetWidget.
 */
#include "game/cheats/WidgetsContainer.h"

#include "engine/core/Log.h"

namespace tw::cheats {

WidgetsContainer WidgetsContainer::Default() {
    WidgetsContainer c;
    c.cheatMenuButton = [] { return std::make_unique<CheatMenuButton>(); };
    c.cheatMenuInputField = [] { return std::make_unique<CheatMenuInputField>(); };
    c.separator = [] { return std::make_unique<CheatMenuSeparator>(); };
    c.cheatMenuSlider = [] { return std::make_unique<CheatMenuSlider>(); };
    c.cheatMenuDropdown = [] { return std::make_unique<CheatMenuDropdown>(); };
    c.cheatMenuColorPicker = [] { return std::make_unique<CheatMenuColorPicker>(); };
    return c;
}

std::unique_ptr<Widget> WidgetsContainer::GetWidget(const WidgetDataPtr& data) const {
    const IWidgetData* d = data.get();
    const Template* pick = nullptr;
    // The first match wins, so a description derived from one of these types gets its base's
    // widget. Null data fails each cast and falls through to the warning.
    if (dynamic_cast<const CheatMenuButton::Data*>(d))
        pick = &cheatMenuButton;
    else if (dynamic_cast<const CheatMenuInputField::Data*>(d))
        pick = &cheatMenuInputField;
    else if (dynamic_cast<const CheatMenuSeparator::Data*>(d))
        pick = &separator;
    else if (dynamic_cast<const CheatMenuSlider::Data*>(d))
        pick = &cheatMenuSlider;
    else if (dynamic_cast<const CheatMenuDropdown::Data*>(d))
        pick = &cheatMenuDropdown;
    else if (dynamic_cast<const CheatMenuColorPicker::Data*>(d))
        pick = &cheatMenuColorPicker;
    // An unset template counts as missing too, since calling an empty std::function would throw.
    if (!pick || !*pick) {
        engine::Log::Warning("[Module.CheatMenu] No implementation for data={0}", d ? d->ToString() : "null");
        return nullptr;
    }
    return (*pick)();
}

}  // namespace tw::cheats
