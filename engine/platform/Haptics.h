// Vibration feedback: short preset pulses and continuous buzzes, sent to the current
// backend (silent by default; SDL rumble on a game controller that has it; a recording one
// in tests). While the player's vibration setting is off every call is dropped.
#pragma once

#include <memory>

namespace engine::platform {

class HapticsBackend;

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

class Haptics {
public:
    static void PlayPreset(HapticPreset preset);
    // Intensity and sharpness 0..1 (clamped); a duration that is not positive plays nothing.
    static void PlayContinuous(float intensity, float sharpness, float durationSeconds);
    static void Stop();

    // The vibration setting; turning it off also stops what is playing.
    static void SetEnabled(bool enabled);
    static bool enabled();

    // Replaces the backend (null: silent) and returns the previous one.
    static std::unique_ptr<HapticsBackend> SetBackend(std::unique_ptr<HapticsBackend> backend);
    static HapticsBackend& backend();
    // SDL rumble on the first game controller that can rumble, otherwise silent.
    static void UseDeviceBackend();
};

}  // namespace engine::platform
