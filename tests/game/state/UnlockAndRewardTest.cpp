// Unlocking with gifts and bound content, the rack refresh on obtaining a toy, lent content
// taken back; rewards received and shown.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/ContentAnalytics.h"
#include "game/state/FlowAssets.h"
#include "game/state/GiftSettings.h"
#include "game/state/RewardContentInspector.h"
#include "game/state/UiRewardView.h"
#include "game/state/UnlockContentManager.h"
#include "game/state/UnlockContentSettings.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

using Keys = std::vector<ContentKey>;
using K = ContentKey;

// The base of both suites in this file. Prices, bindings and gifts are members that a test can
// read against, and each analytics event lands in sent as "event:name", so a test compares whole
// strings in order.
class UnlockAndRewardTest : public tw::test::PlayerStorageFixture {
protected:
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        t = std::make_unique<tw::test::TestEngine>();
        settings.lockedPaidContentKeys = {{K::Accesoir_Hat_10, 200}, {K::Color_Pink, 300}};
        settings.bindContentData = {{K::Toy_Lion, {K::Accesoir_Hat_3, K::Accesoir_Eyes_9, K::Accesoir_Hat_10}}};
        UnlockContentSettings::asset.Use(settings);
        // Color_Snake_2 is a gift and has no price entry, so the gift rule alone decides what
        // happens to it.
        gifts.RandomRewardContents = {RewardContent({K::Color_Snake_2})};
        GiftSettings::asset.Use(gifts);
        events = ContentAnalytics::OnCustomEvent.Subscribe(
            [this](const std::string& e, const std::string& name) { sent.push_back(e + ":" + name); });
    }
    void TearDown() override {
        // OnCustomEvent is static and outlives the test, while the handler captures this and
        // writes to sent. Without the disposal a later event would reach a destroyed fixture.
        events.Dispose();
        // The refresh callback is static too, and the rack test's one captures a local by
        // reference, so it must not survive into the next test.
        UnlockContentManager::SetRackToyRefresh(nullptr);
        t.reset();
        PlayerStorageFixture::TearDown();
    }
    static bool Unlocked(K k) { return PlayerStorage::IsContentUnlocked(k); }
    static bool Owned(K k) { return PlayerStorage::IsContentObtained(k); }

    UnlockContentSettings settings;
    GiftSettings gifts;
    std::unique_ptr<tw::test::TestEngine> t;  // holds the rules and gifts in use; goes first
    engine::Subscription events;
    std::vector<std::string> sent;
};

// Only the lion is named in the call; the other three keys come from its entry in bindContentData.
// Hat_10 also stands in the price list at 200, so it stops at unlocked where Hat_3 and Eyes_9 go
// on to owned.
TEST_F(UnlockAndRewardTest, BoundToyOwnsItsFreeAccessoriesAndOffersThePricedOne) {
    UnlockContentManager::UnlockContent({K::Toy_Lion});
    for (K k : {K::Toy_Lion, K::Accesoir_Hat_3, K::Accesoir_Eyes_9, K::Accesoir_Hat_10}) EXPECT_TRUE(Unlocked(k)) << ContentKeyName(k);
    for (K k : {K::Toy_Lion, K::Accesoir_Hat_3, K::Accesoir_Eyes_9}) EXPECT_TRUE(Owned(k)) << ContentKeyName(k);
    EXPECT_FALSE(Owned(K::Accesoir_Hat_10));
}

TEST_F(UnlockAndRewardTest, GiftContentIsNeverFree) {
    // Color_Snake_2 is in RandomRewardContents; Color_Snake is neither a gift nor priced, which
    // makes it free.
    EXPECT_FALSE(UnlockContentManager::IsFreeObtain(K::Color_Snake_2));
    EXPECT_TRUE(UnlockContentManager::IsFreeObtain(K::Color_Snake));
    UnlockContentManager::UnlockContent({K::Color_Snake_2});
    EXPECT_TRUE(Unlocked(K::Color_Snake_2));
    EXPECT_FALSE(Owned(K::Color_Snake_2));
    // The paint can that goes with a colour must not slip through as owned when the colour itself
    // is held back.
    EXPECT_FALSE(Owned(K::PaintingCan_Snake_2));
}

