// All sound effects go through one audio source: each PlaySFX* signal of the hub plays its
// clip there, replacing whatever played (loops included); StopSound ends it at once and
// StopSoundSmooth fades it out first. Muting is the master volume's job, not this one's.
#pragma once

#include <array>
#include <string>

#include "engine/assets/JsonFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/framework/AudioEvent.h"

namespace tw {

// The effects' clips, as synthesiser recipe paths under assets/resources.
struct SFXData {
    static constexpr const char* ResourcePath = "Audio/SFXData";
    std::string accessory, blower_1_start, blower_2_loop, camera_1, cheers_1, conveyor_loop_1, crowd_loop_1,
        material_1, painting_1, spray_end_1, spray_loop_1, sticker_1, timer_loop_1, toy_final_1, ui_click_1,
        ScrollerClick, boyEmotion, girlEmotion;
};
TW_FIELDS(SFXData, accessory, blower_1_start, blower_2_loop, camera_1, cheers_1, conveyor_loop_1, crowd_loop_1,
          material_1, painting_1, spray_end_1, spray_loop_1, sticker_1, timer_loop_1, toy_final_1, ui_click_1,
          ScrollerClick, boyEmotion, girlEmotion)

// The clips loaded from an SFXData, readable by meaning.
class SFXClips {
public:
    enum Id {
        Accessory, Blower1Start, Blower2Loop, Camera1, Cheers1, ConveyorLoop1, CrowdLoop1, Material1, Painting1,
        SprayEnd1, SprayLoop1, Sticker1, TimerLoop1, ToyFinal1, UIClick1, ScrollerClick1, BoyEmotion, GirlEmotion,
        Count
    };
    void Load(const SFXData& data);
    const engine::audio::AudioClipPtr& operator[](Id id) const { return clips_[id]; }

private:
    std::array<engine::audio::AudioClipPtr, Count> clips_;
};

class SFXManager : public engine::Component {
public:
    static constexpr float WorkingVolume = 0.9f;

    // Set in the scene; Awake fills what is missing (the shipped clips, a source on its object).
    const SFXData* sfxData = nullptr;
    engine::Ref<engine::audio::AudioSource> audioSource;

    void Awake() override;

    void SetAidio(const engine::audio::AudioClipPtr& clip, bool isLoop);
    void StopSound();
    engine::Routine StopSounds(bool isSmoothness);
    // Plays an event on a pooled audio object at the world origin.
    void PlaySound(Audio::AudioEvent* audioEvent);
    const SFXClips& clips() const { return clips_; }

private:
    SFXClips clips_;
};

}  // namespace tw
