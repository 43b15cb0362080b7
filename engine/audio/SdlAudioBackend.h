// An SDL2 audio device whose callback mixes every voice (float stereo).
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the default device; nullptr (and a logged warning) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(AudioMixer& mixer, int sampleRate = 48000,
                                                 int bufferFrames = 1024);
    ~SdlAudioBackend() override;

    const char* name() const override { return "sdl"; }
    bool drivesMixer() const override { return true; }
    int sampleRate() const { return sampleRate_; }

private:
    SdlAudioBackend() = default;
    static void Callback(void* user, Uint8* stream, int len);

    AudioMixer* mixer_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 0;
    int channels_ = 2;
};

}  // namespace engine::audio
