/*
 * Plays the game's one-shot and looping effects through a single AudioSource, so a newly signalled
 * sound replaces the one before it. Awake loads the clips, finds or creates the source and ties
 * each Hub signal to a clip and a loop flag; from then on the signals drive SetAidio, StopSound
 * and the StopSounds fade. PlaySound is a separate path that hands an AudioEvent to the pooled
 * player.
 */
#include "game/framework/SFXManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/Hub.h"
#include "game/framework/ResourceAsset.h"

namespace tw {

void SFXClips::Load(const SFXData& d) {
    // The order must follow SFXClips::Id, because clips are later looked up by that id. Each of
    // the Count slots needs a path: a slot left out would be null and is dereferenced below.
    const std::string* paths[Count] = {&d.accessory,   &d.blower_1_start, &d.blower_2_loop,   &d.camera_1,
                                       &d.cheers_1,    &d.conveyor_loop_1, &d.crowd_loop_1,   &d.material_1,
                                       &d.painting_1,  &d.spray_end_1,    &d.spray_loop_1,    &d.sticker_1,
                                       &d.timer_loop_1, &d.toy_final_1,   &d.ui_click_1,      &d.ScrollerClick,
                                       &d.boyEmotion,  &d.girlEmotion};
    for (int i = 0; i < Count; ++i) clips_[i] = engine::audio::AudioClip::LoadRecipe(*paths[i]);
}

void SFXManager::Awake() {
    // A value already set wins over the shipped asset. With neither, no clips are loaded but the
    // signals are still subscribed.
    if (!sfxData) sfxData = SingletonScriptableObject<SFXData>::Instance();
    if (sfxData) clips_.Load(*sfxData);
    // An audioSource assigned beforehand keeps its own settings; only one found or added here gets
    // the working volume.
    if (!audioSource) {
        auto* source = gameObject().GetComponent<engine::audio::AudioSource>();
        if (!source) source = gameObject().AddComponent<engine::audio::AudioSource>();
        source->playOnAwake = false;
        source->SetVolume(WorkingVolume);
        audioSource = engine::Ref<engine::audio::AudioSource>(source);
    }

    Hub::StopSound.Subscribe(*this, [this] { StopSound(); });
    Hub::StopSoundSmooth.Subscribe(*this, [this](bool smooth) { StartRoutine(StopSounds(smooth)); });
    struct Entry {
        Hub::Signal* signal;
        SFXClips::Id clip;
        bool loop;
    };
    static const Entry entries[] = {
        {&Hub::PlaySFXAccesory, SFXClips::Accessory, false},      {&Hub::PlaySFXBlowerloop, SFXClips::Blower2Loop, true},
        {&Hub::PlaySFXCamera, SFXClips::Camera1, false},          {&Hub::PlaySFXMaterial, SFXClips::Material1, false},
        {&Hub::PlaySFXConveyorloop, SFXClips::ConveyorLoop1, true}, {&Hub::PlaySFXSprayloop, SFXClips::SprayLoop1, true},
        {&Hub::PlaySFXSprayend, SFXClips::SprayEnd1, false},      {&Hub::PlaySFXPainting, SFXClips::Painting1, false},
        {&Hub::PlaySFXTimerloop, SFXClips::TimerLoop1, true},     {&Hub::PlaySFXSticker, SFXClips::Sticker1, false},
        {&Hub::PlaySFXToyfinal, SFXClips::ToyFinal1, false},      {&Hub::PlaySFXCrowdloop, SFXClips::CrowdLoop1, true},
        {&Hub::PlaySFXCheers, SFXClips::Cheers1, false},          {&Hub::PlaySFXUiclick, SFXClips::UIClick1, false},
        {&Hub::PlaySFXScrollerClick, SFXClips::ScrollerClick1, false},
        {&Hub::PlaySFXBoyEmotion, SFXClips::BoyEmotion, false},   {&Hub::PlaySFXGirlEmotion, SFXClips::GirlEmotion, false},
    };
    // Each handler holds its own copy of the entry and looks the clip up when the signal fires.
    for (const Entry& e : entries) e.signal->Subscribe(*this, [this, e] { SetAidio(clips_[e.clip], e.loop); });
}

void SFXManager::SetAidio(const engine::audio::AudioClipPtr& clip, bool isLoop) {
    engine::audio::AudioSource* source = audioSource.get();
    if (!source) return;
    source->SetClip(clip);
    source->SetLoop(isLoop);
    source->SetTimeSamples(0);
    source->Play();
}

void SFXManager::PlaySound(Audio::AudioEvent* audioEvent) {
    if (!audioEvent) return;
    int clipIndex = -1;
    Audio::AudioEventExt::PoolPlay(audioEvent, engine::vec3(0.0f), clipIndex);
}

void SFXManager::StopSound() {
    if (engine::audio::AudioSource* source = audioSource.get()) {
        source->SetLoop(false);
        source->Stop();
    }
}

// Runs as a routine because the fade spans many frames; without smoothness it stops the sound with
// no wait.
engine::Routine SFXManager::StopSounds(bool isSmoothness) {
    if (isSmoothness) {
        float progress = 0.0f;
        const float step = 0.02f;
        do {
            progress += step;
            // Fetched anew at each step, since the source may be gone after a wait. At progress
            // 0.5 the volume is halfway from WorkingVolume to 0.2; the loop ends near 0.9, after
            // about 45 steps.
            if (engine::audio::AudioSource* source = audioSource.get())
                source->SetVolume(WorkingVolume + (0.2f - WorkingVolume) * std::min(progress, 1.0f));
            co_await engine::Seconds(0.02f);
        } while (progress < 0.9f);
    }
    StopSound();
    // SetAidio leaves the volume alone, so it is restored here for the next sound, and only after
    // the stop so the jump isn't heard.
    if (isSmoothness)
        if (engine::audio::AudioSource* source = audioSource.get()) source->SetVolume(WorkingVolume);
}

}  // namespace tw
