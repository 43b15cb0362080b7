// The promotion offer and the money offer over the real shop, by scripted taps: when the
// promotion comes, which one it picks at successive shows, a watched video that unlocks and
// owns the content and starts the promotion order, one payment per show, no video ready,
// and the money offer opened by a price tag the player cannot pay.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/PlatformServices.h"
#include "game/services/ApplovinManager.h"
#include "game/state/PaidItem.h"
#include "game/state/UnlockContentManager.h"
#include "tests/game/shop/ShopFixture.h"

namespace tw::test {
namespace {

constexpr ContentKey kA = ContentKey::Toy_GlimmerkinBlue;    // the first promotion's key
constexpr ContentKey kB = ContentKey::Toy_GlimmerkinYellow;  // the second one's

class PromotionScreenTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        ASSERT_EQ(promotion->promotionData.size(), 2u) << "the game's two promotions, in asset order";
        ASSERT_EQ(promotion->promotionData[0].contentToUnlock.front(), kA);
        ASSERT_EQ(promotion->promotionData[1].contentToUnlock.front(), kB);
    }
    void WithAds(const std::string& mode = "") {
        auto& services = t->engine().Service<engine::platform::PlatformServices>();
        engine::platform::ServicesSettings s = services.settings();
        s.rewardedAdMode = mode;
        services.SetSettings(s);
        ads = engine::GameObject::Create("ApplovinManager")->AddComponent<ApplovinManager>();
        t->Seconds(1.2);  // the first video loads
    }
    // A shop at level index 3 after two won levels: the promotion is offered at once.
    void BootIntoPromotion() {
        SaveAfterLevels(3, 3);
        Boot();
        PromotionScreen::GamesPlayed = 2;
        Shop()->RunLevelCycle();
        t->Seconds(1.0);  // the shop's opening transition has cleared the screen
        ASSERT_TRUE(IsActive(promotion->screen));
    }
    void Tap(const char* name) {
        t->Pointer().TapNamed(name);
        t->PlayInput();
    }
    ApplovinManager* ads = nullptr;
    engine::LogCapture log;
};

TEST_F(PromotionScreenTest, ComesEverySecondWonLevelFromLevelTwoWhileSomethingIsLeft) {
    struct Case {
        const char* name;
        int levelIndex;
        int gamesPlayed;
        std::vector<ContentKey> owned;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"level 2 after two wins", 2, 2, {}, true},
        {"level 5 after four wins", 5, 4, {}, true},
        {"before level 2", 1, 2, {}, false},
        {"no win yet", 3, 0, {}, false},
        {"an odd count", 3, 3, {}, false},
        {"one promotion left", 3, 2, {kA}, true},
        {"everything promoted is owned", 3, 2, {kA, kB}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerStorage::SetCurrentLevelIndex(c.levelIndex);
        PromotionScreen::GamesPlayed = c.gamesPlayed;
        PlayerStorage::RemoveObtaintContent({kA, kB});
        PlayerStorage::RemoveUnlockContent({kA, kB});
        UnlockContentManager::ObtainContent(c.owned);
        EXPECT_EQ(promotion->CanPromoteSomething(), c.offered);
    }
}

