/*
 * Forwards both static calls to the running engine's AudioService, so listeners hold no volume
 * themselves.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioService.h"

namespace engine::audio {

float AudioListener::volume() {
    return AudioService::Get().masterVolume();
}
void AudioListener::SetVolume(float volume) {
    AudioService::Get().SetMasterVolume(volume);
}

}  // namespace engine::audio