TEST_F(UnlockAndRewardTest, ObtainingRefreshesTheRackToyOfEachToyKey) {
    std::set<K> refreshed;
    UnlockContentManager::SetRackToyRefresh([&](K k) { refreshed.insert(k); });
    // Two toys among four keys: the colour and the sticker must not reach the callback. A set is
    // compared, so the order of the calls is left open.
    UnlockContentManager::ObtainContent({K::Color_Red, K::Toy_Cow, K::Sticker_2, K::Toy_Deer});
    EXPECT_EQ(refreshed, (std::set<K>{K::Toy_Cow, K::Toy_Deer}));
    UnlockContentManager::SetRackToyRefresh(nullptr);
    UnlockContentManager::ObtainContent({K::Toy_Lion});  // no rack: nothing to refresh
    EXPECT_EQ(refreshed.size(), 2u);
}

TEST_F(UnlockAndRewardTest, ColourPairsStayWithinTheColourRange) {
    // Obtaining a colour also obtains its paint can. The reward box colour is the exception: it
    // becomes owned without gaining a partner.
    UnlockContentManager::ObtainContent({K::Color_Red});
    EXPECT_TRUE(Owned(K::PaintingCan_Red));
    UnlockContentManager::ObtainContent({K::Color_RewardBox});
    EXPECT_TRUE(Owned(K::Color_RewardBox));
    EXPECT_FALSE(Unlocked(static_cast<K>(2997))) << "the reward box has no paint can";
}

TEST_F(UnlockAndRewardTest, LentContentIsTakenBackButStaysOffered) {
    // Lent as the shop lends: owned, then buffered (owning it later for real unbuffers it).
    UnlockContentManager::ObtainContent({K::Toy_Dragon});
    PlayerStorage::BufferContent({K::Toy_Dragon});
    // LockContent works from the buffered keys: it drops their ownership, leaves them unlocked and
    // empties the buffer.
    UnlockContentManager::LockContent();
    EXPECT_FALSE(Owned(K::Toy_Dragon));
    EXPECT_TRUE(Unlocked(K::Toy_Dragon));
    EXPECT_TRUE(PlayerStorage::BufferContentKeys().empty());
}

TEST_F(UnlockAndRewardTest, ContentRewardCountsAsReceivedOnceOfferedAndOwnsOnReceive) {
    RewardContent reward({K::Accesoir_Hat_10, K::Color_Pink});
    EXPECT_FALSE(reward.IsReceived());
    // This writes the unlock straight to storage, so neither key is owned yet and IsReceived can
    // be seen to depend on unlocking alone.
    PlayerStorage::UnlockContent({K::Accesoir_Hat_10, K::Color_Pink});
    EXPECT_TRUE(reward.IsReceived()) << "unlocked, not owned, is received";
    reward.Receive();
    EXPECT_TRUE(Owned(K::Accesoir_Hat_10));
    EXPECT_TRUE(Owned(K::PaintingCan_Pink));
    // One event goes out for the whole reward, named after its first key, although two keys were
    // received.
    EXPECT_EQ(sent, std::vector<std::string>{"rv_content_picked:Accesoir_Hat_10"});
}

TEST_F(UnlockAndRewardTest, EmptyContentRewardIsADataErrorReportedAsNone) {
    // The capture has to exist before Receive, or the error line would be missed.
    engine::LogCapture log;
    RewardContent empty;
    empty.Receive();
    EXPECT_FALSE(log.lines().empty());
    EXPECT_EQ(sent, std::vector<std::string>{"rv_content_picked:none"});
}

TEST_F(UnlockAndRewardTest, CurrencyRewardPaysMoneyAndMissionEveryTime) {
    // 150 is paid twice, giving 300 both in the wallet and in the mission's whole-number count.
    // IsReceived stays false in between, so money never counts as used up.
    RewardCurrency money(150.0f);
    money.Receive();
    EXPECT_FALSE(money.IsReceived());
    money.Receive();
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 300.0f);
    EXPECT_EQ(PlayerStorage::ProgressMissionEarnMoney(), 300);
    EXPECT_EQ(sent, (std::vector<std::string>{"rv_content_picked:money_box", "rv_content_picked:money_box"}));
}