TEST_F(PromotionScreenTest, SuccessiveShowsAlternateTheSearchDirection) {
    struct Case {
        const char* name;
        std::vector<ContentKey> owned;
        std::vector<ContentKey> picks;  // the first keys picked at three shows in a row
    };
    const std::vector<Case> cases = {
        {"both open: B, A, B", {}, {kB, kA, kB}},
        {"A owned: always B", {kA}, {kB, kB, kB}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SaveAfterLevels(3, 3);
        Boot();
        UnlockContentManager::ObtainContent(c.owned);
        std::vector<ContentKey> picks;
        for (int i = 0; i < 3; ++i) {
            promotion->ShowPromotionScreen(*Shop());
            ASSERT_TRUE(promotion->selectedData);
            picks.push_back(promotion->selectedData->contentToUnlock.front());
            promotion->HidePromotionScreen();
        }
        EXPECT_EQ(picks, c.picks);
    }
}

TEST_F(PromotionScreenTest, AWatchedVideoOwnsTheContentAndStartsThePromotionOrder) {
    WithAds();
    BootIntoPromotion();
    ASSERT_TRUE(promotion->selectedData);
    const ContentKey picked = promotion->selectedData->contentToUnlock.front();
    EXPECT_EQ(picked, kB);
    Tap("RewardedButton");
    auto& local = static_cast<engine::platform::LocalAdService&>(
        t->engine().Service<engine::platform::PlatformServices>().ads());
    EXPECT_NE(local.videoScreen(), nullptr) << "a promotion_bonus video plays";
    EXPECT_TRUE(log.Contains("promotion_bonus"));
    EXPECT_FALSE(PlayerStorage::IsContentUnlocked(picked));
    t->Seconds(5.2);
    EXPECT_TRUE(PlayerStorage::IsContentUnlocked(picked));
    EXPECT_TRUE(PlayerStorage::IsContentObtained(picked));
    EXPECT_EQ(PromotionScreen::GamesPlayed, 1) << "the promotion level does not count";
    EXPECT_FALSE(IsActive(promotion->screen));
    EXPECT_TRUE(PromotionScreen::IsShowed) << "the step after the promotion's level skips the offer";
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() != "ShopLevel"; }, 3.0));
    EXPECT_EQ(manager->currentOrder.orderType, CustomersOrder::OrderType::PromotionOrder);
    EXPECT_EQ(manager->currentOrder.toyKey, picked);

    // A reward that arrives again pays nothing more.
    promotion->GetRewarded();
    EXPECT_EQ(PromotionScreen::GamesPlayed, 1);
}

TEST_F(PromotionScreenTest, WithoutAReadyVideoOnlyTheRefusalWorks) {
    WithAds("never_ready");
    BootIntoPromotion();
    Tap("RewardedButton");
    t->Seconds(6.0);
    EXPECT_TRUE(IsActive(promotion->screen));
    EXPECT_FALSE(PlayerStorage::IsContentUnlocked(kB));
    Tap("NoThanksButton");
    EXPECT_FALSE(IsActive(promotion->screen));
    EXPECT_TRUE(RunUntil([&] { return CurrentCustomer() != nullptr; }, 3.0)) << "the shop goes on";
    // A reward for the refused offer (a video that ends late) pays nothing.
    promotion->GetRewarded();
    EXPECT_FALSE(PlayerStorage::IsContentUnlocked(kB));
    EXPECT_EQ(PromotionScreen::GamesPlayed, 2);
}

TEST_F(PromotionScreenTest, MoneyOfferPaysFifteenHundredOncePerWatchedVideo) {
    WithAds();
    SaveAfterLevels(1, 1);
    Boot();
    t->Seconds(1.0);
    EXPECT_FALSE(IsActive(moneyOffer->screen));
    PaidItem::OnNotEnoughtMoneyToBuy.Invoke();  // a price tag the player cannot pay
    ASSERT_TRUE(IsActive(moneyOffer->screen));
    const float money = PlayerStorage::Money();
    Tap("AcceptButton");
    t->Seconds(5.2);
    EXPECT_FLOAT_EQ(PlayerStorage::Money() - money, 1500.0f);
    EXPECT_FALSE(IsActive(moneyOffer->screen));
    moneyOffer->GetReward();  // the same show's reward again
    EXPECT_FLOAT_EQ(PlayerStorage::Money() - money, 1500.0f);

    // Declining closes it; a new show pays again for a new video.
    PaidItem::OnNotEnoughtMoneyToBuy.Invoke();
    Tap("DeclineButton");
    EXPECT_FALSE(IsActive(moneyOffer->screen));
    PaidItem::OnNotEnoughtMoneyToBuy.Invoke();
    t->Seconds(1.5);
    Tap("AcceptButton");
    t->Seconds(5.2);
    EXPECT_FLOAT_EQ(PlayerStorage::Money() - money, 3000.0f);
}

TEST_F(PromotionScreenTest, MoneyOfferStopsListeningWhenItGoes) {
    const size_t listening = PaidItem::OnNotEnoughtMoneyToBuy.HandlerCount();
    engine::Destroy(&moneyOffer->gameObject());
    t->Frames(1);
    EXPECT_EQ(PaidItem::OnNotEnoughtMoneyToBuy.HandlerCount(), listening - 1);
    PaidItem::OnNotEnoughtMoneyToBuy.Invoke();  // no screen left to show, nothing breaks
}

}  // namespace
}  // namespace tw::test
