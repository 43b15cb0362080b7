/*
 * Builds clips of interleaved float samples from raw arrays, 16-bit PCM, WAV files, a sine or a
 * rendered recipe. Every factory ends in Create, which forces one or two channels and a rate of at
 * least 1, and keeps the sample count equal to frames times channels. WAV files and recipes pass
 * through FromFloat, which also cleans the samples. A loader that fails logs and returns Silent,
 * so its caller still gets a clip and can tell by the fallback flag.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/audio/SynthRecipe.h"
#include "engine/core/Log.h"

namespace engine::audio {

namespace {

// A relative path that exists from the working directory is used as it stands; only otherwise is
// it joined to the assets root.
std::string ResolveAssetFile(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_relative() && !std::filesystem::exists(p)) p = std::filesystem::path(Assets::Root()) / p;
    return p.string();
}

}  // namespace

AudioClipPtr AudioClip::Create(std::string name, int frames, int channels, int frequency) {
    auto clip = AudioClipPtr(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = std::clamp(channels, 1, 2);
    clip->frequency_ = std::max(1, frequency);
    clip->frames_ = std::max(0, frames);
    clip->data_.assign(static_cast<size_t>(clip->frames_) * clip->channels_, 0.0f);
    return clip;
}

AudioClipPtr AudioClip::FromFloat(std::string name, std::vector<float> interleaved, int channels,
                                  int frequency) {
    channels = std::clamp(channels, 1, 2);
    auto clip = Create(std::move(name), 0, channels, frequency);
    // Drops a trailing partial frame, as 7 stereo samples become 6, or 3 frames.
    interleaved.resize(interleaved.size() - interleaved.size() % channels);
    for (float& s : interleaved)
        if (!std::isfinite(s)) s = 0.0f;
    clip->frames_ = static_cast<int>(interleaved.size() / channels);
    clip->data_ = std::move(interleaved);
    return clip;
}

AudioClipPtr AudioClip::FromPcm16(std::string name, const int16_t* interleaved, int frames, int channels,
                                  int frequency) {
    channels = std::clamp(channels, 1, 2);
    auto clip = Create(std::move(name), frames, channels, frequency);
    // A null source gives silence of the requested length.
    if (!interleaved) return clip;
    // Maps -32768 to -1.0 and 16384 to 0.5.
    for (size_t i = 0; i < clip->data_.size(); ++i) clip->data_[i] = interleaved[i] / 32768.0f;
    return clip;
}

AudioClipPtr AudioClip::Silent(std::string name) {
    auto clip = Create(std::move(name), 4410, 1, 44100);
    clip->fallback_ = true;
    return clip;
}

AudioClipPtr AudioClip::LoadWav(const std::string& path) {
    const std::string file = ResolveAssetFile(path);
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) {
        Log::Error("Audio clip '{}' could not be loaded: {}", path, SDL_GetError());
        return Silent(path);
    }
    const int outChannels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    // The same rate is given on both sides, so only sample format and channel count change; the
    // mixer resamples while playing.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, outChannels, spec.freq) <
        0) {
        Log::Error("Audio clip '{}' has an unsupported format: {}", path, SDL_GetError());
        SDL_FreeWAV(buffer);
        return Silent(path);
    }
    // SDL converts in place, so the buffer must have room for the largest growth, len_mult times
    // the source.
    std::vector<Uint8> work(static_cast<size_t>(length) * std::max(1, cvt.len_mult));
    std::copy(buffer, buffer + length, work.begin());
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("Audio clip '{}' could not be converted: {}", path, SDL_GetError());
        return Silent(path);
    }
    // When no conversion was needed, len_cvt is not used and the bytes are already floats.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return FromFloat(std::filesystem::path(path).stem().string(), std::move(samples), outChannels, spec.freq);
}

AudioClipPtr AudioClip::GenerateTone(float frequency, float seconds, int sampleRate, float amplitude) {
    sampleRate = std::max(1, sampleRate);
    // For example, 0.5 seconds at 44100 Hz makes 22050 frames; a negative or non-finite length
    // makes an empty clip.
    const float secs = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    const float freq = std::isfinite(frequency) ? frequency : 0.0f;
    const float amp = std::isfinite(amplitude) ? Mathf::Clamp(amplitude, 0.0f, 1.0f) : 0.0f;
    auto clip = Create("Tone" + std::to_string(static_cast<int>(freq)), static_cast<int>(secs * sampleRate),
                       1, sampleRate);
    for (int i = 0; i < clip->frames_; ++i)
        clip->data_[i] = amp * static_cast<float>(std::sin(2.0 * 3.14159265358979 * freq * i / sampleRate));
    return clip;
}

AudioClipPtr AudioClip::FromRecipe(const SynthRecipe& recipe) {
    // The clamp has to match the one in SynthRecipe::Render, or the clip would play at a different
    // speed from the one it was rendered for.
    return FromFloat(recipe.name.empty() ? std::string("Synth") : recipe.name, recipe.Render(), 1,
                     std::clamp(recipe.sampleRate, 8000, 192000));
}

AudioClipPtr AudioClip::LoadRecipe(const std::string& resourcePath) {
    const SynthRecipe* recipe = Assets::TryLoad<SynthRecipe>(resourcePath);
    if (!recipe) {
        Log::Error("Sound recipe '{}' could not be loaded; using silence", resourcePath);
        return Silent(resourcePath);
    }
    auto clip = FromRecipe(*recipe);
    // Replaces the generic "Synth" name with the path, so unnamed recipes can be told apart.
    if (recipe->name.empty()) clip->name_ = resourcePath;
    return clip;
}

bool AudioClip::SetData(const float* interleaved, int frames, int offset) {
    if (!interleaved || frames < 0 || offset < 0 || offset + frames > frames_) return false;
    for (int i = 0; i < frames * channels_; ++i) {
        const float s = interleaved[i];
        // The offset counts frames, not samples: frame 10 of a stereo clip starts at index 20.
        data_[static_cast<size_t>(offset) * channels_ + i] = std::isfinite(s) ? s : 0.0f;
    }
    return true;
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : data_) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace engine::audio
