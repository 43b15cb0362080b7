#include "engine/audio/AudioService.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"

namespace engine::audio {

AudioService::AudioService(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {
    // Without a device, voices move on in real (unscaled) time, as heard sound would.
    hook_ = engine_.AddHook(Phase::BeginFrame, [this] {
        if (!backend_->drivesMixer()) mixer_.Advance(engine_.time().unscaledDeltaTime);
    });
}

AudioService::~AudioService() {
    engine_.RemoveHook(hook_);
    backend_.reset();  // the device stops pulling before the mixer goes
}

bool AudioService::UseSdlBackend(int sampleRate, int bufferFrames) {
    auto sdl = SdlAudioBackend::Open(mixer_, sampleRate, bufferFrames);
    if (!sdl) return false;
    backend_ = std::move(sdl);
    return true;
}

void AudioService::UseNullBackend() {
    backend_ = std::make_unique<NullAudioBackend>();
}

void AudioService::SetMasterVolume(float volume) {
    mixer_.SetMasterVolume(volume);
}

}  // namespace engine::audio
