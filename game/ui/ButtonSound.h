// The settings panel's two switches. Sound sets the master volume and the save record's
// Sound; vibration sets its Vibro, which the vibrating stations read. Each applies the
// saved value on its first frame, and a change is saved at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"

namespace tw {

class SettingSwitch : public engine::Component {
public:
    engine::Ref<engine::GameObject> imageEnable;
    engine::Ref<engine::GameObject> imageDisable;
    engine::Ref<engine::ui::Button> button;  // its own button: calls SwitchAudio

    void SetAudio(bool on);
    void SwitchAudio() { SetAudio(!enabled_); }

    void Start() override;
    void OnDestroy() override { clicks_.Dispose(); }

protected:
    virtual bool Stored() const = 0;
    virtual void Apply(bool on) = 0;
    bool enabled_ = true;

private:
    engine::Subscription clicks_;
};

class ButtonSound : public SettingSwitch {
public:
    bool AudioEnabled() const { return enabled_; }

protected:
    bool Stored() const override;
    void Apply(bool on) override;
};

class ButtonVibro : public SettingSwitch {
public:
    bool VibroEnabled() const { return enabled_; }

protected:
    bool Stored() const override;
    void Apply(bool on) override;
};

}  // namespace tw
