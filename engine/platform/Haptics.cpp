/*
 * Filters vibration requests through the on/off setting and a range check, then passes them to one
 * replaceable backend. The state is a plain static without a lock, and the backend in it is never
 * null.
 */
#include "engine/platform/Haptics.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/HapticsBackend.h"

namespace engine::platform {

namespace {
struct State {
    std::unique_ptr<HapticsBackend> backend = std::make_unique<SilentHapticsBackend>();
    bool enabled = true;
};
State& S() {
    static State s;
    return s;
}
// NaN and infinity both give 0, not the nearest end.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

void Haptics::PlayPreset(HapticPreset preset) {
    if (S().enabled) S().backend->PlayPreset(preset);
}

void Haptics::PlayContinuous(float intensity, float sharpness, float durationSeconds) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!S().enabled || !(durationSeconds > 0.0f) || !std::isfinite(durationSeconds)) return;
    S().backend->PlayContinuous(Unit(intensity), Unit(sharpness), durationSeconds);
}

void Haptics::Stop() {
    if (S().enabled) S().backend->Stop();
}

void Haptics::SetEnabled(bool enabled) {
    if (S().enabled == enabled) return;
    // Calls the backend directly while the setting is still on.
    if (!enabled) S().backend->Stop();
    S().enabled = enabled;
}

bool Haptics::enabled() { return S().enabled; }

std::unique_ptr<HapticsBackend> Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    if (!backend) backend = std::make_unique<SilentHapticsBackend>();
    std::swap(S().backend, backend);
    return backend;
}

HapticsBackend& Haptics::backend() { return *S().backend; }

void Haptics::UseDeviceBackend() {
    std::unique_ptr<HapticsBackend> device = SdlRumbleHapticsBackend::Open();
    // Open returns null when no controller can rumble, which SetBackend turns into silence.
    SetBackend(std::move(device));
}

}  // namespace engine::platform
