/*
 * Registers the game's asset checks on a quiet test engine, runs them all and fails with every
 * reported problem on its own line of one message.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/boot/GameBoot.h"
#include "game/framework/AssetChecks.h"
#include "tests/harness/TestEngine.h"

// Every shipped settings asset loads and passes its checks.
TEST(AssetCheckTest, ShippedAssetsAreSound) {
    engine::Log::SetQuiet(true);
    tw::test::TestEngine t;
    tw::RegisterAssetChecks(t.engine());
    const auto problems = tw::AssetChecks::RunAll();
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}
