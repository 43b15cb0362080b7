// Offscreen GL: the shop screen of the hub over the shop room, at 540x960, drawn by the real
// backend and written to $TW_HUB_SCREENSHOTS (default: the test temp folder). Skipped
// without an OpenGL context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/AppHost.h"
#include "engine/render/Image.h"
#include "engine/render/RenderService.h"
#include "game/services/ApplovinManager.h"
#include "tests/game/ui/HubFixture.h"
#include "tests/harness/OffscreenShots.h"

using namespace tw;

namespace {

class HubScreenshotTest : public test::OffscreenSuite<test::HubFixture> {
protected:
    HubScreenshotTest() : OffscreenSuite("TW_HUB_SCREENSHOTS") {}
};

TEST_F(HubScreenshotTest, ShopPanelOverTheRoom) {
    PlayerStorage::SetCurrentLevelIndex(2);
    PlayerStorage::AddMoney(1234);
    PlayerStorage::AddTickets(5);
    ui->ShowShopPanel();
    ui->ShowPlayButtonInShop();
    ui->ShowDayBar();
    t->Seconds(0.5);
    EXPECT_EQ(MoneyText(), "1.2K");
    EXPECT_EQ(ui->dayText->text(), "DAY 1");
    EXPECT_TRUE(Shown(ui->imageMarkerClawMachine));
    EXPECT_TRUE(Shown(ui->imageMarkerUpgradeShop));

    const engine::render::Image shot = Shot("hub_shop.png");
    ASSERT_EQ(shot.width, 540);
    // The play button's green face at its middle, the room's wall far from any widget.
    const engine::ivec2 play = PixelOf(ui->playButton.get()[0]);
    const engine::Color32 face = shot.GetPixel(play.x + 120, play.y - 30);
    EXPECT_GT(face.g, face.r + 40) << "green play button";
}

}  // namespace

namespace {

TEST_F(HubScreenshotTest, WorkshopBarPictureAndLever) {
    ui->ShowProgressBar();
    ui->ResetProgressbar(4);
    ui->SelectSpot();
    ui->CompleteSpot();
    ui->SelectSpot();
    ui->ShowToyReference();
    ui->ShowNextStageButton(true);
    t->Seconds(2.5);
    // The shop behind has had its customer in by now; its panel is not part of this picture.
    ui->HideShopPanel();
    ui->HidePlayButtonInShop();
    const engine::render::Image shot = Shot("hub_workshop.png");
    const engine::ivec2 next = PixelOf(ui->nextStageButton.get()[0]);
    const engine::Color32 face = shot.GetPixel(next.x + 60, next.y - 30);
    EXPECT_GT(face.g, face.r + 40) << "green next-stage button";
}

TEST_F(HubScreenshotTest, ClawMachineScreenWithItsButtons) {
    PlayerStorage::SetCurrentLevelIndex(2);
    ui->ShowShopPanel();
    ui->OpenClawMachineGame();
    t->Seconds(0.6);
    Shot("hub_claw.png");
    EXPECT_TRUE(Shown(ui->startClawMachineGameButton));
    EXPECT_TRUE(Shown(ui->noThanksMachineButton));
}

}  // namespace

namespace {

TEST_F(HubScreenshotTest, SettingsPanelSlidOutUnderItsButton) {
    PlayerStorage::SetCurrentLevelIndex(2);
    ui->ShowShopPanel();
    Tap(ui->settingsButton);
    t->Seconds(0.6);
    const engine::render::Image shot = Shot("hub_settings.png");
    const engine::GameObject* sound = engine::GameObject::Find("SoundButton");
    ASSERT_NE(sound, nullptr);
    const engine::ivec2 at = PixelOf(*sound);
    const engine::Color32 face = shot.GetPixel(at.x - 29, at.y + 8);
    EXPECT_GT(face.b, face.r + 30) << "the sound switch's lavender face";
}

TEST_F(HubScreenshotTest, RewardedVideoCoversEveryScreen) {
    ui->ShowShopPanel();
    auto* ads = t->Create("ApplovinManager")->AddComponent<ApplovinManager>();
    t->Seconds(1.5);
    ASSERT_TRUE(ads->IsRewardedVideoReady());
    ads->ShowRewardedAd(nullptr, nullptr, GAManager::RVAnalyticsType::result_screen);
    t->Seconds(2.0);
    const engine::render::Image shot = Shot("video.png");
    // The backdrop's deep violet at the corners, where the shop's own screens were.
    const engine::Color32 corner = shot.GetPixel(4, 480);
    EXPECT_LT(corner.r, 60);
    EXPECT_LT(corner.g, 40);
}

}  // namespace
