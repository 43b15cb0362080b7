/*
 * Holds a source's settings and drives mixer voices by id: one main voice and a list of one-shots.
 * Setters store the value here, then PushParams sends the whole set to the main voice if there is
 * one. The play position comes from the mixer while the main voice is unfinished, and from
 * startFrame_ otherwise. The service is looked up on each call, so settings can still be changed
 * when no engine is running.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioService.h"

namespace engine::audio {

AudioSource::~AudioSource() = default;

AudioService* AudioSource::Service() const {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->Service<AudioService>() : nullptr;
}

// Mute only zeroes the volume in this copy, so unmuting brings back the stored volume.
VoiceParams AudioSource::EffectiveParams() const {
    VoiceParams p = params_;
    if (mute_) p.volume = 0.0f;
    p.paused = paused_;
    return p;
}

// Only the main voice is updated; one-shots keep the values they started with.
void AudioSource::PushParams() {
    if (!voice_) return;
    if (AudioService* s = Service()) s->mixer().SetParams(voice_, EffectiveParams());
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again does not interrupt it.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
    startFrame_ = 0.0;
}

void AudioSource::SetLoop(bool loop) {
    params_.loop = loop;
    PushParams();
}

void AudioSource::SetVolume(float volume) {
    params_.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    PushParams();
}

void AudioSource::SetPitch(float pitch) {
    params_.pitch = std::isfinite(pitch) ? std::clamp(pitch, -3.0f, 3.0f) : 1.0f;
    PushParams();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    PushParams();
}

void AudioSource::Play() {
    AudioService* s = Service();
    if (!s) return;
    if (voice_) s->mixer().Stop(voice_);
    voice_ = 0;
    // Cleared before EffectiveParams copies it, or the new voice would start paused.
    paused_ = false;
    if (!clip_) return;
    voice_ = s->mixer().Play(clip_, EffectiveParams(), startFrame_);
    // The stored start counts for one Play; the next begins at 0 unless a new position is set.
    startFrame_ = 0.0;
}

void AudioSource::Stop() {
    startFrame_ = 0.0;
    paused_ = false;
    AudioService* s = Service();
    if (!s) return;
    if (voice_) s->mixer().Stop(voice_);
    for (auto id : oneShots_) s->mixer().Stop(id);
    voice_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    paused_ = true;
    PushParams();
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    PushParams();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    AudioService* s = Service();
    if (!s || !clip) return;
    auto& mixer = s->mixer();
    // The mixer keeps ended voices listed, so finished one-shots are stopped there as well as
    // forgotten here.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](AudioMixer::VoiceId id) {
                                       if (mixer.IsPlaying(id)) return false;
                                       mixer.Stop(id);
                                       return true;
                                   }),
                    oneShots_.end());
    // One-shots take over the source's volume, pitch and mute, but not its loop or pause. A volume
    // of 0.8 with a scale of 0.5 plays at 0.4.
    VoiceParams p = EffectiveParams();
    p.loop = false;
    p.paused = false;
    p.volume *= std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 0.0f;
    if (auto id = mixer.Play(clip, p)) oneShots_.push_back(id);
}

bool AudioSource::isPlaying() const {
    AudioService* s = Service();
    if (!s || paused_) return false;
    if (voice_ && s->mixer().IsPlaying(voice_)) return true;
    for (auto id : oneShots_)
        if (s->mixer().IsPlaying(id)) return true;
    return false;
}

float AudioSource::time() const {
    if (!clip_ || clip_->frequency() <= 0) return 0.0f;
    AudioService* s = Service();
    // The mixer counts a paused voice as playing, so the time of a paused clip is still read from
    // its voice.
    const double frames =
        (s && voice_ && s->mixer().IsPlaying(voice_)) ? s->mixer().Position(voice_) : startFrame_;
    return static_cast<float>(frames / clip_->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    // Fractions of a frame are cut off: 1.5 seconds at 44100 Hz is frame 66150.
    SetTimeSamples(static_cast<int>((std::isfinite(seconds) ? seconds : 0.0f) * clip_->frequency()));
}

int AudioSource::timeSamples() const {
    AudioService* s = Service();
    if (s && voice_ && s->mixer().IsPlaying(voice_)) return static_cast<int>(s->mixer().Position(voice_));
    return static_cast<int>(startFrame_);
}

void AudioSource::SetTimeSamples(int frames) {
    if (!clip_) return;
    // Stops at the last frame, 99 in a clip of 100, so there is something left to play; an empty
    // clip gives 0.
    const double f = std::clamp(frames, 0, std::max(0, clip_->samples() - 1));
    AudioService* s = Service();
    if (s && voice_ && s->mixer().IsPlaying(voice_))
        s->mixer().Seek(voice_, f);
    else
        startFrame_ = f;
}

void AudioSource::OnEnable() {
    // Runs on every enable, and since OnDisable stops the sound, re-enabling starts the clip
    // again.
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // The engine tears scenes down before its services; nothing to stop once the service is gone.
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    // Uses FindService and checks for null, because the service may already be gone during
    // shutdown.
    if (AudioService* s = e->FindService<AudioService>()) {
        if (voice_) s->mixer().Stop(voice_);
        for (auto id : oneShots_) s->mixer().Stop(id);
    }
    voice_ = 0;
    oneShots_.clear();
}

}  // namespace engine::audio
