// The gift screen over the real shop: what each button keeps, its timings, one payment per
// show, a screen shown without a reward, and the shop restarted twice after a gift whose
// caller restarts it too. Played by scripted taps on the screen's buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/state/RewardContent.h"
#include "game/state/RewardCurrency.h"
#include "tests/game/shop/ShopFixture.h"

namespace tw::test {
namespace {

// A gift key: never free, so offering it does not hand it over.
constexpr ContentKey kPrize = ContentKey::Accesoir_Hat_8;

class GiftScreenTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        SaveAfterLevels(3, 3);
        Boot();
        ASSERT_NE(Shop(), nullptr);
        ASSERT_NE(gift, nullptr);
        EXPECT_FALSE(gift->gameObject().activeSelf()) << "the hub hides the screen when it wakes";
        firstShop = Shop();
        hidden.clear();
        log.Clear();
        t->Seconds(1.0);  // the shop's opening transition has cleared the screen
        BubbleBonusRequests::spawnRequests = 0;
    }
    void ShowGift(std::shared_ptr<RewardBase> reward, bool isForAds) {
        UiScreenGift::Data data;
        data.reward = std::move(reward);
        data.isForAds = isForAds;
        data.hidedCallback = [this] {
            hidden.push_back(gift->gameObject().activeSelf() ? "active" : "inactive");
        };
        gift->SetData(data);
        gift->Show();
    }
    bool ShopRestarted() const { return Shop() && Shop() != firstShop.get(); }
    bool Shown() const { return gift->gameObject().activeInHierarchy(); }

    engine::Ref<ShopController> firstShop;
    std::vector<std::string> hidden;  // one entry per run of the caller's hide callback
    engine::LogCapture log;
};

TEST_F(GiftScreenTest, EachButtonKeepsWhatItShouldAndClosesOnItsOwnTiming) {
    struct Case {
        const char* name;
        bool money;       // else the content prize
        bool isForAds;    // the rewarded row (with continue) instead of the free one
        const char* tap;  // the button pressed
        float moneyGained;
        bool unlocked, obtained;
        float closedBy;  // seconds after the press when the screen is gone and the shop restarted
    };
    const std::vector<Case> cases = {
        {"free money, accepted", true, false, "AcceptButton", 150.0f, false, false, 1.5f},
        {"free content, accepted", false, false, "AcceptButton", 0.0f, true, true, 1.5f},
        {"rewarded money, continued: dropped", true, true, "ContinueButton", 0.0f, false, false, 0.5f},
        {"rewarded content, continued: offered, not owned", false, true, "ContinueButton", 0.0f, true, false, 0.5f},
        {"rewarded content, accepted", false, true, "AcceptButton", 0.0f, true, true, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_FALSE(PlayerStorage::IsContentUnlocked(kPrize));
        const float money = PlayerStorage::Money();
        if (c.money)
            ShowGift(std::make_shared<RewardCurrency>(150.0f), c.isForAds);
        else
            ShowGift(std::make_shared<RewardContent>(std::vector<ContentKey>{kPrize}), c.isForAds);
        t->Seconds(0.4);  // the show animation
        ASSERT_TRUE(Shown());
        EXPECT_NE(gift->boxRewardView.get(), nullptr);
        EXPECT_EQ(IsActive(gift->freeButtons), !c.isForAds);
        EXPECT_EQ(IsActive(gift->rewarButtons), c.isForAds);
        EXPECT_FALSE(IsActive(gift->dayFinishedBack));

        t->Pointer().TapNamed(c.tap);
        t->PlayInput();
        EXPECT_FALSE(gift->acceptButton->interactable()) << "one press per show";
        EXPECT_FALSE(gift->continueButton->interactable());
        EXPECT_EQ(PlayerStorage::GiftsReceivedCount(), 1) << "either button counts the gift at once";
        t->Seconds(c.closedBy - 0.15);
        EXPECT_TRUE(Shown()) << "still up just before its close";
        EXPECT_TRUE(hidden.empty());
        t->Seconds(0.25);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(hidden, std::vector<std::string>{"inactive"}) << "the caller's step runs once, after the hide";
        EXPECT_EQ(gift->boxRewardView.get(), nullptr) << "the reward view goes with the hide";
        EXPECT_TRUE(ShopRestarted());

        EXPECT_FLOAT_EQ(PlayerStorage::Money() - money, c.moneyGained);
        EXPECT_EQ(PlayerStorage::IsContentUnlocked(kPrize), c.unlocked);
        EXPECT_EQ(PlayerStorage::IsContentObtained(kPrize), c.obtained);
        EXPECT_EQ(PlayerStorage::GiftsReceivedCount(), 1);
    }
}

TEST_F(GiftScreenTest, RewardIsPaidOncePerShow) {
    for (int show = 1; show <= 2; ++show) {
        SCOPED_TRACE(show);
        ShowGift(std::make_shared<RewardCurrency>(100.0f), false);
        t->Seconds(0.4);
        t->Pointer().TapNamed("AcceptButton").WaitSeconds(0.05).TapNamed("AcceptButton");
        t->PlayInput();
        gift->OnAcceptButtonClick();  // a late second press by any other way
        gift->OnContinueButtonClick();
        t->Seconds(2.0);
        EXPECT_FLOAT_EQ(PlayerStorage::Money(), 100.0f * show);
        EXPECT_EQ(PlayerStorage::GiftsReceivedCount(), show);
        EXPECT_EQ(hidden.size(), static_cast<size_t>(show));
    }
}

TEST_F(GiftScreenTest, WithoutARewardItSaysSoAndClosesTheUsualWay) {
    struct Case {
        const char* name;
        bool withData;
    };
    for (const Case& c : {Case{"no data at all", false}, Case{"data without a reward", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.withData) {
            ShowGift(nullptr, false);
        } else {
            gift->SetData(std::any{});
            gift->Show();
        }
        EXPECT_TRUE(log.Contains("Gift screen shown without"));
        t->Seconds(0.7);
        EXPECT_FALSE(Shown());
        EXPECT_TRUE(ShopRestarted()) << "the shop goes on";
        EXPECT_EQ(hidden.size(), c.withData ? 1u : 0u) << "a caller's closing step still runs";
        EXPECT_EQ(PlayerStorage::GiftsReceivedCount(), 0);
    }
}

TEST_F(GiftScreenTest, ACallerThatRestartsTheShopToo_TheShopDecidesOnce) {
    // As the daily bonus does: its closing step starts the shop level, then the gift screen
    // starts it again; the first copy is replaced before it decides anything.
    UiScreenGift::Data data;
    data.reward = std::make_shared<RewardCurrency>(150.0f);
    data.hidedCallback = [] {
        if (GameManager* g = GameManager::Instance()) g->CurrentLevelStarted(g->shopLevel);
    };
    gift->SetData(data);
    gift->Show();
    t->Seconds(0.4);
    t->Pointer().TapNamed("AcceptButton");
    t->PlayInput();
    t->Seconds(2.0);
    EXPECT_TRUE(ShopRestarted());
    EXPECT_EQ(BubbleBonusRequests::spawnRequests, 1) << "one decision step after the gift";
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 150.0f);
}

}  // namespace
}  // namespace tw::test
