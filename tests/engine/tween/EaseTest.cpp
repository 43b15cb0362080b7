/*
 * Checks the easing curves as pure functions from progress to eased value. A table pins each curve
 * at chosen points, and further tests check rules that hold across curves: exact ends, a shared
 * midpoint for the in-out kinds, and in-curves as mirrored out-curves. The last tests cover the
 * extra shape parameters and the default ease, which is shared state and has to be put back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::tween::EaseValue;

namespace {

// One point on one curve; the values are worked out from the formulas, not taken from EaseValue.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseAtPoint : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseAtPoint, MatchesThePennerFormula) {
    // The tolerance allows for float rounding in the sine and power terms. The ease is printed as
    // its number in the enum.
    const EaseCase c = GetParam();
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// In-out curves are sampled at 0.25, the middle of their first half: InOutQuad gives 2 * 0.25 *
// 0.25 = 0.125. OutBounce is built of several arcs, so it has three points, each on a different
// arc: at 0.2 the first arc gives 7.5625 * 0.04 = 0.3025. InBounce at 0.5 is 1 - 0.765625 =
// 0.234375.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseAtPoint,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InSine, 0.5f, 0.29289322f},
        EaseCase{Ease::OutSine, 0.5f, 0.70710678f}, EaseCase{Ease::InOutSine, 0.25f, 0.14644661f},
        EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
        EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
        EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
        EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InOutCubic, 0.75f, 0.9375f},
        EaseCase{Ease::InQuart, 0.5f, 0.0625f}, EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
        EaseCase{Ease::InOutQuart, 0.25f, 0.03125f}, EaseCase{Ease::InQuint, 0.5f, 0.03125f},
        EaseCase{Ease::OutQuint, 0.5f, 0.96875f}, EaseCase{Ease::InOutQuint, 0.25f, 0.015625f},
        EaseCase{Ease::InExpo, 0.5f, 0.03125f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
        EaseCase{Ease::InOutExpo, 0.25f, 0.015625f}, EaseCase{Ease::InCirc, 0.5f, 0.13397460f},
        EaseCase{Ease::OutCirc, 0.5f, 0.86602540f}, EaseCase{Ease::InOutCirc, 0.25f, 0.06698730f},
        EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
        EaseCase{Ease::InOutBack, 0.25f, -0.0996818f}, EaseCase{Ease::OutBounce, 0.2f, 0.3025f},
        EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::OutBounce, 0.9f, 0.988125f},
        EaseCase{Ease::InBounce, 0.5f, 0.234375f}, EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f},
        EaseCase{Ease::InElastic, 0.5f, -0.015625f}, EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
        EaseCase{Ease::InOutElastic, 0.25f, 0.0119694f}));

// Kept by hand: a new ease must be added here, or the test of the ends passes it by.
const Ease kAll[] = {Ease::Linear,      Ease::InSine,    Ease::OutSine,     Ease::InOutSine, Ease::InQuad,
                     Ease::OutQuad,     Ease::InOutQuad, Ease::InCubic,     Ease::OutCubic,  Ease::InOutCubic,
                     Ease::InQuart,     Ease::OutQuart,  Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,
                     Ease::InOutQuint,  Ease::InExpo,    Ease::OutExpo,     Ease::InOutExpo, Ease::InCirc,
                     Ease::OutCirc,     Ease::InOutCirc, Ease::InBack,      Ease::OutBack,   Ease::InOutBack,
                     Ease::InBounce,    Ease::OutBounce, Ease::InOutBounce, Ease::InElastic, Ease::OutElastic,
                     Ease::InOutElastic};

// Compared exactly, not with a tolerance, so a finished tween lands on its end value. Progress
// outside 0 to 1 is clamped: -0.5 gives 0 and 1.5 gives 1.
TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : kAll) {
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << static_cast<int>(e);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f) << static_cast<int>(e);
        // NaN fails every ordered comparison, so a plain range check could let it through; it has
        // to give 0.
        EXPECT_EQ(EaseValue(e, std::numeric_limits<float>::quiet_NaN()), 0.0f) << static_cast<int>(e);
        // Sweeps the inside of the range for roots or powers that would give NaN or infinity.
        for (float t = 0.0f; t <= 1.0f; t += 0.01f)
            EXPECT_TRUE(std::isfinite(EaseValue(e, t))) << static_cast<int>(e);
    }
}

// The two halves of an in-out curve meet at (0.5, 0.5); a wrong scale in either half would show as
// a jump there.
TEST(Ease, InOutCurvesPassThroughTheMiddle) {
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce, Ease::InOutElastic})
        EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-6f) << static_cast<int>(e);
}

TEST(Ease, InIsOutMirrored) {
    const std::pair<Ease, Ease> pairs[] = {{Ease::InQuad, Ease::OutQuad}, {Ease::InCubic, Ease::OutCubic},
                                           {Ease::InBack, Ease::OutBack}, {Ease::InBounce, Ease::OutBounce},
                                           {Ease::InExpo, Ease::OutExpo}, {Ease::InElastic, Ease::OutElastic},
                                           {Ease::InCirc, Ease::OutCirc}, {Ease::InSine, Ease::OutSine}};
    // The rule is in(t) = 1 - out(1 - t). For InQuad at 0.3: 0.09 on the left, and OutQuad(0.7) =
    // 0.91 on the right.
    for (auto [in, out] : pairs)
        for (float t : {0.1f, 0.3f, 0.7f})
            EXPECT_NEAR(EaseValue(in, t), 1.0f - EaseValue(out, 1.0f - t), 1e-5f)
                << static_cast<int>(in) << " " << t;
}

// The third argument is the overshoot for back curves and the amplitude for elastic ones; the
// fourth is the elastic period, where 0 gives the same result as leaving it out. In the elastic
// case the shift is 0.5 / 12, so the sine is taken at 330 degrees: 1 + 2 / 32 * -0.5 = 0.96875.
TEST(Ease, ParametersShapeBackAndElastic) {
    // No overshoot turns back curves into cubics.
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0.0f, 0.0f), 0.875f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, engine::tween::kDefaultOvershoot, 0.0f), 1.0876975f, 1e-6f);
    // Amplitude 2, period 0.5: shift = 0.5 / 2pi * asin(1/2).
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, 2.0f, 0.5f), 0.96875f, 1e-5f);
    // Amplitudes below 1 act as 1.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, 0.5f, 0.0f), EaseValue(Ease::OutElastic, 0.5f), 1e-6f);
}

TEST(Ease, DefaultIsOutQuadAndCanBeChanged) {
    EXPECT_EQ(engine::tween::DefaultEase(), Ease::OutQuad);
    engine::tween::SetDefaultEase(Ease::Linear);
    EXPECT_EQ(engine::tween::DefaultEase(), Ease::Linear);
    // The default is shared by the whole process, so it is restored for tests that run afterwards.
    engine::tween::SetDefaultEase(Ease::OutQuad);
}

}  // namespace
