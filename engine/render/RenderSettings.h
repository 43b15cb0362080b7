// Scene-wide look: linear fog (on/off, colour, start and end distance from the camera) and
// the ambient light the lit shaders add under the directional light.
#pragma once

#include "engine/math/Math.h"

namespace engine::render {

class RenderSettings {
public:
    static bool fog();
    static void SetFog(bool on);
    static const Color& fogColor();
    static void SetFogColor(const Color& c);
    static float fogStartDistance();
    static void SetFogStartDistance(float d);
    static float fogEndDistance();
    static void SetFogEndDistance(float d);
    static const Color& ambientLight();
    static void SetAmbientLight(const Color& c);
    // Back to the defaults (fog off, grey fog 0..300, soft grey ambient).
    static void Reset();
};

}  // namespace engine::render