TEST_F(UnlockAndRewardTest, InspectorGivesTheRecordOfItsType) {
    RewardContentInspector inspector;
    inspector.rewardType = RewardBase::Type::Currency;
    // Addresses are compared because GetReward hands out the inspector's own member, not a copy;
    // the pointer is valid only as long as the inspector.
    EXPECT_EQ(inspector.GetReward(), &inspector.rewardCurrency);
    inspector.rewardType = RewardBase::Type::Content;
    EXPECT_EQ(inspector.GetReward(), &inspector.rewardContent);
    inspector.rewardType = RewardBase::Type::None;
    engine::LogCapture log;
    EXPECT_EQ(inspector.GetReward(), nullptr);
    EXPECT_TRUE(log.Contains("No implementation for type None"));
}

// The views over the shipped catalogue.
class RewardViewTest : public UnlockAndRewardTest {
protected:
    // Builds by hand the tree the view expects: a root with one child for content items and one
    // for currency. The amount's Text sits on the currency object itself, so switching that object
    // off hides the text too.
    void SetUp() override {
        UnlockAndRewardTest::SetUp();
        engine::GameObject* go = t->Create("RewardView");
        view = go->AddComponent<UiRewardView>();
        view->uiRewardContent = t->Create("Content", &go->transform())->AddComponent<UiRewardContent>();
        engine::GameObject* currency = t->Create("Currency", &go->transform());
        view->uiRewardCurrency = currency->AddComponent<UiRewardCurrency>();
        view->uiRewardCurrency->text = currency->AddComponent<engine::ui::Text>();
    }
    // Plays one frame before counting, so that what SetReward added or removed has settled. Each
    // shown item is one child of the content object.
    size_t Shown() {
        t->Frames(1);
        return view->uiRewardContent->transform().childCount();
    }
    UiRewardView* view = nullptr;
};

TEST_F(RewardViewTest, CurrencyShowsItsAmount) {
    RewardCurrency money(2.5f);
    view->SetReward(&money);
    EXPECT_EQ(view->uiRewardCurrency->text->text(), "+2.5$");
    // The two child views exclude each other: a currency reward switches the content view off.
    EXPECT_TRUE(view->uiRewardCurrency->gameObject().activeSelf());
    EXPECT_FALSE(view->uiRewardContent->gameObject().activeSelf());
}

TEST_F(RewardViewTest, ASecondRewardClearsEveryItemOfTheFirst) {
    RewardContent two({K::Accesoir_Hat_1, K::Color_Red});
    view->SetReward(&two);
    EXPECT_EQ(Shown(), 2u);
    RewardContent one({K::Accesoir_Eyes_2});
    view->SetReward(&one);
    // Without clearing, the count here would be three: the two old items plus the new one.
    EXPECT_EQ(Shown(), 1u);
    EXPECT_EQ(view->uiRewardContent->transform().GetChild(0)->gameObject().name(), "Accesoir_Eyes_2");
}

TEST_F(RewardViewTest, KindsWithoutAViewAndCatalogueMissesShowNothing) {
    // One capture spans all three cases, which is why each looks for its own distinct message.
    engine::LogCapture log;
    RewardContent bath({K::BathBomb_2});
    view->SetReward(&bath);
    EXPECT_TRUE(log.Contains("No logic for reward view"));
    EXPECT_EQ(Shown(), 0u);
    RewardContent box({K::Accesoir_RewardBox});  // no catalogue entry: logged and skipped
    view->SetReward(&box);
    EXPECT_TRUE(log.Contains("No accesoir found with key =Accesoir_RewardBox in StorageSettings"));
    EXPECT_EQ(Shown(), 0u);
    // Null is accepted input: it is logged and the call returns normally.
    view->SetReward(nullptr);
    EXPECT_TRUE(log.Contains("rewardBase = null"));
}

}  // namespace
