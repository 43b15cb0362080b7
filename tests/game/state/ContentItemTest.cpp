// Content items on creation (owned, priced, video-locked, merely unlocked), the price tag's
// buying, and the "new" marker. A small item kind with a box collider stands for the
// stations' items; the unlock rules are the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/state/ContentAnalytics.h"
#include "game/state/ContentTemplates.h"
#include "game/state/GiftSettings.h"
#include "game/state/PaidItem.h"
#include "game/state/RewardedVideoContent.h"
#include "game/state/ToyCreateItem.h"
#include "game/state/UnlockContentSettings.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

// The template names are plain members, so a test can change them on one item between Make and
// Initialize.
class TrayItem : public ToyCreateItem {
public:
    std::string GetPaidItem() const override { return paidTemplate; }
    std::string GetRewardedVideoContentItem() const override { return lockTemplate; }
    std::string paidTemplate = ContentTemplates::PriceTag;
    std::string lockTemplate = ContentTemplates::VideoLock;
};

// Keys are set up by the lists they stand in, and Initialize turns that into a tag, a lock or a
// free collider. A test therefore first sets the player's storage with Offer and Own and then
// creates the item. The items belong to the engine, so their raw pointers end with it.
class ContentItemTest : public tw::test::PlayerStorageFixture {
protected:
    // Storage comes first, then the engine, then the templates, which are registered in the
    // running engine. The settings have to be in use before an item is initialized, because its
    // state is decided from them.
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        t = std::make_unique<tw::test::TestEngine>();
        ContentTemplates::Register();
        settings.lockedPaidContentKeys = {{ContentKey::Accesoir_Hat_10, 200},
                                          {ContentKey::Color_Pink, 300},
                                          {ContentKey::Sticker_9, 150}};
        settings.rewardedVideoTrayContentKeys = {ContentKey::Accesoir_Hat_12, ContentKey::Toy_Cow};
        settings.data = {{ContentKey::Toy_Cow, 2, 1}};
        settings.MarkerNew = ContentTemplates::NewMarker;
        UnlockContentSettings::asset.Use(settings);
        gifts.SequenceRewardContents = {RewardContent({ContentKey::Accesoir_Body_3})};
        GiftSettings::asset.Use(gifts);
        events = ContentAnalytics::OnCustomEvent.Subscribe(
            [this](const std::string& e, const std::string& name) { sent.push_back(e + ":" + name); });
    }
    // Undone in the reverse order: the subscription goes first because its handler writes into
    // this fixture, then the engine with its items, and the player's storage last.
    void TearDown() override {
        events.Dispose();
        t.reset();
        PlayerStorageFixture::TearDown();
    }
    // Stops short of Initialize on purpose, so that a test can still alter the item. Key and
    // collider are set here because Initialize decides by the key and switches the collider.
    TrayItem* Make(ContentKey key) {
        engine::GameObject* go = t->Create(ContentKeyName(key));
        auto* item = go->AddComponent<TrayItem>();
        item->contentKey = key;
        item->dragCollider = go->AddComponent<engine::physics::BoxCollider>();
        return item;
    }
    TrayItem* Initialized(ContentKey key) {
        TrayItem* item = Make(key);
        item->Initialize();
        return item;
    }
    // Offer makes a key available without giving it to the player; Own gives it. An item that is
    // offered but not owned cannot be dragged.
    static void Offer(ContentKey key) { PlayerStorage::UnlockContent({key}); }
    static void Own(ContentKey key) { PlayerStorage::ObtainContent({key}); }

    std::unique_ptr<tw::test::TestEngine> t;
    UnlockContentSettings settings;
    GiftSettings gifts;
    engine::Subscription events;
    std::vector<std::string> sent;
};

// The states exclude one another. Unlocked means neither tag nor lock, and still not draggable
// because the content is not owned.
enum class State { Owned, Priced, VideoLocked, Unlocked };

struct StateCase {
    const char* name;
    ContentKey key;
    bool owned;
    bool clawPrize;
    State expected;
};

class ContentItemStateTest : public ContentItemTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ContentItemStateTest, OneStateOnCreation) {
    const StateCase& c = GetParam();
    Offer(c.key);
    if (c.owned) Own(c.key);
    // Has to be set before the item is created, since the state is settled in Initialize. The key
    // is copied into the lambda, which therefore does not depend on c.
    if (c.clawPrize) PlayerStorage::SetClawMachineContentTest([k = c.key](ContentKey key) { return key == k; });
    TrayItem* item = Initialized(c.key);
    EXPECT_EQ(static_cast<bool>(item->paidContent), c.expected == State::Priced);
    EXPECT_EQ(static_cast<bool>(item->rewardedVideoContentItem), c.expected == State::VideoLocked);
    EXPECT_EQ(item->dragCollider->enabled(), c.expected == State::Owned) << "draggable exactly when owned";
}

