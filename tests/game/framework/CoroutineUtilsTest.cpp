#include <gtest/gtest.h>

#include <vector>

#include "game/framework/CoroutineUtils.h"
#include "tests/harness/TestEngine.h"

using namespace tw::Utility;

namespace {

// Each row: time, increment, countUp; the values the step callback sees.
TEST(CoroutineUtilsTest, StepsCountUpOrDownAndNeverLoopForever) {
    struct Case {
        float time, increment;
        bool countUp;
        std::vector<float> steps;
    };
    const Case cases[] = {
        {1.0f, 0.5f, true, {0.5f, 1.0f}},
        {1.0f, 0.5f, false, {0.5f, 0.0f}},
        {1.0f, 0.0f, true, {1.0f}},    // no step size: one wait of the whole time
        {1.0f, -2.0f, false, {0.0f}},
        {0.0f, 0.5f, true, {}},        // nothing to wait for
    };
    for (const Case& c : cases) {
        tw::test::TestEngine t;
        auto* owner = t.Create("Owner")->AddComponent<engine::Component>();
        std::vector<float> seen;
        bool done = false;
        CoroutineUtils::StartWaiting(*owner, c.time, [&] { done = true; }, c.increment,
                                     [&](float v) { seen.push_back(v); }, c.countUp);
        t.Seconds(1.2);
        EXPECT_TRUE(done) << c.time << " / " << c.increment;
        ASSERT_EQ(seen.size(), c.steps.size()) << c.time << " / " << c.increment;
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.steps[i], 1e-5f);
    }
}

}  // namespace
