/*
 * Carries haptic calls to their end, either a list in memory or the two motors of a game
 * controller. On the controller, presets and continuous buzzes both become a low strength, a high
 * strength and a duration, and go through Rumble. Open decides who shuts the controller subsystem
 * down, and the destructor follows that decision.
 */
#include "engine/platform/HapticsBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::platform {

void RecordingHapticsBackend::PlayPreset(HapticPreset preset) {
    Call c;
    c.kind = Call::Kind::Preset;
    c.preset = preset;
    calls_.push_back(c);
}

void RecordingHapticsBackend::PlayContinuous(float intensity, float sharpness, float durationSeconds) {
    Call c;
    c.kind = Call::Kind::Continuous;
    c.intensity = intensity;
    c.sharpness = sharpness;
    c.durationSeconds = durationSeconds;
    calls_.push_back(c);
}

// A default Call already has the kind Stop.
void RecordingHapticsBackend::Stop() { calls_.push_back(Call{}); }

std::unique_ptr<SdlRumbleHapticsBackend> SdlRumbleHapticsBackend::Open() {
    // If the subsystem was already running, somebody else will end it; otherwise the new backend
    // takes over that duty.
    const bool wasInit = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
    if (!wasInit && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info("Haptics: no game controller support ({})", SDL_GetError());
        return nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* gc = SDL_GameControllerOpen(i);
        if (!gc) continue;
        if (SDL_GameControllerHasRumble(gc)) {
            Log::Info("Haptics: rumble on '{}'", SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "?");
            // The constructor is private, so std::make_unique cannot reach it.
            return std::unique_ptr<SdlRumbleHapticsBackend>(new SdlRumbleHapticsBackend(gc, !wasInit));
        }
        SDL_GameControllerClose(gc);
    }
    // Nothing was found, so the start made above is undone here.
    if (!wasInit) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return nullptr;
}

SdlRumbleHapticsBackend::~SdlRumbleHapticsBackend() {
    if (controller_) {
        // The motors are stopped while the controller is still open, and the subsystem goes last.
        SDL_GameControllerRumble(controller_, 0, 0, 0);
        SDL_GameControllerClose(controller_);
    }
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlRumbleHapticsBackend::Pulse SdlRumbleHapticsBackend::PulseFor(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return {0.0f, 0.25f, 0.015f};
        case HapticPreset::Success: return {0.3f, 0.6f, 0.12f};
        case HapticPreset::Warning: return {0.5f, 0.5f, 0.2f};
        case HapticPreset::Failure: return {0.8f, 0.4f, 0.3f};
        case HapticPreset::LightImpact: return {0.2f, 0.4f, 0.025f};
        case HapticPreset::MediumImpact: return {0.45f, 0.6f, 0.04f};
        case HapticPreset::HeavyImpact: return {0.8f, 0.8f, 0.06f};
        case HapticPreset::RigidImpact: return {0.3f, 1.0f, 0.03f};
        case HapticPreset::SoftImpact: return {0.6f, 0.1f, 0.05f};
    }
    return {0.0f, 0.0f, 0.0f};
}

// Strengths scale to 16 bits, so 0.25 becomes 16383, and the duration is capped at 60 seconds: a
// request for 90 runs for 60000 ms.
void SdlRumbleHapticsBackend::Rumble(float low, float high, float seconds) {
    if (!controller_) return;
    const auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xFFFF); };
    const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 60.0f) * 1000.0f);
    if (SDL_GameControllerRumble(controller_, motor(low), motor(high), ms) != 0)
        Log::Warning("Haptics: rumble failed ({})", SDL_GetError());
}

void SdlRumbleHapticsBackend::PlayPreset(HapticPreset preset) {
    const Pulse p = PulseFor(preset);
    Rumble(p.low, p.high, p.seconds);
}

// Sharpness moves strength from the low motor to the high one while the sum stays at the
// intensity. Intensity 0.8 with sharpness 0.25 gives 0.6 low and 0.2 high.
void SdlRumbleHapticsBackend::PlayContinuous(float intensity, float sharpness, float durationSeconds) {
    Rumble(intensity * (1.0f - sharpness), intensity * sharpness, durationSeconds);
}

// A new rumble replaces the running one, so zero strength ends it.
void SdlRumbleHapticsBackend::Stop() { Rumble(0.0f, 0.0f, 0.0f); }

}  // namespace engine::platform
