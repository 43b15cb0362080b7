// The lucky wheel over the real shop: its prize list, the stepped slow-down, the slot that
// wins, payment and saving, no thanks, the social-feed mode, its analytics, and presses that
// come at the wrong moment. Players' presses are scripted taps; the timing cases drive the
// wheel's own operations.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/bonus/LuckyWheelChecks.h"
#include "game/state/StorageSettings.h"
#include "game/state/UnlockContentManager.h"
#include "tests/game/shop/ShopFixture.h"

namespace tw::test {
namespace {

using K = ContentKey;

// Takes the wheel through its phases, Idle, Turning, Presenting and WaitingForGet, inside a booted
// shop, and reads the outcome from storage, the scene and the log. SetUp gives the wheel a known
// prize list and ShowWheel brings it to Idle; from there a test taps the buttons, or calls
// GetSpin, GetReward or WinSector directly to fix the moment or the winner. Ownership and prize
// data are set before the wheel is shown, because its slots are filled from them. Where a test
// boots once per case, it calls TearDown and SetUp itself, so that each case starts afresh.
class LuckyWheelTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        ASSERT_NE(wheel, nullptr);
        data.listDefaultReward = {K::Accesoir_Hat_5, K::Accesoir_Glasses_5, K::Accesoir_Body_3};
        data.listJeckpotReward = {K::Accesoir_Hat_20, K::Accesoir_Body_15};
        // The wheel is given the address of the fixture's own member, so a test can still edit
        // data after SetUp, as long as it does so before the wheel is shown.
        wheel->luckyWheelRewardData = &data;
        SaveAfterLevels(3, 3);
        // Drops the lines logged during set-up. In the tests that run SetUp once per case it also
        // drops the previous case's lines, which keeps the exact Count checks valid.
        log.Clear();
    }
    // The shop's feature step switches the wheel on, as the hub does.
    void ShowWheel() {
        ui->ShowWheelFortune();
        t->Seconds(1.0);  // the shop's opening transition has cleared the screen
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // later checks still run and may fail as a consequence.
        ASSERT_EQ(wheel->phase(), LuckyWheelScreen::Phase::Idle);
    }
    void BootAndShow() {
        Boot();
        ShowWheel();
    }
    // Asks only about the given keys and answers as a set, so the order in which contents were
    // unlocked plays no part in a comparison.
    static std::set<K> Unlocked(const std::vector<K>& keys) {
        std::set<K> out;
        for (K k : keys)
            if (PlayerStorage::IsContentUnlocked(k)) out.insert(k);
        return out;
    }
    // Owning is asked separately from being unlocked: an unlocked prize may still be on the wheel,
    // an owned one may not.
    static std::set<K> Owned(const std::vector<K>& keys) {
        std::set<K> out;
        for (K k : keys)
            if (PlayerStorage::IsContentObtained(k)) out.insert(k);
        return out;
    }
    // Spins (as a granted video) and waits for the prize to be paid and the get button.
    void SpinToTheEnd() {
        // Calling GetSpin directly passes over the button and the video. The 12 seconds are
        // simulated time and have to cover the turn, the slow-down and the presentation together.
        wheel->GetSpin(nullptr);
        ASSERT_TRUE(RunUntil([&] { return wheel->phase() == LuckyWheelScreen::Phase::WaitingForGet; }, 12.0));
    }

    LuckyWheelRewardData data;
    engine::LogCapture log;
};

