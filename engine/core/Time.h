// Game time for the running engine: scaled and unscaled deltas, time scale, the fixed
// physics step (0.02 s) and the frame count.
#pragma once

namespace engine {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double fixedTime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.3333333f;
    int frameCount = 0;
    bool inFixedTimeStep = false;
};

class Time {
public:
    // Inside FixedUpdate the delta is the fixed step, as everywhere else in the engine.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // clamped to >= 0
    static int frameCount();
    static float maximumDeltaTime();
};

}  // namespace engine
