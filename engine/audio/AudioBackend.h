// Where mixed sound goes. A backend pulls from the mixer on its own schedule; the null backend
// has no device and lets the service move voices on with the frame clock instead.
#pragma once

#include <string>

namespace engine::audio {

class AudioMixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // True when a device pulls sound itself; false when the frame loop must advance voices.
    virtual bool drivesMixer() const = 0;
};

}  // namespace engine::audio
