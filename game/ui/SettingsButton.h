// The settings panel: it slides down from behind the hub's settings button (anchored Y 580
// hidden, 0 shown, 0.5 s) inside a mask that is scaled to 0 while the panel is away. A tap
// during a slide is ignored; a slide cut short (the button disabled) ends it, so the toggle
// keeps working.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace tw {

class SettingsButton : public engine::Component {
public:
    static constexpr float ShownY = 0.0f;
    static constexpr float HiddenY = 580.0f;
    static constexpr float SlideSeconds = 0.5f;

    engine::Ref<engine::GameObject> _settingsPanel;
    engine::Ref<engine::GameObject> _mask;
    engine::Ref<engine::ui::Button> _settingsButton;

    // Once by the UI hub when it is enabled; the toggle's click is bound only the first time.
    void Initialize();
    void Show(std::function<void()> callback = nullptr);
    void Hide(std::function<void()> callback = nullptr);
    void ToggleButtonState();

    bool isShowing() const { return _isShowing; }
    bool isAnimating() const { return _isAnimating; }

    void OnDisable() override;

private:
    void Slide(float y, std::function<void()> done);

    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::RectTransform> _maskRectTransform;
    bool _isShowing = false;
    bool _isAnimating = false;
    engine::Subscription _toggleSubscription;
    engine::tween::Tween _slide;
};

}  // namespace tw
