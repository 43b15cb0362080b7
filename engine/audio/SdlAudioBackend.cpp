/*
 * Opens an SDL output device and lets its callback pull sound from the mixer. The callback runs on
 * SDL's audio thread with a raw pointer to the backend, so backend and mixer must both outlive the
 * open device.
 */
#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine::audio {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(AudioMixer& mixer, int sampleRate, int bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("No audio: {}", SDL_GetError());
        return nullptr;
    }
    auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
    backend->mixer_ = &mixer;
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = &SdlAudioBackend::Callback;
    // Moving the returned unique_ptr does not move the object, so this pointer stays valid.
    want.userdata = backend.get();
    // Only the rate may differ from the request; SDL converts the rest, so the callback can count
    // on float stereo.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (backend->device_ == 0) {
        Log::Warning("No audio device: {}", SDL_GetError());
        // The destructor skips its cleanup when device_ is 0, so the subsystem is released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->sampleRate_ = have.freq;
    backend->channels_ = 2;
    // SDL opens devices paused; starting only now means the callback never sees an unset sample
    // rate.
    SDL_PauseAudioDevice(backend->device_, 0);
    Log::Info("Audio device open: {} Hz, {} frames", have.freq, have.samples);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::Callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<SdlAudioBackend*>(user);
    // SDL gives the length in bytes: 8192 bytes of stereo float are 1024 frames.
    const int frames = len / static_cast<int>(sizeof(float) * self->channels_);
    self->mixer_->Mix(reinterpret_cast<float*>(stream), frames, self->channels_, self->sampleRate_);
}

}  // namespace engine::audio
