// An on/off switch: a click flips it; its graphic (the check mark) shows when on. In a group,
// turning one on turns the others off.
#pragma once

#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // shown while on
    float fadeDuration = 0.1f;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Event<bool> onValueChanged;

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify, bool instant);
    void ShowGraphic(bool instant);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
