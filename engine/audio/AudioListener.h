// The point that hears the game (sound is not positioned, so it only marks that one exists),
// and the master volume under the name game code knows.
#pragma once

#include "engine/core/Component.h"

namespace engine::audio {

class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace engine::audio
