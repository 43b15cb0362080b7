/*
 * Maps a tween's progress from 0 to 1 onto an eased value with closed-form curves. The short
 * EaseValue calls the long one with -1 and 0, which select the default overshoot or amplitude and
 * the default period. Progress is clamped before a curve is chosen, so each ease starts at exactly
 * 0 and ends at exactly 1, though Back and Elastic can leave that range in between. The default
 * ease is one global value for the whole program.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::tween {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
Ease g_defaultEase = Ease::OutQuad;

// Four arcs of the same parabola. Each subtraction measures t from the arc's lowest point, and the
// added constant is the height there. Since n equals d squared, the arcs meet at 1: the second
// dips to 0.75 at 1.5/d and is back at 1 at 2/d.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Penner's elastic shift: amplitudes below 1 are raised to 1 (a quarter-period shift).
float ElasticShift(float& amplitude, float period) {
    // asin has no real result for an argument above 1, hence the raise. It is written back through
    // the reference, so callers must call this before they use the amplitude. At exactly 1 both
    // branches give a quarter period.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

// Odd powers keep the sign of a negative base, which OutCubic and OutQuint rely on. An exponent of
// 0 or less gives 1.
float Pow(float b, int e) {
    float r = 1.0f;
    for (int i = 0; i < e; ++i) r *= b;
    return r;
}

float InOutPower(float t, int e) {
    // The factor makes the halves meet at 0.5: for e = 3 and t = 0.5, 4 * 0.125 = 0.5. At t = 0.75
    // the second half gives 1 - 0.125 / 2 = 0.9375.
    return t < 0.5f ? Pow(2.0f, e - 1) * Pow(t, e) : 1.0f - Pow(-2.0f * t + 2.0f, e) / 2.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    return EaseValue(ease, t, -1.0f, 0.0f);
}

float EaseValue(Ease ease, float t, float p, float period) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    // The exponential curves do not reach their ends by themselves: InExpo would give about 0.001
    // at 0, and OutExpo about 0.999 at 1.
    if (t >= 1.0f) return 1.0f;
    const bool back = ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack;
    // `p` is the overshoot for the Back eases and the amplitude for the Elastic ones; negative or
    // NaN selects the default. An overshoot of 0 is kept and makes InBack a plain cubic.
    const float s = back ? (p < 0.0f || std::isnan(p) ? kDefaultOvershoot : p) : 0.0f;
    float a = (p < 0.0f || std::isnan(p)) ? 1.0f : p;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return Pow(t, 3);
        case Ease::OutCubic:
            return Pow(t - 1.0f, 3) + 1.0f;
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return Pow(t, 4);
        case Ease::OutQuart:
            return 1.0f - Pow(t - 1.0f, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return Pow(t, 5);
        case Ease::OutQuint:
            return Pow(t - 1.0f, 5) + 1.0f;
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Below zero while t < s / (s + 1): with s = 1 and t = 0.25 it gives 0.0625 * -0.5 =
            // -0.03125.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            // Each half is a Back curve at double speed, u running from 0 to 1 and then v from -1
            // to 0; both give 0.5 where they join.
            const float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((s2 + 1.0f) * v + s2) + 2.0f);
        }
        case Ease::InBounce:
            // The In form is the Out form turned half a circle, so the bounces come at the start.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::InElastic: {
            // A zero, negative or NaN period selects the default, which also keeps the division
            // below from dividing by zero.
            const float per = period > 0.0f ? period : 0.3f;
            const float shift = ElasticShift(a, per);
            const float u = t - 1.0f;
            // The shift makes the sine equal -1/a at u = 0, so the curve arrives at 1 whatever the
            // amplitude.
            return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * kTwoPi / per));
        }
        case Ease::OutElastic: {
            const float per = period > 0.0f ? period : 0.3f;
            const float shift = ElasticShift(a, per);
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / per) + 1.0f;
        }
        case Ease::InOutElastic: {
            const float per = period > 0.0f ? period : 0.45f;
            const float shift = ElasticShift(a, per);
            const float u = 2.0f * t - 1.0f;
            if (u < 0.0f)
                return -0.5f * (a * std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * kTwoPi / per));
            // At u = 0 the sine term is -1/a, so this half starts at -0.5 + 1 = 0.5, where the
            // first half ends.
            return a * std::pow(2.0f, -10.0f * u) * std::sin((u - shift) * kTwoPi / per) * 0.5f + 1.0f;
        }
    }
    // Reached only by a value without a case above, which then moves linearly.
    return t;
}

Ease DefaultEase() {
    return g_defaultEase;
}
// Changes what later DefaultEase() calls return. There is no lock, so calls from several threads
// need their own ordering.
void SetDefaultEase(Ease ease) {
    g_defaultEase = ease;
}

}  // namespace engine::tween
