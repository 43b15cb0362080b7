// Easing curves (Penner's set) and the default ease of new tweens. Curves map a normalised
// time 0..1 to progress; 0 and 1 map exactly to 0 and 1.
#pragma once

namespace engine {

// Back curves overshoot by 1.70158 unless given; elastic curves use amplitude 1 and period
// 0.3 (0.45 for in-out) unless given.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};
// clang-format on

namespace tween {

inline constexpr float kDefaultOvershoot = 1.70158f;

// Progress at time t (clamped to 0..1) with the curve's standard parameters.
float EaseValue(Ease ease, float t);
// The same with an explicit overshoot (back curves) or amplitude (elastic curves) and period
// (elastic; 0 = the standard period). Other curves ignore both.
float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period);

// The ease every new tween starts with: OutQuad unless changed here. Sequences start Linear.
Ease DefaultEase();
void SetDefaultEase(Ease ease);

}  // namespace tween
}  // namespace engine
