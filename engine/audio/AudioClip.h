// Sound data in memory: interleaved float PCM, mono or stereo, at the clip's own rate.
// Clips come from WAV files, from a generated tone, or from a synthesiser recipe; a missing
// or unreadable source logs an error naming it and gives a short silent clip instead.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

struct SynthRecipe;

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
public:
    // An empty (silent) clip of `frames` frames.
    static AudioClipPtr Create(std::string name, int frames, int channels, int frequency);
    static AudioClipPtr FromFloat(std::string name, std::vector<float> interleaved, int channels,
                                  int frequency);
    static AudioClipPtr FromPcm16(std::string name, const int16_t* interleaved, int frames, int channels,
                                  int frequency);
    // A relative path is looked up under the assets root.
    static AudioClipPtr LoadWav(const std::string& path);
    static AudioClipPtr GenerateTone(float frequency, float seconds, int sampleRate = 44100,
                                     float amplitude = 0.5f);
    static AudioClipPtr FromRecipe(const SynthRecipe& recipe);
    // A recipe asset under assets/resources ("Audio/UiClick" -> resources/Audio/UiClick.json).
    static AudioClipPtr LoadRecipe(const std::string& resourcePath);
    // The stand-in for clips that could not be loaded.
    static AudioClipPtr Silent(std::string name);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int samples() const { return frames_; }  // frames (one sample per channel)
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.0f; }
    const std::vector<float>& data() const { return data_; }
    // Copies frames into the clip from frame `offset`; false when out of range.
    bool SetData(const float* interleaved, int frames, int offset = 0);
    // True when made by Silent() because the real source was missing.
    bool isFallback() const { return fallback_; }
    // Largest absolute sample value.
    float Peak() const;

private:
    AudioClip() = default;
    std::string name_;
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
    std::vector<float> data_;
    bool fallback_ = false;
};

}  // namespace engine::audio
