// Unloading unused assets: the caches let go of what only they hold and keep what is in use.
// (Procedural UI sprites live in the shared UI atlas and stay.)
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/TextureAssets.h"

using namespace engine;

TEST(ResourcesTest, CachedTexturesGoOnlyWhenNothingElseHoldsThem) {
    Log::SetQuiet(true);
    render::TextureAssets::ClearCache();
    render::TexturePtr kept = render::TextureAssets::Load("textures/kept-but-missing.png");
    std::weak_ptr<render::Texture2D> dropped = render::TextureAssets::Load("textures/dropped-and-missing.png");
    ASSERT_FALSE(dropped.expired()) << "the cache holds it until asked";

    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(render::TextureAssets::Load("textures/kept-but-missing.png"), kept);
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0u);
    render::TextureAssets::ClearCache();
}
