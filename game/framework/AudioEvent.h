// Sound events: an event knows how to pick and set up a clip (a random clip without an
// immediate repeat, volume and pitch from ranges, loop, priority, spatial blend); an
// `AudioObject` is a pooled player of one event with a start delay, time-scaled pitch, a
// fade-out on release and its own way back to the pool.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/framework/CRandom.h"
#include "game/framework/Pooling.h"
#include "game/framework/RangedFloat.h"
#include "game/framework/UpdateSystem.h"

namespace tw::Audio {

class AudioObject;

class AudioEvent {
public:
    virtual ~AudioEvent() = default;
    float _delayBeforePlaying = 0.0f;
    float _fadeOutDuration = 0.1f;
    bool _randomSampleTime = false;
    bool _isLooping = false;
    int _priority = 128;
    float _spatialBlend = 0.0f;

    float DelayBeforePlaying() const { return _delayBeforePlaying; }
    float FadeOutDuration() const { return _fadeOutDuration; }
    bool IsLooping() const { return _isLooping; }
    float SpatialBlend() const { return _spatialBlend; }

    virtual float VolumeModifier() const { return 1.0f; }
    virtual float TotalLength() const = 0;
    // Returns the index to pass back as nonRepeatIndex next time (-1: nothing to avoid).
    virtual int Play(AudioObject& audioObject, int nonRepeatIndex, bool play) = 0;
    virtual int Play(engine::audio::AudioSource& source, int nonRepeatIndex, bool play) = 0;
    virtual void PlayExact(engine::audio::AudioSource& source, int index) = 0;
    virtual void Stop(engine::audio::AudioSource& source) = 0;
    virtual float SampleVolume() = 0;
};

namespace Events {

class SimpleAudioEvent : public AudioEvent {
public:
    std::vector<engine::audio::AudioClipPtr> Clips;
    Utility::RangedFloat Volume{0.95f, 1.0f, 0.0f, 1.0f};
    Utility::RangedFloat Pitch{1.0f, 1.0f, 0.0f, 2.0f};

    float TotalLength() const override;
    int Play(AudioObject& audioObject, int nonRepeatIndex, bool play) override;
    int Play(engine::audio::AudioSource& source, int nonRepeatIndex, bool play) override;
    void PlayExact(engine::audio::AudioSource& source, int index) override;
    void Stop(engine::audio::AudioSource& source) override { source.Stop(); }
    float SampleVolume() override { return Rand().Range(Volume.MinValue, Volume.MaxValue); }

    // The event's own generator (seeded from the clock unless a test seeds it).
    Utility::CRandom& Rand() { return _random; }

private:
    void SetupSource(engine::audio::AudioSource& source);
    std::vector<int> _nonRepeatingBuffer;
    Utility::CRandom _random;
};

}  // namespace Events

class AudioObject : public Pooling::IGenericPoolElement, public UpdateSys::IUpdatable {
public:
    float LoopingDurationTimeLimit = 0.0f;
    engine::Ref<engine::audio::AudioSource> _mimicSource;

    void Awake() override;
    // Starts playing `ae` on this object's source (fit: stretch the pitch so the event lasts
    // fitDuration seconds).
    void Initialize(AudioEvent* ae, bool fit, float fitDuration);
    bool PerformUpdateLogic(float deltaTime);
    void OnSystemUpdate(float deltaTime) override;
    void InterruptUpdate();
    bool IsAvailable() const override;
    void Commission() override;
    void Decommission() override;
    // Release with a fade over the event's FadeOutDuration.
    void DelayedDecommission();
    void AttachTo(engine::Transform& parent);
    void Detach();
    void OnDisable() override;

    bool UpdateRunning = false;
    AudioEvent* event() const { return _ae; }

private:
    AudioEvent* _ae = nullptr;
    float _startTime = 0.0f;
    float _pitch = 1.0f;
    float _decommissionTimeStart = 0.0f;
    float _delayBeforePlaying = 0.0f;
    bool _looping = false;
    float _initialVolume = 1.0f;
    bool _shouldDecommission = false;
    float _lerpStartVolume = 0.0f;
};

// Plays events on pooled audio objects of the auto pooler.
class AudioEventExt {
public:
    // The name of the audio object template the auto pooler copies.
    static constexpr const char* AudioObjectPrefab = "AudioObject";
    // Registers the audio object template (once per engine).
    static void RegisterTemplate();
    static AudioObject* PoolPlay(AudioEvent* ae, const engine::vec3& position, int& clipIndex,
                                 engine::Transform* parent = nullptr, float loopingTimeout = 0.0f, bool fit = false,
                                 float fitDuration = 0.0f, int prevIndex = -1);
};

// A component that plays one event, at its own attach point or the listener's sync target.
class PlaySound : public engine::Component {
public:
    bool PlayOnStart = false;
    Audio::AudioEvent* _audioEvent = nullptr;
    bool _useAudioSyncTrm = false;  // play at the listening point's target (AudioSync::Transform)
    engine::Ref<engine::GameObject> _attachSoundTo;

    void Awake() override;
    void Start() override;
    // Null when there is no event or nowhere to play it (logged).
    AudioObject* Play(bool fit = false, float fitDuration = 0.0f);
    Audio::AudioEvent* GetAudioEvent() const { return _audioEvent; }
};

}  // namespace tw::Audio