// The cases also fix which rule wins. Accesoir_Hat_10 has a price of 200, yet owning it removes
// the tag, and being a claw prize turns the tag into a video lock. Accesoir_Body_3 is locked just
// for standing in the gift list, and Accesoir_Eyes_4 is in none of the lists.
INSTANTIATE_TEST_SUITE_P(
    Items, ContentItemStateTest,
    ::testing::Values(StateCase{"OwnedPricedKey", ContentKey::Accesoir_Hat_10, true, false, State::Owned},
                      StateCase{"Priced", ContentKey::Accesoir_Hat_10, false, false, State::Priced},
                      StateCase{"VideoTrayKey", ContentKey::Accesoir_Hat_12, false, false, State::VideoLocked},
                      StateCase{"GiftKey", ContentKey::Accesoir_Body_3, false, false, State::VideoLocked},
                      StateCase{"ClawPrizeBeatsPrice", ContentKey::Accesoir_Hat_10, false, true, State::VideoLocked},
                      StateCase{"MerelyUnlocked", ContentKey::Accesoir_Eyes_4, false, false, State::Unlocked}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ContentItemTest, PriceTagReadsTheMoneyTextWithTheCoin) {
    PaidItem::SetMoneyTextSource([](float money) { return money >= 1000 ? "1.2K" : std::to_string(int(money)); });
    Offer(ContentKey::Color_Pink);
    TrayItem* item = Initialized(ContentKey::Color_Pink);
    ASSERT_TRUE(item->paidContent);
    EXPECT_EQ(item->paidContent->cost, 300);
    EXPECT_EQ(item->paidContent->moneyText->text(), "300<sprite=0>");
    // The source is static, so it is taken out again to keep this formatter away from other tests.
    PaidItem::SetMoneyTextSource(nullptr);
}

TEST_F(ContentItemTest, TagAndLockAreAttachedOnce) {
    Offer(ContentKey::Color_Pink);
    Offer(ContentKey::Accesoir_Hat_12);
    for (ContentKey key : {ContentKey::Color_Pink, ContentKey::Accesoir_Hat_12}) {
        TrayItem* item = Initialized(key);
        // The second Initialize must find the tag or lock already there: one child stays one
        // child.
        item->Initialize();
        EXPECT_EQ(item->transform().childCount(), 1u) << ContentKeyName(key);
    }
}

TEST_F(ContentItemTest, VideoToyGetsItsLockWithAttentionOnlyOnceItsDayIsDue) {
    Offer(ContentKey::Toy_Cow);
    // A day has three stages, so level index 6 is day 2, stage 0 and index 7 is stage 1, where the
    // toy's entry falls due. The lock is there in both cases; only its extra visual waits for the
    // day.
    PlayerStorage::SetCurrentLevelIndex(2 * 3 + 0);  // day 2, stage 0: the entry wants stage 1
    TrayItem* early = Initialized(ContentKey::Toy_Cow);
    ASSERT_TRUE(early->rewardedVideoContentItem);
    EXPECT_FALSE(early->rewardedVideoContentItem->isNeededAdditionalVisual);
    PlayerStorage::SetCurrentLevelIndex(2 * 3 + 1);
    TrayItem* due = Initialized(ContentKey::Toy_Cow);
    EXPECT_TRUE(due->rewardedVideoContentItem->isNeededAdditionalVisual);
}

TEST_F(ContentItemTest, MissingTemplatesAreLoggedAndLeaveTheItemBare) {
    Offer(ContentKey::Sticker_9);
    Offer(ContentKey::Accesoir_Hat_12);
    engine::LogCapture log;
    TrayItem* priced = Make(ContentKey::Sticker_9);
    // Two ways to be without a template: no name given at all, and a name that nothing was
    // registered under. Both are logged and leave the item without tag or lock.
    priced->paidTemplate.clear();
    priced->Initialize();
    TrayItem* locked = Make(ContentKey::Accesoir_Hat_12);
    locked->lockTemplate = "NoSuchLock";
    locked->Initialize();
    EXPECT_TRUE(log.Contains("Content supposed to be paid, but paid item is null. Check GetPaidItem() for this item"));
    EXPECT_TRUE(log.Contains("Content supposed to be for rewarded video, but rewarded video item is null"));
    EXPECT_FALSE(priced->paidContent);
    EXPECT_FALSE(locked->rewardedVideoContentItem);
}

TEST_F(ContentItemTest, BuyingWithExactlyThePriceOwnsTheItemAndLeavesNoMoney) {
    Offer(ContentKey::Color_Pink);
    // The boundary case: 300 in hand against a price of 300 has to be enough.
    PlayerStorage::SetMoney(300.0f);
    TrayItem* item = Initialized(ContentKey::Color_Pink);
    const int missionBefore = PlayerStorage::ProgressMissionEarnMoney();
    item->paidContent->TryToBuyItem();
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 0.0f);
    // Spending lowers the earn-money mission's progress by the same amount, so the value is
    // compared with the one taken before the purchase.
    EXPECT_EQ(PlayerStorage::ProgressMissionEarnMoney(), missionBefore - 300);
    EXPECT_TRUE(PlayerStorage::IsContentObtained(ContentKey::Color_Pink));
    EXPECT_TRUE(PlayerStorage::IsContentObtained(ContentKey::PaintingCan_Pink)) << "a colour brings its can";
    EXPECT_TRUE(item->dragCollider->enabled());
    // The tag is switched off, not destroyed, so paidContent can still be used after the purchase.
    EXPECT_FALSE(item->paidContent->gameObject().activeSelf());
    EXPECT_EQ(sent, std::vector<std::string>{"paid_content_picked:Color_Pink"});
}

