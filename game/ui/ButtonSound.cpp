/*
 * One base class handles the click, the two icons and the saving, while the subclasses say where
 * the value is stored and what applying it does.
 */
#include "game/ui/ButtonSound.h"

#include "engine/audio/AudioService.h"
#include "engine/core/GameObject.h"
#include "game/state/PlayerStorage.h"

namespace tw {

void SettingSwitch::Start() {
    // The active check keeps a repeated Start from toggling twice per click.
    if (button && !clicks_.active()) clicks_ = button->onClick.Subscribe([this] { SwitchAudio(); });
    SetAudio(Stored());
}

void SettingSwitch::SetAudio(bool on) {
    // Must be read before Apply, which overwrites the stored value; afterwards no change would be
    // seen or saved.
    const bool changed = on != Stored();
    if (imageEnable) imageEnable->SetActive(on);
    if (imageDisable) imageDisable->SetActive(!on);
    enabled_ = on;
    Apply(on);
    // A switch is a choice the player expects to outlive a crash or a kill.
    if (changed) PlayerStorage::SaveDataOnPoints();
}

bool ButtonSound::Stored() const { return PlayerStorage::Sound(); }
void ButtonSound::Apply(bool on) {
    engine::audio::AudioService::Get().SetMasterVolume(on ? 1.0f : 0.0f);
    PlayerStorage::SetSound(on);
}

bool ButtonVibro::Stored() const { return PlayerStorage::Vibro(); }
void ButtonVibro::Apply(bool on) { PlayerStorage::SetVibro(on); }

}  // namespace tw
