// The engine's sound: one mixer, the backend that plays it, and the master volume (what the
// game's sound switch turns to 0 or 1). Starts with the null backend; the app asks for SDL.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace engine::audio {

class AudioService : public EngineService {
public:
    explicit AudioService(Engine& engine);
    ~AudioService() override;

    // Opens the SDL device; false (staying on the null backend) when there is none.
    bool UseSdlBackend(int sampleRate = 48000, int bufferFrames = 1024);
    void UseNullBackend();
    const AudioBackend& backend() const { return *backend_; }

    void SetMasterVolume(float volume);  // clamped to 0..1
    float masterVolume() const { return mixer_.masterVolume(); }

    AudioMixer& mixer() { return mixer_; }

    // Shortcut for the running engine's service.
    static AudioService& Get() { return Engine::Current().Service<AudioService>(); }

private:
    Engine& engine_;
    AudioMixer mixer_;
    std::unique_ptr<AudioBackend> backend_;
    int hook_ = 0;
};

}  // namespace engine::audio