TEST_F(ContentItemTest, TooLittleMoneyRaisesTheOfferAndChangesNothing) {
    Offer(ContentKey::Accesoir_Hat_10);
    // One below the price of 200, the largest whole amount that must be refused.
    PlayerStorage::SetMoney(199.0f);
    TrayItem* item = Initialized(ContentKey::Accesoir_Hat_10);
    int offers = 0;
    auto sub = PaidItem::OnNotEnoughtMoneyToBuy.Subscribe([&] { ++offers; });
    engine::LogCapture log;
    item->paidContent->TryToBuyItem();
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(log.Contains("Not enough money to buy item"));
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 199.0f);
    EXPECT_FALSE(PlayerStorage::IsContentObtained(ContentKey::Accesoir_Hat_10));
    EXPECT_FALSE(item->dragCollider->enabled());
    EXPECT_TRUE(sent.empty());
}

TEST_F(ContentItemTest, ContentOwnedMeanwhileIsNotPaidForAgain) {
    Offer(ContentKey::Accesoir_Hat_10);
    PlayerStorage::SetMoney(500.0f);
    TrayItem* item = Initialized(ContentKey::Accesoir_Hat_10);
    // Owned after the tag was attached, so the tag is still on the item and can be tapped. Buying
    // then has to notice the ownership, take no money, send no event, and just clear the tag and
    // free the collider.
    Own(ContentKey::Accesoir_Hat_10);  // say, won at the claw machine
    item->paidContent->TryToBuyItem();
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 500.0f);
    EXPECT_FALSE(item->paidContent->gameObject().activeSelf());
    EXPECT_TRUE(item->dragCollider->enabled());
    EXPECT_TRUE(sent.empty());
}

TEST_F(ContentItemTest, MarkerSitsAtItsPlaceAndGoesAgain) {
    TrayItem* item = Make(ContentKey::Accesoir_Eyes_2);
    item->ShowMarker();
    ASSERT_TRUE(item->markerInstance);
    EXPECT_EQ(item->markerInstance->transform().localPosition(), engine::vec3(0.35f, 0.6f, -0.15f));
    EXPECT_EQ(item->markerInstance->transform().localScale(), engine::vec3(0.05f));
    item->HideMarker();
    // A frame is run before looking, so that the removal has taken effect on both the marker and
    // the child count.
    t->Frames(1);
    EXPECT_FALSE(item->markerInstance);
    EXPECT_EQ(item->transform().childCount(), 0u);
}

// Lower case holds for this key alone; the purchase event above carries the name in its original
// case.
TEST_F(ContentItemTest, AnalyticsKeyIsTheLowerCaseName) {
    EXPECT_EQ(Make(ContentKey::Accesoir_Hat_12)->AnalyticsKey(), "accesoir_hat_12");
    EXPECT_EQ(Make(ContentKey::Toy_Cactus)->AnalyticsKey(), "toy_cactus");
}

}  // namespace
