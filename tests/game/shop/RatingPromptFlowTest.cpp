#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "game/framework/CameraTransition.h"
#include "game/services/AppRating.h"
#include "game/state/PlayerStorage.h"
#include "tests/game/shop/ShopFixture.h"

using namespace tw;

namespace {

constexpr const char* kShown = "Review client: in-app review shown";

class RatingPromptFlowTest : public tw::test::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        engine::Prefab::Register("RatingStubSpot", [](engine::GameObject& root) {
            root.AddComponent<tw::test::StubSpot>()->placesToy = true;
        });
        WorkshopLevels::RegisterTemplates({"RatingStubSpot", "RatingStubSpot"});
        engine::GameObject::Create("AppRating")->AddComponent<AppRating>();
    }
    engine::LogCapture log;
};

// The player finishes the level at index 2 by taps; the shop's next visit, at index 3, asks
// for the rating, and only once.
TEST_F(RatingPromptFlowTest, PromptComesOnceAtTheThirdLevel) {
    SaveAfterLevels(2, 2);
    PlayerStorage::SetLikeBarIndex(1);  // the post's likes stay within the feed's bar: no lucky wheel first
    int levelAtPrompt = -1;
    const int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& line) {
        if (line.find(kShown) != std::string::npos) levelAtPrompt = PlayerStorage::CurrentLevelIndex();
    });
    Boot();
    ASSERT_TRUE(TapWhenShown("PlayButton", [&] { return IsActive(ui->playButton); }));
    EXPECT_EQ(log.Count(kShown), 0) << "no prompt at the level index 2";
    ASSERT_TRUE(TapWhenShown("NextStageButton", [&] { return ui->IsNextStageButtonShown(); }));
    const bool prompted = RunUntil([&] { return log.Count(kShown) > 0; }, 60.0);
    t->Seconds(5.0);
    engine::Log::RemoveSink(sink);
    ASSERT_TRUE(prompted);
    EXPECT_EQ(levelAtPrompt, 3);
    EXPECT_EQ(log.Count(kShown), 1);
}

}  // namespace
