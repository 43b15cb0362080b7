/*
 * Picks clips for sound events and drives the pooled objects that play them. PoolPlay takes an
 * AudioObject from the pool, has the event put a clip and pitch on its source, then calls
 * Initialize, which reads that pitch and starts the sound. From then on OnSystemUpdate sets volume
 * and pitch through PerformUpdateLogic until the sound ends or a fade finishes. UpdateRunning
 * mirrors the subscription to the update system, and IsAvailable treats a non-looping object as
 * busy while it is set.
 */
#include "game/framework/AudioEvent.h"
#include "game/framework/AudioSync.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace tw::Audio {

namespace Events {

float SimpleAudioEvent::TotalLength() const {
    float total = 0.0f;
    for (const auto& clip : Clips)
        if (clip) total += clip->length();
    return total;
}

void SimpleAudioEvent::SetupSource(engine::audio::AudioSource& source) {
    source.SetLoop(_isLooping);
    source.priority = _priority;
    source.spatialBlend = _spatialBlend;
    source.SetPitch(_random.Range(Pitch.MinValue, Pitch.MaxValue));
}

int SimpleAudioEvent::Play(AudioObject& audioObject, int nonRepeatIndex, bool play) {
    engine::audio::AudioSource* source = audioObject._mimicSource.get();
    if (!source) {
        engine::Log::Error("Audio object {} has no audio source", audioObject.gameObject().name());
        return -1;
    }
    return Play(*source, nonRepeatIndex, play);
}

int SimpleAudioEvent::Play(engine::audio::AudioSource& source, int nonRepeatIndex, bool play) {
    if (Clips.empty()) {
        source.SetClip(nullptr);
        return -1;
    }
    SetupSource(source);
    int index = -1;
    int clipIndex = 0;
    // With several clips the draw is among all indices but nonRepeatIndex: for three clips and 1
    // the buffer holds 0 and 2, while -1 leaves nothing out. A single clip skips the draw and
    // returns -1, since repeating it can't be avoided.
    if (Clips.size() > 1) {
        _nonRepeatingBuffer.clear();
        for (int i = 0; i < static_cast<int>(Clips.size()); ++i)
            if (i != nonRepeatIndex) _nonRepeatingBuffer.push_back(i);
        index = _nonRepeatingBuffer[static_cast<size_t>(_random.Range(0, static_cast<int>(_nonRepeatingBuffer.size())))];
        clipIndex = index;
    }
    const engine::audio::AudioClipPtr& clip = Clips[static_cast<size_t>(clipIndex)];
    source.SetClip(clip);
    // A random start needs samples to start among.
    const int samples = clip ? clip->samples() : 0;
    source.SetTimeSamples(_randomSampleTime && samples > 0 ? _random.Range(0, samples) : 0);
    if (play) {
        if (clip)
            source.Play();
        else
            engine::Log::Warning("Sound event clip {} is empty: nothing plays", clipIndex);
    }
    return index;
}

void SimpleAudioEvent::PlayExact(engine::audio::AudioSource& source, int index) {
    SetupSource(source);
    if (Clips.empty()) {
        engine::Log::Warning("Sound event has no clips: nothing plays");
        source.SetClip(nullptr);
        return;
    }
    // The -1 that Play returns for a single clip lands here as clip 0, and so does an index past
    // the end.
    if (index < 0 || index >= static_cast<int>(Clips.size())) index = 0;
    source.SetClip(Clips[static_cast<size_t>(index)]);
    source.SetTimeSamples(0);
    if (Clips[static_cast<size_t>(index)]) source.Play();
}

}  // namespace Events

// ---- audio object ----

void AudioObject::Awake() {
    if (!_mimicSource) {
        engine::audio::AudioSource* s = GetComponent<engine::audio::AudioSource>();
        if (!s) s = gameObject().AddComponent<engine::audio::AudioSource>();
        s->playOnAwake = false;
        _mimicSource = s;
    }
}

void AudioObject::Initialize(AudioEvent* ae, bool fit, float fitDuration) {
    engine::audio::AudioSource* source = _mimicSource.get();
    if (!ae || !source) {
        engine::Log::Error("Audio object {}: no event or no source to play", gameObject().name());
        return;
    }
    _ae = ae;
    _startTime = engine::Time::time();
    const float sourcePitch = source->pitch();
    // A higher pitch shortens the sound: at a source pitch of 1, fitting 3 s of clips into 2 s
    // gives 3 / (1 * 2) = 1.5. The tests keep zero out of the divisor.
    if (fit && fitDuration > 0.0f && sourcePitch != 0.0f) {
        _pitch = ae->TotalLength() / (sourcePitch * fitDuration);
    } else {
        if (fit) engine::Log::Warning("Audio object {}: cannot fit to {} s at pitch {}", gameObject().name(), fitDuration,
                                      sourcePitch);
        _pitch = sourcePitch;
    }
    _looping = ae->IsLooping();
    _initialVolume = ae->SampleVolume();
    // An object that is still updating keeps its subscription, and its start delay is not loaded
    // again.
    if (!UpdateRunning) {
        _delayBeforePlaying = ae->DelayBeforePlaying();
        UpdateSys::UpdateSystem::StartUpdate(this);
        UpdateRunning = true;
    }
    // Runs before Play so that the first volume is in place and a start delay has already set the
    // pitch to 0. The result is ignored, because a source that hasn't started yet gives false
    // here.
    PerformUpdateLogic(engine::Time::deltaTime());
    if (source->clip()) source->Play();
}

