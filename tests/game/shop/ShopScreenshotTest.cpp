// Offscreen GL: the shop as a returning player sees it after the first level, at 540x960,
// drawn by the real backend from the real main scene: the room, the customer at the counter
// with the order bubble, the currency pills, the day bar and the play button. The picture is
// written to $TW_SHOP_SCREENSHOTS (default: the test temp folder). Skipped without OpenGL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/AppHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shop/AnnouncerController.h"
#include "game/services/ApplovinManager.h"
#include "game/shop/InstagramController.h"
#include "game/shop/ShopController.h"
#include "game/bonus/FirstFortuneWheel.h"
#include "game/bonus/LuckyWheelScreen.h"
#include "game/bonus/NotificationFortuneWheel.h"
#include "game/shop/TradeController.h"
#include "game/shop/PromotionScreen.h"
#include "game/shop/UiScreenGift.h"
#include "game/state/PaidItem.h"
#include "game/state/RewardContent.h"
#include "game/state/RewardCurrency.h"
#include "game/state/GameManager.h"
#include "game/state/LevelPrefabManager.h"
#include "game/ui/DayStage.h"
#include "game/ui/UIController.h"
#include "game/ui/UICurrencyContainer.h"
#include "game/ui/UIHubLinks.h"
#include "tests/game/workshop/StubSpot.h"
#include "tests/game/ui/GameFixture.h"
#include "tests/harness/OffscreenShots.h"

using namespace tw;

namespace {

class ShopScreenshotTest : public test::OffscreenSuite<test::GameFixture> {
protected:
    ShopScreenshotTest() : OffscreenSuite("TW_SHOP_SCREENSHOTS") {}

    // The main scene played for `seconds` over the save of a player at `levelIndex`.
    void OpenShopAt(int levelIndex, int analyticsLevel, double seconds) {
        ReturningPlayerAt(levelIndex, analyticsLevel);
        OpenMain(seconds);
    }
    // The shop at `levelIndex`, just loaded, with a toy a workshop level has finished, kept as
    // the win sequence keeps it (none where the scene has no level manager).
    LevelPrefabManager* OpenShopWithAFinishedToy(int levelIndex, int analyticsLevel) {
        OpenShopAt(levelIndex, analyticsLevel, 0.5);
        LevelPrefabManager* levels = LevelPrefabManager::Instance();
        if (levels) levels->bufferedToy = test::StubSpot::MakeToy(nullptr);
        return levels;
    }
};

TEST_F(ShopScreenshotTest, CustomerWaitsAtTheCounterWithTheOrder) {
    ReturningPlayerAt(1, 1);
    PlayerStorage::AddMoney(1234);
    PlayerStorage::AddTickets(5);
    OpenMain(3.5);  // in, transition open, walk, greeting, bubble, play button

    UIController* ui = UIController::Instance();
    ASSERT_NE(ui, nullptr);
    ShopController* shop = ShopController::Instance();
    ASSERT_NE(shop, nullptr);
    Customer* customer = shop->currentCustomer.get();
    ASSERT_NE(customer, nullptr);
    EXPECT_FALSE(customer->IsWalking());
    EXPECT_FLOAT_EQ(customer->popUpCanvasGroup->alpha(), 1.0f);
    ASSERT_NE(customer->referenceImage->sprite(), nullptr) << "the order's picture is in the bubble";
    EXPECT_EQ(ui->currencyContainer.at(0)->MoneyText()->text(), "1.2K");
    EXPECT_EQ(ui->currencyContainer.at(0)->TicketsText()->text(), "5");
    EXPECT_EQ(ui->dayText->text(), "DAY 1");
    ASSERT_EQ(ui->dayStages.size(), 3u);
    for (const auto& stage : ui->dayStages) EXPECT_NE(stage->currentImage->sprite(), nullptr);
    EXPECT_EQ(ui->dayStages[0]->currentImage->sprite()->name, "Day_Auction_Done");
    EXPECT_EQ(ui->dayStages[1]->currentImage->sprite()->name, "Day_Order_Active");
    EXPECT_EQ(ui->dayStages[2]->currentImage->sprite()->name, "Day_Repair_Inactive");
    ASSERT_TRUE(ui->playButton && ui->playButton->activeInHierarchy());

    const engine::render::Image shot = Shot("shop.png");
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    // The bubble hangs over the customer's head: its white rim around the order's picture.
    auto* bubble = &customer->popUpCanvasGroup->gameObject();
    const engine::ivec2 b = PixelOf(*bubble);
    const float half = bubble->GetComponent<engine::ui::RectTransform>()->ScreenRect().width * 0.5f;
    const engine::Color32 rim = shot.GetPixel(b.x - static_cast<int>(half) + 8, b.y);
    EXPECT_GT(rim.r + rim.g + rim.b, 720)
        << "white bubble rim: " << int(rim.r) << " " << int(rim.g) << " " << int(rim.b);
    const engine::vec3 head =
        engine::render::Camera::main()->WorldToScreenPoint(customer->bubbleAnchor->transform().position());
    EXPECT_LT(std::abs(b.x - half - head.x), 40.0f) << "the bubble starts at the head";
    const engine::ivec2 play = PixelOf(*ui->playButton);
    const engine::Color32 face = shot.GetPixel(play.x + 120, play.y - 30);
    EXPECT_GT(face.g, face.r + 40) << "green play button";
}

TEST_F(ShopScreenshotTest, FinishedToyIsHandedOverAndPhotographed) {
    ASSERT_NE(OpenShopWithAFinishedToy(2, 1), nullptr);
    GameManager::Instance()->CurrentLevelStarted(GameManager::Instance()->shopLevel);
    // 1 s on the table, the reaction, its end pose, then the jump into the hands.
    t->Seconds(4.5);
    ShopController* shop = ShopController::Instance();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->startPath(), ShopController::StartPath::Delivery);
    Customer* customer = shop->currentCustomer.get();
    ASSERT_NE(customer, nullptr);
    Shot("shop_handover.png");
    ASSERT_TRUE(customer->GetComponentInChildren<Toy>()) << "the toy is in the customer's hands";
    t->Seconds(1.9);
    Shot("shop_selfie.png");
    EXPECT_TRUE(customer->phone->activeInHierarchy());
}

