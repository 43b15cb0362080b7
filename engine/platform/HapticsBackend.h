// Where haptic calls end up: the interface and its three kinds. Haptics (the facade) checks
// the setting and cleans the values before a backend sees them.
#pragma once

#include <memory>
#include <vector>

#include "engine/platform/Haptics.h"

typedef struct _SDL_GameController SDL_GameController;

namespace engine::platform {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual const char* name() const = 0;
    virtual void PlayPreset(HapticPreset preset) = 0;
    virtual void PlayContinuous(float intensity, float sharpness, float durationSeconds) = 0;
    virtual void Stop() = 0;
};

// No device: every call does nothing.
class SilentHapticsBackend : public HapticsBackend {
public:
    const char* name() const override { return "silent"; }
    void PlayPreset(HapticPreset) override {}
    void PlayContinuous(float, float, float) override {}
    void Stop() override {}
};

// Keeps every call, for tests.
class RecordingHapticsBackend : public HapticsBackend {
public:
    struct Call {
        enum class Kind { Preset, Continuous, Stop };
        Kind kind = Kind::Stop;
        HapticPreset preset = HapticPreset::Selection;
        float intensity = 0.0f, sharpness = 0.0f, durationSeconds = 0.0f;
    };
    const char* name() const override { return "recording"; }
    void PlayPreset(HapticPreset preset) override;
    void PlayContinuous(float intensity, float sharpness, float durationSeconds) override;
    void Stop() override;
    const std::vector<Call>& calls() const { return calls_; }
    void Clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

// Rumble on an SDL game controller: presets become short pulses of the two motors (low for
// weight, high for sharpness).
class SdlRumbleHapticsBackend : public HapticsBackend {
public:
    // The first attached controller that can rumble, or null.
    static std::unique_ptr<SdlRumbleHapticsBackend> Open();
    ~SdlRumbleHapticsBackend() override;
    const char* name() const override { return "sdl-rumble"; }
    void PlayPreset(HapticPreset preset) override;
    void PlayContinuous(float intensity, float sharpness, float durationSeconds) override;
    void Stop() override;

    struct Pulse {
        float low, high, seconds;
    };
    static Pulse PulseFor(HapticPreset preset);

private:
    SdlRumbleHapticsBackend(SDL_GameController* controller, bool ownsSubsystem)
        : controller_(controller), ownsSubsystem_(ownsSubsystem) {}
    void Rumble(float low, float high, float seconds);

    SDL_GameController* controller_;
    bool ownsSubsystem_;
};

}  // namespace engine::platform
