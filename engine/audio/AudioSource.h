// Plays one clip at a time on its object: play from the start, loop, stop, pause, volume,
// pitch and play position. Sound is not positioned (spatial blend is kept but not used).
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine::audio {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip);  // stops what plays

    bool loop() const { return params_.loop; }
    void SetLoop(bool loop);
    float volume() const { return params_.volume; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return params_.pitch; }
    void SetPitch(float pitch);  // clamped to -3..3; 0 holds the sound still
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake = true;
    int priority = 128;
    float spatialBlend = 0.0f;

    // Starts the clip from `time` (0, or the position set while stopped).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once beside the main one, at volume x volumeScale; Stop ends it too.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    // True while the clip (or a one-shot) sounds; false once ended, stopped or paused.
    bool isPlaying() const;
    float time() const;  // seconds into the clip
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int frames);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    class AudioService* Service() const;
    VoiceParams EffectiveParams() const;
    void PushParams();

    AudioClipPtr clip_;
    VoiceParams params_;
    bool mute_ = false;
    bool paused_ = false;
    double startFrame_ = 0.0;  // where the next Play starts
    AudioMixer::VoiceId voice_ = 0;
    std::vector<AudioMixer::VoiceId> oneShots_;
};

}  // namespace engine::audio
