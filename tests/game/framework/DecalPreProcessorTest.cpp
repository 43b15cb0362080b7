// Decals start a random hair's breadth off their surface.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/render/Decal.h"
#include "game/framework/DecalPreProcessor.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

TEST(DecalPreProcessorTest, EachDecalGetsItsOwnDistanceWithinTheRange) {
    tw::test::TestEngine t;
    std::set<float> seen;
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Sticker");
        auto* decal = go->AddComponent<engine::render::Decal>();
        go->AddComponent<DecalPreProcessor>();
        EXPECT_GE(decal->distanceFromSurface(), DecalPreProcessor::MinDistance);
        EXPECT_LE(decal->distanceFromSurface(), DecalPreProcessor::MaxDistance);
        seen.insert(decal->distanceFromSurface());
    }
    EXPECT_GT(seen.size(), 40u) << "random, not one value";
    // Without a decal beside it, it has nothing to do.
    engine::GameObject::Create("Plain")->AddComponent<DecalPreProcessor>();
}
