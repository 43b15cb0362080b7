// The money box on the shop's counter, tapped through the room's camera: one video per
// box, paying its money once, and nothing while no video is ready.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/PlatformServices.h"
#include "game/services/ApplovinManager.h"
#include "game/shop/RewarderVideoBoxInShop.h"
#include "tests/game/shop/ShopFixture.h"

using namespace tw;

namespace {

// Drives the shop's money box end to end with a scripted pointer and the local ad service. Each
// test calls BootWithAds first, because that sets the ad mode, starts the ads manager and finds
// the box, which is null until then. TapBox then presses it, and the tests compare money, the
// box's flags and its collider before and after the video's running time.
class MoneyBoxTest : public tw::test::ShopFixture {
protected:
    // Call once per test, before anything reads box. The mode must be in the settings before
    // ApplovinManager is created, so that its first load already runs under it.
    void BootWithAds(const std::string& mode) {
        auto& services = t->engine().Service<engine::platform::PlatformServices>();
        engine::platform::ServicesSettings s = services.settings();
        s.rewardedAdMode = mode;
        services.SetSettings(s);
        engine::GameObject::Create("ApplovinManager")->AddComponent<ApplovinManager>();
        SaveAfterLevels(1, 1);
        Boot();
        t->Seconds(1.5);  // the first video has loaded
        // Stays null when the shop did not come up or holds no such box, hence the null assertion
        // at the start of each test.
        box = Shop() ? Shop()->gameObject().GetComponentInChildren<RewarderVideoBoxInShop>() : nullptr;
    }
    engine::platform::LocalAdService& ads() {
        return static_cast<engine::platform::LocalAdService&>(
            t->engine().Service<engine::platform::PlatformServices>().ads());
    }
    void TapBox() {
        t->Pointer().TapNamed("Chest");
        t->PlayInput();
    }
    RewarderVideoBoxInShop* box = nullptr;
};

TEST_F(MoneyBoxTest, ATapPopsTheBoxAndTheWatchedVideoPaysItsMoneyOnce) {
    BootWithAds("");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->shake.IsRunning());
    // Taken before the tap, so the payment is checked as a difference and does not depend on the
    // save's starting money.
    const float before = PlayerStorage::Money();
    TapBox();
    ASSERT_NE(ads().videoScreen(), nullptr) << "the box's zone started the video";
    EXPECT_FALSE(box->IsEnabled);
    t->Seconds(5.5);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), before + box->monetaryReward);
    EXPECT_FALSE(box->rewardBox->activeSelf());
    EXPECT_FALSE(box->shake.IsRunning());
    EXPECT_FALSE(box->GetComponent<engine::physics::BoxCollider>()->enabled());
    EXPECT_EQ(box->transform().localScale(), box->startBoxScale) << "the pop went out and back";
    // Another video is ready, but the box is spent.
    t->Seconds(1.5);
    // The payout hid this object, so it is shown again by hand; a missing video then comes from
    // the spent box and not from a hidden one.
    box->rewardBox->SetActive(true);
    TapBox();
    EXPECT_EQ(ads().videoScreen(), nullptr);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), before + box->monetaryReward);
}

TEST_F(MoneyBoxTest, ClosedEarlyPaysNothingAndTheBoxStaysSpent) {
    BootWithAds("");
    ASSERT_NE(box, nullptr);
    const float before = PlayerStorage::Money();
    TapBox();
    ASSERT_NE(ads().videoScreen(), nullptr);
    t->Pointer().TapNamed("Close");
    t->PlayInput();
    // Longer than the 5.5 seconds that are enough for a payout in the test above, so a late
    // payment would be caught here.
    t->Seconds(6.0);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), before);
    t->Seconds(1.5);
    TapBox();
    EXPECT_EQ(ads().videoScreen(), nullptr) << "its collider is off until it is enabled anew";
}

TEST_F(MoneyBoxTest, WithNoVideoReadyATapDoesNothing) {
    BootWithAds("never_ready");
    ASSERT_NE(box, nullptr);
    TapBox();
    t->Seconds(1.0);
    EXPECT_EQ(ads().videoScreen(), nullptr);
    // The refused tap must leave the box unspent: still enabled, collider on and scale untouched.
    EXPECT_TRUE(box->IsEnabled);
    EXPECT_TRUE(box->GetComponent<engine::physics::BoxCollider>()->enabled());
    EXPECT_EQ(box->transform().localScale(), engine::vec3(1.0f));
}

}  // namespace