TEST_F(ShopScreenshotTest, UnlockAnnouncerPopsTheNewItemsOverTheShop) {
    ReturningPlayerAt(1, 1);
    PlayerStorage::SetAnnouncerContentKeys({ContentKey::Toy_Brumple, ContentKey::Toy_Quindle, ContentKey::Toy_Flurrow});
    OpenMain(3.0);  // fade in, three tiles 0.2 s apart, ready for the tap
    AnnouncerController* announcer = AnnouncerController::Instance();
    ASSERT_NE(announcer, nullptr);
    EXPECT_TRUE(announcer->isWaitingForInput);
    ASSERT_EQ(announcer->instantiatedContent.size(), 3u);
    const engine::render::Image shot = Shot("announcer.png");
    // The title ribbon is pink over the dimmed shop.
    const engine::vec2 ribbon = announcer->contentNameText->GetComponent<engine::ui::RectTransform>()->ScreenRect().center();
    const engine::Color32 c = shot.GetPixel(static_cast<int>(ribbon.x) - 200, 959 - static_cast<int>(ribbon.y));
    EXPECT_GT(c.r, c.g + 40) << int(c.r) << " " << int(c.g) << " " << int(c.b);
}

TEST_F(ShopScreenshotTest, GiftScreenShowsTheRewardOverTheShop) {
    OpenShopAt(1, 1, 1.0);
    UIController* ui = UIController::Instance();
    ASSERT_NE(ui, nullptr);
    auto* gift = dynamic_cast<UiScreenGift*>(ui->uiScreenGift.get());
    ASSERT_NE(gift, nullptr) << "the main scene builds the hub's gift screen";
    struct Case {
        const char* file;
        std::shared_ptr<RewardBase> reward;
    };
    const Case cases[] = {
        {"gift_money.png", std::make_shared<RewardCurrency>(150.0f)},
        {"gift_content.png", std::make_shared<RewardContent>(std::vector<ContentKey>{ContentKey::Accesoir_Hat_8})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        gift->SetData(UiScreenGift::Data{c.reward, nullptr, false});
        gift->Show();
        t->Seconds(0.5);
        const engine::render::Image shot = Shot(c.file);
        // The accept button is green in front of the dim.
        const engine::Color32 button = shot.GetPixel(PixelOf(gift->acceptButton->gameObject()).x - 150,
                                                      PixelOf(gift->acceptButton->gameObject()).y);
        EXPECT_GT(button.g, button.r + 40) << int(button.r) << " " << int(button.g) << " " << int(button.b);
        gift->HideImmediately();
        t->Frames(2);
    }
}

TEST_F(ShopScreenshotTest, PromotionAndMoneyOfferOverTheShop) {
    ReturningPlayerAt(3, 3);
    PlayerStorage::AddMoney(40);
    OpenMain(1.0);
    PromotionScreen* promotion = PromotionScreen::Current();
    ASSERT_NE(promotion, nullptr) << "the main scene builds the promotion screen";
    ASSERT_NE(ShopController::Instance(), nullptr);
    promotion->ShowPromotionScreen(*ShopController::Instance());
    t->Seconds(0.3);
    const engine::render::Image offer = Shot("promotion.png");
    const engine::ivec2 at = PixelOf(promotion->promotedItemIcon->gameObject());
    const engine::Color32 c = offer.GetPixel(at.x, at.y);
    EXPECT_FALSE(c.r > 240 && c.g > 240 && c.b > 240) << "the promoted toy is drawn, not a blank plate";
    promotion->HidePromotionScreen();

    PaidItem::OnNotEnoughtMoneyToBuy.Invoke();
    t->Seconds(0.3);
    Shot("money_offer.png");
}

TEST_F(ShopScreenshotTest, LuckyWheelOverTheShopAndItsPrize) {
    OpenShopAt(3, 3, 1.0);
    UIController* ui = UIController::Instance();
    ASSERT_NE(ui, nullptr);
    ui->ShowWheelFortune();
    auto* wheel = ui->luckeWheelScreenGm ? ui->luckeWheelScreenGm->GetComponent<LuckyWheelScreen>() : nullptr;
    ASSERT_NE(wheel, nullptr) << "the main scene builds the lucky wheel";
    t->Seconds(0.3);
    Shot("lucky_wheel.png");
    engine::GameObject* slot = wheel->listSpawnPosition[0].get();
    auto* prize = slot->GetComponentInChildren<WheelPrize>();
    ASSERT_NE(prize, nullptr);
    wheel->StartRoutine(wheel->GetReward(&prize->gameObject()));
    t->Seconds(2.0);
    Shot("lucky_wheel_prize.png");
}

TEST_F(ShopScreenshotTest, StartUpWheelsOnTheLoadingScreen) {
    t->engine().scenes().LoadSceneImmediate("EntryPoint");
    t->Frames(2);
    auto* first = engine::FindObjectOfType<FirstFortuneWheel>(true);
    auto* returning = engine::FindObjectOfType<NotificationFortuneWheel>(true);
    ASSERT_NE(first, nullptr) << "the entry scene carries both wheels";
    ASSERT_NE(returning, nullptr);
    first->Initialize();
    t->Seconds(0.2);
    Shot("first_wheel.png");
    first->Spin();
    t->Seconds(5.5);
    Shot("first_wheel_prize.png");
    first->gameObject().SetActive(false);
    returning->Initialize();
    t->Seconds(0.2);
    const engine::render::Image shot = Shot("returning_wheel.png");
    // The tiles show the contents' own pictures.
    ASSERT_FALSE(returning->wheelTiles.empty());
    EXPECT_NE(returning->wheelTiles[0].spriteRenderer->sprite(), nullptr);
    returning->Spin();
    t->Seconds(5.5);
    Shot("returning_wheel_prize.png");
}

// The whole delivery and feed take some 15 s of game time: drawn at 20 frames a second.
class FeedScreenshotTest : public ShopScreenshotTest {
protected:
    double FrameTime() const override { return 0.05; }

    // Frames until the feed's result panel stands with its pay button grown in (nullptr if it
    // never does).
    InstagramController* WaitForTheResultPanel(int frames) {
        for (int i = 0; i < frames; ++i) {
            InstagramController* feed = InstagramController::Instance();
            if (feed && feed->getButton->gameObject().activeInHierarchy() &&
                feed->getButton->transform().localScale().x >= 0.99f)
                return feed;
            t->Frames(1);
        }
        return nullptr;
    }
};

TEST_F(FeedScreenshotTest, FeedResultPaysAndThePostJoinsTheGrid) {
    PlayerStorage::SetFollowers(248);
    engine::GameObject::Create("ApplovinManager")->AddComponent<ApplovinManager>();  // lives across scenes
    OpenShopAt(2, 3, 0.5);  // before the daily bonus calendar starts
    LevelPrefabManager* levels = LevelPrefabManager::Instance();
    ASSERT_NE(levels, nullptr);
    // Two earlier posts: pictures of the shop as it looks now.
    const engine::render::Image room = Shot("feed-room.png");
    for (int k = 0; k < 2; ++k) {
        engine::render::Image crop(400, 400);
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x) crop.SetPixel(x, y, room.GetPixel(150 + 110 * k + x / 2, 380 + y / 2));
        PlayerStorage::AddInstagramCellData({engine::render::EncodePng(crop), 30 + 12 * k});
    }
    Toy* toy = test::StubSpot::MakeToy(nullptr);
    toy->stagesResult = [](Day::Task) {
        return std::vector<ToyAccuracyStageResult>{{ToyAccuracyReactionType::Good, 18.0f}, {ToyAccuracyReactionType::Good, 12.0f}};
    };
    toy->spotBonuses = [] { return std::vector<SpotBonus>{{1.0f, SpotBonus::BonusType::Tickets, 2}}; };
    levels->bufferedToy = toy;
    GameManager::Instance()->CurrentLevelStarted(GameManager::Instance()->shopLevel);
    auto* ui = UIController::Instance();
    ASSERT_NE(ui, nullptr);
    // Delivery, selfie, then the result panel with both buttons and the swinging hand.
    InstagramController* feed = WaitForTheResultPanel(600);
    ASSERT_NE(feed, nullptr);
    const engine::render::Image result = Shot("feed-result.png");
    EXPECT_EQ(feed->likesText->text(), std::to_string(feed->likesAmount));
    const engine::ivec2 x2 = PixelOf(feed->getx2Button->gameObject());
    const engine::Color32 face = result.GetPixel(x2.x + 140, x2.y + 40);
    EXPECT_GT(face.g, face.r + 40) << "green multiplied-pay button";
    // The plain pay: the photo flies into the grid as the newest post.
    t->Pointer().Tap(feed->getButton->GetComponent<engine::ui::RectTransform>()->ScreenRect().center());
    t->PlayInput();
    t->Seconds(3.2);
    Shot("feed-grid.png");
    EXPECT_EQ(PlayerStorage::InstagramCellsData().size(), 3u);
}

