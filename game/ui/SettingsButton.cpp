/*
 * Slides the settings panel between two heights and opens or closes its mask. Initialize must run
 * first: it finds the panel's rectangle, binds the toggle and starts a hide. _isAnimating locks
 * out new requests until the slide's completion callback clears it.
 */
#include "game/ui/SettingsButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"

namespace tw {

void SettingsButton::Initialize() {
    if (_mask) _maskRectTransform = _mask->GetComponent<engine::ui::RectTransform>();
    if (_settingsPanel) rectTransform = _settingsPanel->GetComponent<engine::ui::RectTransform>();
    if (_settingsButton && !_toggleSubscription.active())
        _toggleSubscription = _settingsButton->onClick.Subscribe([this] { ToggleButtonState(); });
    Hide(nullptr);
}

void SettingsButton::Show(std::function<void()> callback) {
    // A request during a slide is dropped, and its callback is not called.
    if (_isAnimating) return;
    _isShowing = true;
    _isAnimating = true;
    // The mask opens before the slide here but closes only after it in Hide, so the panel is
    // visible while it moves.
    if (_mask) _mask->transform().SetLocalScale(engine::vec3(1.0f));
    Slide(ShownY, [this, callback] {
        _isAnimating = false;
        if (callback) callback();
    });
}

void SettingsButton::Hide(std::function<void()> callback) {
    if (_isAnimating) return;
    _isShowing = false;
    _isAnimating = true;
    Slide(HiddenY, [this, callback] {
        if (_mask) _mask->transform().SetLocalScale(engine::vec3(0.0f));
        _isAnimating = false;
        if (callback) callback();
    });
}

void SettingsButton::ToggleButtonState() {
    if (_isShowing)
        Hide(nullptr);
    else
        Show(nullptr);
}

void SettingsButton::Slide(float y, std::function<void()> done) {
    engine::ui::RectTransform* rect = rectTransform.get();
    if (!rect) {
        // Without a panel the callback runs at once; otherwise _isAnimating would stay set and
        // block later calls.
        done();
        return;
    }
    const engine::vec2 to(rect->anchoredPosition().x, y);
    _slide = engine::tween::AnchorPos(*rect, to, SlideSeconds).OnComplete(std::move(done));
}

void SettingsButton::OnDisable() {
    // The slide would wait for an enable that may never come: finish it now.
    if (_isAnimating && _slide.valid() && _slide.IsActive()) _slide.Kill(true);
    // Cleared even when no slide was live, since a leftover true would make Show and Hide return
    // at once.
    _isAnimating = false;
}

}  // namespace tw