// The eight slots are the default prizes not yet owned, in list order, then the first jackpot not
// yet owned, then money up to eight. With Hat_5 and Hat_20 owned, two defaults and Body_15 remain,
// so five slots hold money.
TEST_F(LuckyWheelTest, PrizeListIsTheOpenDefaultsThenOneJackpotThenMoney) {
    struct Case {
        const char* name;
        std::vector<K> owned;
        std::vector<K> unlockedOnly;
        std::vector<K> slots;  // the wheel's eight slots
    };
    const K m = K::Money;
    const std::vector<Case> cases = {
        {"nothing owned",
         {},
         {},
         {K::Accesoir_Hat_5, K::Accesoir_Glasses_5, K::Accesoir_Body_3, K::Accesoir_Hat_20, m, m, m, m}},
        {"an unlocked prize is still a prize",
         {},
         {K::Accesoir_Glasses_5},
         {K::Accesoir_Hat_5, K::Accesoir_Glasses_5, K::Accesoir_Body_3, K::Accesoir_Hat_20, m, m, m, m}},
        {"owned prizes and the first jackpot are left out",
         {K::Accesoir_Hat_5, K::Accesoir_Hat_20},
         {},
         {K::Accesoir_Glasses_5, K::Accesoir_Body_3, K::Accesoir_Body_15, m, m, m, m, m}},
        {"everything owned: all money", {K::Accesoir_Hat_5, K::Accesoir_Glasses_5, K::Accesoir_Body_3,
                                         K::Accesoir_Hat_20, K::Accesoir_Body_15}, {}, {m, m, m, m, m, m, m, m}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once and will run TearDown once at the end, so
        // tearing down first and then setting up keeps the calls paired in every round.
        TearDown();
        SetUp();
        PlayerStorage::ObtainContent(c.owned);
        PlayerStorage::UnlockContent(c.unlockedOnly);
        const std::vector<K> prizes = {K::Accesoir_Hat_5, K::Accesoir_Glasses_5, K::Accesoir_Body_3,
                                       K::Accesoir_Hat_20, K::Accesoir_Body_15};
        // Both snapshots are taken after the case's own grants and before the wheel is shown, so a
        // difference later can only come from booting and showing.
        const auto unlockedBefore = PlayerStorage::UnlockContentKeys();
        const auto ownedBefore = Owned(prizes);
        BootAndShow();
        EXPECT_EQ(wheel->listBuffer, c.slots);
        // The buffer is only the plan; this looks at the prize object that really stands in each
        // slot, which must carry the same key at the same index.
        for (size_t i = 0; i < wheel->listSpawnPosition.size(); ++i) {
            auto* prize = wheel->listSpawnPosition[i]->GetComponentInChildren<WheelPrize>();
            ASSERT_NE(prize, nullptr) << "slot " << i;
            EXPECT_EQ(prize->contentKey, c.slots[i]) << "slot " << i;
        }
        EXPECT_EQ(PlayerStorage::UnlockContentKeys(), unlockedBefore) << "showing the prizes changes nothing";
        EXPECT_EQ(Owned(prizes), ownedBefore);
        EXPECT_TRUE(log.Contains("Lucky wheel: 8 prizes"));
    }
}

TEST_F(LuckyWheelTest, SlowsDownInEqualStepsAndTheLastStepStopsIt) {
    struct Case {
        float stepSlowdown;
        int steps;
    };
    for (const Case& c : {Case{0.25f, 4}, Case{0.3f, 4}, Case{0.1f, 10}}) {
        SCOPED_TRACE(c.stepSlowdown);
        TearDown();
        SetUp();
        BootAndShow();
        wheel->stepSlowdown = c.stepSlowdown;
        // The loop below notes at most one speed change per frame, so the delay has to stay longer
        // than a frame or two steps could be counted as one.
        wheel->delaySlowdown = 0.1f;
        wheel->GetSpin(nullptr);
        std::vector<float> speeds;
        float last = wheel->currentSpeed;
        EXPECT_FLOAT_EQ(last, wheel->startSpeed);
        // The second condition keeps the loop from ending before a first change of speed has been
        // seen. The two ASSERTs inside bound it, so a wheel that never stops fails the test and
        // does not hang it.
        while (wheel->isTurn || speeds.empty()) {
            t->Frames(1);
            if (wheel->currentSpeed != last) speeds.push_back(last = wheel->currentSpeed);
            ASSERT_LT(speeds.size(), 20u);
            ASSERT_LT(engine::Time::timeAsDouble(), 60.0);
        }
        ASSERT_EQ(static_cast<int>(speeds.size()), c.steps);
        EXPECT_FLOAT_EQ(speeds.back(), 0.0f);
        const float drop = wheel->startSpeed - speeds[0];
        // The final drop is left out because it only takes what remains: with 0.3 the first three
        // drops are equal and the fourth is about a third of their size.
        for (size_t i = 1; i + 1 < speeds.size(); ++i) EXPECT_NEAR(speeds[i - 1] - speeds[i], drop, 0.01f);
    }
}

TEST_F(LuckyWheelTest, NearestSlotToThePointerWinsAndATieGoesToTheEarlierSlot) {
    BootAndShow();
    auto position = [&](size_t i) { return wheel->listSpawnPosition[i]->transform().position(); };
    for (size_t i = 0; i < wheel->listSpawnPosition.size(); ++i) {
        // The offset is small beside the distance between slots, so the pointer is off the slot's
        // centre yet still nearest to it.
        wheel->winPoint->transform().SetPosition(position(i) + engine::vec3(3, -2, 0));
        EXPECT_EQ(wheel->WinSector(), wheel->listSpawnPosition[i].get()) << "slot " << i;
    }
    // Two slots at the same spot: the one earlier in the list wins.
    for (auto [a, b] : {std::pair<size_t, size_t>{0, 1}, {2, 5}, {3, 7}}) {
        // The moved slot is put back at the end of each round; otherwise the next pair would be
        // tested on a wheel with two slots still on top of each other.
        const engine::vec3 keep = position(b);
        wheel->listSpawnPosition[b]->transform().SetPosition(position(a));
        // Both slots now share one position, so their distances to the pointer are equal whatever
        // the offset is, and only list order can decide.
        wheel->winPoint->transform().SetPosition(position(a) + engine::vec3(20, 10, 0));
        EXPECT_EQ(wheel->WinSector(), wheel->listSpawnPosition[a].get()) << a << " vs " << b;
        wheel->listSpawnPosition[b]->transform().SetPosition(keep);
    }
}

TEST_F(LuckyWheelTest, AWinIsPaidAndSavedBeforeGetAndNeverComesBack) {
    // Slot 0 holds the one default prize, every other slot money; each case presents one.
    for (bool accessory : {false, true}) {
        SCOPED_TRACE(accessory ? "the accessory" : "money");
        TearDown();
        SetUp();
        // Replaces the lists from SetUp before the boot. One default and no jackpot leave slots 1
        // to 7 for money, so index 0 or 1 is enough to choose the kind of prize.
        data.listDefaultReward = {K::Accesoir_Hat_5};
        data.listJeckpotReward = {};
        BootAndShow();
        const float money = PlayerStorage::Money();
        engine::GameObject* slot = wheel->listSpawnPosition[accessory ? 0 : 1].get();
        auto* prize = slot->GetComponentInChildren<WheelPrize>();
        ASSERT_NE(prize, nullptr);
        // Starting the reward routine on a chosen prize leaves out the turn, so the winner does
        // not depend on where the wheel stops.
        wheel->StartRoutine(wheel->GetReward(&prize->gameObject()));
        ASSERT_TRUE(RunUntil([&] { return wheel->phase() == LuckyWheelScreen::Phase::WaitingForGet; }, 5.0));
        EXPECT_TRUE(wheel->getButton->gameObject().activeInHierarchy());
        EXPECT_FLOAT_EQ(PlayerStorage::Money() - money, accessory ? 0.0f : 500.0f);
        EXPECT_EQ(PlayerStorage::IsContentObtained(K::Accesoir_Hat_5), accessory);
        EXPECT_EQ(prize->transform().parent(), &wheel->moveToPoint->transform()) << "presented in the middle";
        // A quit now keeps the prize: it is in the stored record already.
        Restart();
        PlayerStorage::Initialize();
        // The amount is still compared with the money from before the win, so the 500 must have
        // been stored, and stored once: a second payment would show as 1000.
        EXPECT_FLOAT_EQ(PlayerStorage::Money() - money, accessory ? 0.0f : 500.0f);
        EXPECT_EQ(PlayerStorage::IsContentObtained(K::Accesoir_Hat_5), accessory);
        if (!accessory) continue;
        // Owned, the accessory is not on the next wheel.
        t->Pointer().TapNamed("GetButton");
        t->PlayInput();
        t->Seconds(1.0);
        ASSERT_FALSE(WheelShown());
        ShowWheel();
        // Hat_5 was the only default and there is no jackpot, so once it is owned even the first
        // slot falls to money.
        EXPECT_EQ(wheel->listBuffer.front(), K::Money);
    }
}

TEST_F(LuckyWheelTest, TakingThePrizeClosesTheWheelAndStartsTheShopAgain) {
    BootAndShow();
    // Remembers the controller from before the close, so that the one found afterwards can be told
    // apart from it.
    engine::Ref<ShopController> first = Shop();
    SpinToTheEnd();
    EXPECT_FALSE(wheel->noThanks->interactable()) << "no consolation on top of a prize";
    t->Pointer().TapNamed("GetButton");
    t->PlayInput();
    EXPECT_FALSE(log.Contains("Fortune_Wheel_Exit")) << "the exit comes with the close";
    t->Seconds(0.6);
    EXPECT_FALSE(WheelShown());
    EXPECT_EQ(log.Count("Fortune_Wheel_Exit"), 1);
    EXPECT_NE(Shop(), first.get()) << "the shop level started again";
    for (const auto& slot : wheel->listSpawnPosition)
        EXPECT_EQ(slot->GetComponentInChildren<WheelPrize>(true), nullptr) << "no prize model is left behind";
    // The winning prize was moved out of its slot to this point for the presentation, so a check
    // of the slots alone would miss it.
    EXPECT_EQ(wheel->moveToPoint->GetComponentInChildren<WheelPrize>(true), nullptr);
}

// Declining unlocks a prize without giving it away. The choice goes by what is unlocked, walks the
// defaults in list order, and gives nothing once all three are unlocked.
TEST_F(LuckyWheelTest, NoThanksOffersTheFirstDefaultPrizeNotYetOffered) {
    struct Case {
        const char* name;
        std::vector<K> unlockedBefore;
        std::set<K> unlockedAfter;
    };
    const std::vector<Case> cases = {
        {"none offered yet: the first", {}, {K::Accesoir_Hat_5}},
        {"the first offered: the second", {K::Accesoir_Hat_5}, {K::Accesoir_Hat_5, K::Accesoir_Glasses_5}},
        {"all offered: nothing more",
         {K::Accesoir_Hat_5, K::Accesoir_Glasses_5, K::Accesoir_Body_3},
         {K::Accesoir_Hat_5, K::Accesoir_Glasses_5, K::Accesoir_Body_3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        PlayerStorage::UnlockContent(c.unlockedBefore);
        BootAndShow();
        engine::Ref<ShopController> first = Shop();
        t->Pointer().TapNamed("NoThanksButton");
        t->PlayInput();
        // Hat_20 is in the query although no case expects it, which shows that a jackpot is not
        // handed out as consolation. The unlock is already there right after the press, before the
        // wheel closes.
        EXPECT_EQ(Unlocked({K::Accesoir_Hat_5, K::Accesoir_Glasses_5, K::Accesoir_Body_3, K::Accesoir_Hat_20}),
                  c.unlockedAfter);
        // Half a second and then a tenth put the two checks on either side of the 0.55 second
        // close.
        t->Seconds(0.5);
        EXPECT_TRUE(WheelShown()) << "closes 0.55 s after the press";
        t->Seconds(0.1);
        EXPECT_FALSE(WheelShown());
        EXPECT_EQ(log.Count("Fortune_Wheel_Exit"), 1);
        EXPECT_NE(Shop(), first.get());
    }
}

TEST_F(LuckyWheelTest, SocialFeedWheelIsFreeAndItsFlagGoesOnlyWithATakenPrize) {
    for (bool take : {true, false}) {
        SCOPED_TRACE(take ? "take" : "decline");
        TearDown();
        SetUp();
        // Set before the boot, because the shop's decision step reads the flag while the shop
        // starts.
        PlayerStorage::SetIsNeededLuckyWheelForInstagram(true);
        Boot();  // the decision step opens the feed's wheel itself
        t->Seconds(1.0);
        ASSERT_TRUE(WheelShown());
        EXPECT_TRUE(IsActive(wheel->rewardSpinHeader));
        EXPECT_TRUE(IsActive(wheel->freeSpinButtonGameObject));
        EXPECT_FALSE(IsActive(wheel->luckySpinHeader));
        EXPECT_FALSE(IsActive(wheel->rewardedSpinButtonGameObject));
        if (take) {
            t->Pointer().TapNamed("FreeSpinButton");
            t->PlayInput();
            EXPECT_EQ(wheel->phase(), LuckyWheelScreen::Phase::Turning) << "no video for the feed's spin";
            ASSERT_TRUE(RunUntil([&] { return wheel->phase() == LuckyWheelScreen::Phase::WaitingForGet; }, 12.0));
            t->Pointer().TapNamed("GetButton");
        } else {
            t->Pointer().TapNamed("NoThanksButton");
        }
        // Plays whichever tap the branch above queued last, the get button or no thanks.
        t->PlayInput();
        t->Seconds(0.7);
        EXPECT_EQ(PlayerStorage::IsNeededLuckyWheelForInstagram(), !take);
        // A declined feed wheel is offered again by the next shop step.
        EXPECT_EQ(WheelShown(), !take);
    }
}

// The wheel is shown and closed twice within one scene load, so the entry is logged once and the
// exit twice. The second after each press lets the delayed close finish before the next step.
TEST_F(LuckyWheelTest, EntryOncePerSceneLoadExitAtEveryClose) {
    BootAndShow();
    t->Pointer().TapNamed("NoThanksButton");
    t->PlayInput();
    t->Seconds(1.0);
    ShowWheel();
    t->Pointer().TapNamed("NoThanksButton");
    t->PlayInput();
    t->Seconds(1.0);
    EXPECT_EQ(log.Count("Fortune_Wheel_Entry"), 1);
    EXPECT_EQ(log.Count("Fortune_Wheel_Exit"), 2);
}

TEST_F(LuckyWheelTest, PressesAtTheWrongMomentDoNothing) {
    BootAndShow();
    wheel->GetSpin(nullptr);
    t->Seconds(0.5);
    // No frame passes between this reading and the check after the second GetSpin, so the wheel's
    // own slow-down cannot account for a difference.
    const float speed = wheel->currentSpeed;
    wheel->GetSpin(nullptr);  // a late second reward
    EXPECT_FLOAT_EQ(wheel->currentSpeed, speed);
    wheel->OnClickNoThanksButton();  // no consolation once the wheel turns
    wheel->OnClickGetButton();       // nothing to take yet
    EXPECT_TRUE(WheelShown());
    ASSERT_TRUE(RunUntil([&] { return wheel->phase() == LuckyWheelScreen::Phase::Presenting; }, 8.0));
    wheel->GetSpin(nullptr);  // never restarts a presentation
    EXPECT_FALSE(wheel->isTurn);
    ASSERT_TRUE(RunUntil([&] { return wheel->phase() == LuckyWheelScreen::Phase::WaitingForGet; }, 5.0));
    EXPECT_FALSE(PlayerStorage::IsContentUnlocked(K::Accesoir_Glasses_5) &&
                 !PlayerStorage::IsContentObtained(K::Accesoir_Glasses_5))
        << "no consolation was handed out";
    // None of the stray presses closed the wheel: the exit is logged with the close, and the prize
    // is still waiting to be taken.
    EXPECT_EQ(log.Count("Fortune_Wheel_Exit"), 0);
}

// The checks return a list of problems, and an empty list means the data is accepted. The storage
// here knows a single accessory, so one unknown key in the jackpot list gives exactly one problem.
TEST(LuckyWheelChecksTest, BadDataIsRefusedAtStart) {
    StorageSettings storage;
    storage.allAccesoirer.push_back({});
    storage.allAccesoirer.back().contentKey = K::Accesoir_Hat_5;
    LuckyWheelRewardData good;
    good.listDefaultReward = {K::Accesoir_Hat_5};
    EXPECT_TRUE(LuckyWheelChecks::Prizes(good, storage).empty());
    LuckyWheelRewardData missing = good;
    missing.listJeckpotReward = {K::Accesoir_Hat_20};
    EXPECT_EQ(LuckyWheelChecks::Prizes(missing, storage).size(), 1u);

    struct Case {
        float step;
        int slots;
        bool fine;
    };
    // A step of zero would never bring the speed down and a negative one would raise it, so both
    // are refused, as is a wheel with no slots.
    for (const Case& c : {Case{0.1f, 8, true}, Case{0.0f, 8, false}, Case{-0.2f, 8, false}, Case{0.1f, 0, false}}) {
        LuckyWheelSettings s;
        s.stepSlowdown = c.step;
        s.slots = c.slots;
        EXPECT_EQ(LuckyWheelChecks::Tunables(s).empty(), c.fine) << c.step << " " << c.slots;
    }
}

}  // namespace
}  // namespace tw::test
