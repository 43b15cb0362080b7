// A headless engine and a float that tweens drive, with a log for callbacks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {

class TweenFixture : public ::testing::Test {
protected:
    TestEngine t{0.02};
    float x = 0.0f;
    std::vector<std::string> log;

    engine::tween::Tween TweenX(float to, float duration) {
        return engine::tween::To([this] { return x; }, [this](float v) { x = v; }, to, duration)
            .SetEase(engine::Ease::Linear);
    }
};

}  // namespace tw::test
