// The voices that are sounding and the code that mixes them. The game thread starts, changes
// and stops voices; the audio thread mixes them. Both sides go through one lock, and the audio
// thread sees only the voices' own copies of clips and parameters, never game objects.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

struct VoiceParams {
    float volume = 1.0f;
    float pitch = 1.0f;  // 0 holds the sound still
    bool loop = false;
    bool paused = false;
};

class AudioMixer {
public:
    using VoiceId = uint64_t;  // 0 = none

    VoiceId Play(AudioClipPtr clip, const VoiceParams& params, double startFrame = 0.0);
    void SetParams(VoiceId id, const VoiceParams& params);
    void Stop(VoiceId id);
    void StopAll();
    bool IsPlaying(VoiceId id) const;  // sounding or paused, not yet ended
    bool IsPaused(VoiceId id) const;
    double Position(VoiceId id) const;  // frames into the clip; 0 once ended
    void Seek(VoiceId id, double frame);
    size_t VoiceCount() const;

    void SetMasterVolume(float volume);
    float masterVolume() const;

    // Adds every voice into `out` (interleaved, `channels` 1 or 2, zeroed first) at `sampleRate`,
    // and advances them. Called by the audio thread, or by tests.
    void Mix(float* out, int frames, int channels, int sampleRate);
    // Advances the voices by `seconds` without producing sound (the null backend).
    void Advance(double seconds);

private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        VoiceParams params;
        double position = 0.0;
        bool ended = false;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // Moves a voice on by `frames` of the clip; returns false when it ends.
    static bool Step(Voice& v, double frames);
    void RemoveEnded();

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float master_ = 1.0f;
};

}  // namespace engine::audio
