/*
 * Keeps the fog and ambient values in one process-wide State behind static accessors. RenderCamera
 * reads them at the start of each pass, so a change shows from the next camera drawn. Setters
 * store values as given, without checking that the fog start lies before its end.
 */
#include "engine/render/RenderSettings.h"

namespace engine::render {

namespace {
struct State {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    Color ambient{0.4f, 0.4f, 0.45f, 1.0f};
};
// Built on first use, so it is ready even for calls made during static initialisation.
State& S() {
    static State s;
    return s;
}
}  // namespace

bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
// The reference points into the shared state, so a later SetFogColor or Reset changes what it
// shows.
const Color& RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(const Color& c) { S().fogColor = c; }
float RenderSettings::fogStartDistance() { return S().fogStart; }
void RenderSettings::SetFogStartDistance(float d) { S().fogStart = d; }
float RenderSettings::fogEndDistance() { return S().fogEnd; }
void RenderSettings::SetFogEndDistance(float d) { S().fogEnd = d; }
const Color& RenderSettings::ambientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(const Color& c) { S().ambient = c; }
void RenderSettings::Reset() { S() = State{}; }

}  // namespace engine::render