TEST_F(FeedScreenshotTest, AuctionStageWithItsBiddersAndAnOffer) {
    LevelPrefabManager* levels = OpenShopWithAFinishedToy(1, 1);
    ASSERT_NE(levels, nullptr);
    levels->currentOrder.orderType = CustomersOrder::OrderType::AuctionInvite;
    UIController* ui = UIController::Instance();
    ASSERT_NE(ui, nullptr);
    ui->HideShopPanel();  // the workshop's play button has put it away
    ui->LoadTradeLevel();
    t->Seconds(2.6);  // the transition opens, the first bidder raises a hand, the host points
    TradeController* trade = TradeController::Instance();
    ASSERT_NE(trade, nullptr);
    ASSERT_EQ(trade->people.size(), 5u);
    ASSERT_TRUE(trade->IsOffering());
    const engine::render::Image shot = Shot("auction.png");
    const engine::ivec2 sell = PixelOf(ui->acceptTradeButton->gameObject());
    const engine::Color32 face = shot.GetPixel(sell.x + 90, sell.y + 10);
    EXPECT_GT(face.g, face.r + 40) << "green sell button";
    // Sold: the cheers, then the winner's photo with the toy on the feed's result panel.
    t->Pointer().Tap(ui->acceptTradeButton->GetComponent<engine::ui::RectTransform>()->ScreenRect().center());
    t->PlayInput();
    InstagramController* feed = WaitForTheResultPanel(900);
    ASSERT_NE(feed, nullptr);
    Shot("auction-photo.png");
}

}  // namespace
