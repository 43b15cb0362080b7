#include <gtest/gtest.h>

#include "engine/paint/Percent.h"

using engine::paint::Percent;

namespace {

struct PercentCase {
    int64_t count, total;
    double expected;
};

class PercentRule : public ::testing::TestWithParam<PercentCase> {};

TEST_P(PercentRule, RoundsHalfToEvenAtTheTenthDecimal) {
    const PercentCase c = GetParam();
    EXPECT_EQ(Percent(c.count, c.total), c.expected) << c.count << " / " << c.total;
}

INSTANTIATE_TEST_SUITE_P(
    All, PercentRule,
    ::testing::Values(PercentCase{1, 3, 33.3333333333}, PercentCase{2, 3, 66.6666666667},
                      PercentCase{1, 2, 50.0}, PercentCase{1, 1, 100.0}, PercentCase{0, 7, 0.0},
                      PercentCase{5, 0, 0.0}, PercentCase{0, 0, 0.0}, PercentCase{9, 4, 100.0},
                      PercentCase{-1, 4, 0.0}, PercentCase{3, -4, 0.0},
                      // 100 / 8192 = 0.01220703125: the dropped digit is an exact half, 2 is even.
                      PercentCase{1, 8192, 0.0122070312},
                      // 300 / 8192 = 0.03662109375: exact half after an odd 7, rounds up.
                      PercentCase{3, 8192, 0.0366210938},
                      // 0.5e-10 and 1.5e-10: halves at the tenth decimal below one unit.
                      PercentCase{1, 2000000000000, 0.0}, PercentCase{3, 2000000000000, 0.0000000002},
                      // Above a half rounds up, below rounds down.
                      PercentCase{3, 4000000000000, 0.0000000001}, PercentCase{1, 4000000000000, 0.0},
                      PercentCase{999999, 1000000, 99.9999}, PercentCase{1, 7, 14.2857142857}));

TEST(PercentRule, ResultIsBetweenZeroAndHundred) {
    for (int64_t total : {1, 3, 7, 1000, 1048576})
        for (int64_t count = 0; count <= total; count += std::max<int64_t>(1, total / 17)) {
            const double p = Percent(count, total);
            EXPECT_GE(p, 0.0);
            EXPECT_LE(p, 100.0);
            EXPECT_NEAR(p, 100.0 * double(count) / double(total), 0.6e-10);
        }
}

}  // namespace