// Returns whether updates should go on; OnSystemUpdate unsubscribes on false. A finished fade
// returns true because it has already unsubscribed by itself.
bool AudioObject::PerformUpdateLogic(float deltaTime) {
    engine::audio::AudioSource* source = _mimicSource.get();
    if (!source || !_ae) return false;  // the source or event is gone
    if (_shouldDecommission) {
        const float fade = _ae->FadeOutDuration();
        const float t = fade > 0.0f ? (engine::Time::time() - _decommissionTimeStart) / fade : 1.0f;
        if (t >= 1.0f) {
            source->SetVolume(0.0f);
            InterruptUpdate();
            Decommission();
            return true;
        }
        // Scaled from the volume at release, not from the last faded one, so the fade is linear:
        // starting at 0.8, a quarter of the way through gives 0.8 * 0.75 = 0.6.
        _initialVolume = _lerpStartVolume * (1.0f - std::clamp(t, 0.0f, 1.0f));
    }
    source->SetVolume(_initialVolume * _ae->VolumeModifier());
    // Pitch 0 holds the clip in place while the delay runs down; the first update after that
    // restores the real pitch.
    if (_delayBeforePlaying > 0.0f) {
        source->SetPitch(0.0f);
        _delayBeforePlaying -= deltaTime;
        return true;
    }
    if (source->isPlaying()) {
        source->SetPitch(_pitch * engine::Time::timeScale());
        return true;
    }
    return false;
}

void AudioObject::OnSystemUpdate(float deltaTime) {
    if (!PerformUpdateLogic(deltaTime)) InterruptUpdate();
}

void AudioObject::InterruptUpdate() {
    UpdateRunning = false;
    UpdateSys::UpdateSystem::StopUpdate(this);
}

bool AudioObject::IsAvailable() const {
    // A looping sound doesn't end by itself, so only its time limit frees it: with a limit of 5
    // and a start at 10 it is available after 15, and with a limit of 0 it stays taken until
    // released.
    if (_looping) return LoopingDurationTimeLimit > 0.0f && engine::Time::time() - _startTime > LoopingDurationTimeLimit;
    const engine::audio::AudioSource* source = _mimicSource.get();
    return (!source || !source->isPlaying()) && !UpdateRunning;
}

void AudioObject::Commission() { gameObject().SetActive(true); }

void AudioObject::Decommission() {
    if (!IsCommissioned) return;
    gameObject().SetActive(false);
    // Cleared before the object goes back to the pool, or its next sound would start fading at
    // once.
    _shouldDecommission = false;
    Pooling::PoolingExt::ReturnToPool(this);
}

// Only records where the fade starts; PerformUpdateLogic carries it out and then calls
// Decommission. A second call restarts the fade from the volume reached so far.
void AudioObject::DelayedDecommission() {
    if (!IsCommissioned) return;
    _shouldDecommission = true;
    _lerpStartVolume = _initialVolume;
    _decommissionTimeStart = engine::Time::time();
}

void AudioObject::AttachTo(engine::Transform& parent) {
    if (!IsCommissioned) return;
    transform().SetParent(&parent, false);
    transform().SetLocalPosition(engine::vec3(0.0f));
    transform().SetLocalRotation(engine::quat(1, 0, 0, 0));
}

void AudioObject::Detach() {
    if (IsCommissioned) transform().SetParent(nullptr);
}

void AudioObject::OnDisable() {
    // A disabled object's sound has stopped: nothing more to update.
    if (UpdateRunning) InterruptUpdate();
}

// ---- one-call play ----

void AudioEventExt::RegisterTemplate() {
    if (engine::Prefab::Find(AudioObjectPrefab)) return;
    engine::Prefab::Register(AudioObjectPrefab, [](engine::GameObject& root) { root.AddComponent<AudioObject>(); });
}

AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae, const engine::vec3& position, int& clipIndex,
                                     engine::Transform* parent, float loopingTimeout, bool fit, float fitDuration,
                                     int prevIndex) {
    clipIndex = -1;
    if (!ae) {
        engine::Log::Error("PoolPlay: no sound event");
        return nullptr;
    }
    RegisterTemplate();
    AudioObject* ao = Pooling::PoolingExt::AutoPool<AudioObject>(AudioObjectPrefab, position);
    if (!ao) {
        engine::Log::Error("PoolPlay: no auto pooler for sound objects");
        return nullptr;
    }
    if (parent) ao->transform().SetParent(parent, true);
    ao->LoopingDurationTimeLimit = loopingTimeout;
    // Must come before Initialize, which reads the pitch and clip set here. Passing false leaves
    // the start to Initialize, once volume and delay are applied.
    clipIndex = ae->Play(*ao, prevIndex, false);
    ao->Initialize(ae, fit, fitDuration);
    return ao;
}

// ---- component ----

void PlaySound::Awake() {
    if (_useAudioSyncTrm) _attachSoundTo = AudioSync::Transform;
}

void PlaySound::Start() {
    // Set up after it woke (scenes built in code): take the sync target now.
    if (_useAudioSyncTrm && !_attachSoundTo) _attachSoundTo = AudioSync::Transform;
    if (PlayOnStart) Play(false, 0.0f);
}

AudioObject* PlaySound::Play(bool fit, float fitDuration) {
    engine::GameObject* at = _attachSoundTo.get();
    if (!_audioEvent || !at) {
        engine::Log::Error("PlaySound on {}: {}", gameObject().name(), !_audioEvent ? "no sound event" : "nowhere to play");
        return nullptr;
    }
    int clipIndex = -1;
    return AudioEventExt::PoolPlay(_audioEvent, at->transform().position(), clipIndex, &at->transform(), 0.0f, fit,
                                   fitDuration, -1);
}

}  // namespace tw::Audio
