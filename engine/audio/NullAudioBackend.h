// No device: voices are advanced by the frame clock, so play state behaves as if heard.
#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

class NullAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool drivesMixer() const override { return false; }
};

}  // namespace engine::audio
