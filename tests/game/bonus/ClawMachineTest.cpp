// The claw machine's rules, each on the real machine in the main scene: refills, the grab
// input, the carriage bounds, the capsule choice, results and what survives leaving.
#include <gtest/gtest.h>

#include <map>

#include "engine/prefs/Prefs.h"
#include "game/bonus/ClawCaptureController.h"
#include "game/bonus/ClawMachineBubleItemsData.h"
#include "game/bonus/ClawMachineGame.h"
#include "game/bonus/ClawMachineGameScreen.h"
#include "game/bonus/ClawMachineResultTracker.h"
#include "game/bonus/ClawMachineStartGameButton.h"
#include "game/state/UnlockContentManager.h"
#include "tests/game/bonus/BonusFixture.h"

using namespace tw;

namespace {

// Tests the machine's rules by setting up a state directly on the live game objects and reading
// what follows, mostly without playing a whole round. A test seeds the save, boots, opens the
// machine and waits until it is idle, because capsules are still being dropped and presses refused
// before that. From there it calls the game, the result tracker or the capsule data itself, or
// sends a press. The capsule list in the game and the values in PlayerStorage and Prefs are the
// shared state that the steps change and the checks read.
class ClawMachineTest : public test::BonusFixture {
protected:
    // The tutorial counts as passed before any Boot, so the lesson does not interfere with the
    // tests' own openings.
    void SetUp() override {
        BonusFixture::SetUp();
        engine::Prefs::SetInt(ClawMachineTutorial::IsClawMachineTutorialPassedKey, 1);
    }
    ClawMachineGame* Game() const { return ClawMachineGame::Instance(); }
    // Ends with the machine full and ready for input. Bubbles are cleared last, as one floating
    // over the machine could take a press meant for it. A failed ASSERT in here leaves only this
    // helper, and the test body runs on.
    void BootAndOpen(int tickets = 1) {
        SaveAt(3, tickets);
        Boot();
        ASSERT_TRUE(WaitForShopPanel());
        UIController::Instance()->OpenClawMachineGame();
        ASSERT_TRUE(WaitIdle());
        ClearBubbles();
    }
    bool WaitIdle(double seconds = 10) {
        // Both conditions matter: presses must be allowed and no refill may be running. Game() is
        // tested first because there may be no machine yet.
        return RunUntil([this] { return Game() && Game()->canPress && !Game()->IsRefilling(); }, seconds);
    }
    // Closing takes time, so this waits until the machine's object is inactive before a test goes
    // on.
    void Close() {
        UIController::Instance()->CloseClawMachineGame();
        ASSERT_TRUE(RunUntil([this] { return !Game()->gameObject().activeInHierarchy(); }, 3));
    }
    // Leaves `n` capsules in the machine.
    void KeepCapsules(size_t n) {
        auto& items = Game()->bubleItemsInClawMachine;
        // Takes capsules from the end of the list directly, not through RemoveBubleItem, so the
        // refill rule under test is not involved. Each entry is popped along with its object,
        // leaving no dead reference in the list. With `n` at or above the current count nothing is
        // removed.
        while (items.size() > n) {
            engine::Destroy(&items.back()->gameObject());
            items.pop_back();
        }
        t->Frames(1);
    }
    void Play() {
        // Sets the started state by hand, without the start button or a ticket.
        Game()->isGameStarted = true;
        Game()->canPress = true;
    }
};

// ---- Refills ----

struct RefillCase {
    const char* name;
    size_t before;      // capsules in the machine when a prize leaves it
    size_t afterPrize;  // capsules once things settle
};

class ClawRefillTest : public ClawMachineTest, public ::testing::WithParamInterface<RefillCase> {};

// The count after the prize has left decides: 3 - 1 = 2 is below three and refills to 5, while 4 -
// 1 = 3 and 5 - 1 = 4 stay as they are.
TEST_P(ClawRefillTest, APrizeLeavingRefillsToFiveOnlyBelowThree) {
    BootAndOpen();
    KeepCapsules(GetParam().before);
    // The pointer is fetched before RemoveBubleItem, which takes the capsule off the list; the
    // object itself is destroyed here afterwards.
    ClawMachineBubleItem* prize = Game()->bubleItemsInClawMachine.front().get();
    Game()->RemoveBubleItem(prize);
    engine::Destroy(&prize->gameObject());
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Game()->bubleItemsInClawMachine.size(), GetParam().afterPrize);
}

INSTANTIATE_TEST_SUITE_P(Counts, ClawRefillTest,
                         ::testing::Values(RefillCase{"ThreeLeaveTwoAndRefill", 3, 5},
                                           RefillCase{"FiveLeaveFour", 5, 4},
                                           RefillCase{"FourLeaveThree", 4, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

// Opens the machine by hand because BootAndOpen would return only after the fill that is measured
// here.
TEST_F(ClawMachineTest, TheFirstOpeningDropsFiveCapsulesApartAndOnlyThenTakesAGrab) {
    SaveAt(3, 1);
    Boot();
    ASSERT_TRUE(WaitForShopPanel());
    UIController* ui = UIController::Instance();
    ui->OpenClawMachineGame();
    t->Frames(2);
    EXPECT_FALSE(Game()->canPress);
    EXPECT_FALSE(Active(&ui->backClawMachineButton->gameObject()));
    std::vector<double> spawnedAt;
    // Notes the time at which the list is first seen to have grown. It looks once per frame, so a
    // time can be about a frame late, which the tolerance below allows for. The 30 s limit keeps a
    // stalled fill from looping forever.
    while (spawnedAt.size() < 5 && engine::Time::timeAsDouble() < 30) {
        if (Game()->bubleItemsInClawMachine.size() > spawnedAt.size()) spawnedAt.push_back(engine::Time::timeAsDouble());
        t->Frames(1);
    }
    ASSERT_EQ(spawnedAt.size(), 5u);
    for (size_t i = 1; i < 5; ++i) EXPECT_NEAR(spawnedAt[i] - spawnedAt[i - 1], 0.35, 0.045) << "a frame either way";
    // All five capsules are in, yet a press is still refused: the wait after the last one has to
    // pass too.
    EXPECT_FALSE(Game()->canPress) << "not before the last wait";
    ASSERT_TRUE(WaitIdle(1));
    EXPECT_TRUE(Active(&ui->backClawMachineButton->gameObject()));
}

TEST_F(ClawMachineTest, FallenCapsulesComeToRestWhereTheyLand) {
    BootAndOpen();
    t->Seconds(4.0);
    ASSERT_EQ(Game()->bubleItemsInClawMachine.size(), 5u);
    for (const auto& capsule : Game()->bubleItemsInClawMachine) {
        engine::physics::Rigidbody* body = capsule->itemRigidbody.get();
        // A capsule still held at its spawn point would also have no speed, so it must first be
        // shown to be under physics.
        ASSERT_FALSE(body->isKinematic()) << "fallen";
        // Still rolling, they end along the walls, out of the claw's reach.
        EXPECT_LT(glm::length(body->velocity()), 0.01f) << capsule->gameObject().name();
    }
}

// ---- Grab input ----

struct GrabCase {
    const char* name;
    // A press on the button grabs at once, while one on the field is judged when it is let go.
    bool onButton;     // the press starts on the grab button's collider
    double holdSeconds;
    float movePixels;
    bool grabs;
};

class ClawGrabInputTest : public ClawMachineTest, public ::testing::WithParamInterface<GrabCase> {};

TEST_P(ClawGrabInputTest, ShortStillTapsAndPressesOnTheButtonGrab) {
    BootAndOpen();
    Play();
    const GrabCase& c = GetParam();
    const engine::vec2 at = c.onButton ? ScreenOf(Game()->buttonColliderTansform->transform().position())
                                       : engine::vec2(540, 1150);
    t->Pointer().Press(at);
    // Lets the press be handled in a frame of its own, before any movement.
    t->Frames(1);
    if (c.onButton) {
        EXPECT_FALSE(Game()->canPress) << "at the press already";
    }
    t->Pointer().MoveTo(at + engine::vec2(c.movePixels, 0));
    t->Seconds(c.holdSeconds);
    t->Pointer().Release();
    t->Frames(2);
    // Play set canPress to true and a grab clears it, so a false value here is the sign that a
    // grab began.
    EXPECT_EQ(!Game()->canPress, c.grabs);
}

// The rows lie on either side of the limits: 0.1 s grabs and 0.4 s does not, 6 pixels grab and 12
// do not. The button row is held for 0.5 s and still grabs, since the hold time does not count
// there.
INSTANTIATE_TEST_SUITE_P(Presses, ClawGrabInputTest,
                         ::testing::Values(GrabCase{"QuickTap", false, 0.05, 0.0f, true},
                                           GrabCase{"SmallWobble", false, 0.1, 6.0f, true},
                                           GrabCase{"HeldTooLong", false, 0.4, 0.0f, false},
                                           GrabCase{"MovedTenPixels", false, 0.1, 12.0f, false},
                                           GrabCase{"PressOnTheButton", true, 0.5, 0.0f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- Carriage drive ----

struct DriveCase {
    const char* name;
    engine::vec3 from;  // local position (x, y, z)
    engine::vec2 tilt;  // joystick tilt (degrees)
    // Expected velocity; only x and z are compared.
    engine::vec3 velocity;
};

class ClawDriveTest : public ClawMachineTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(ClawDriveTest, TiltBecomesSpeedAndTheBoundsHoldOnlyOutward) {
    BootAndOpen();
    ClawMachineGame* game = Game();
    // The table's speeds rest on these two settings: 15 of 30 degrees is half tilt, so 0.6 * 0.5 =
    // 0.3. If the scene is retuned, this fails first and points to the cause.
    ASSERT_FLOAT_EQ(game->maxJoystickAngle, 30.0f);
    ASSERT_FLOAT_EQ(game->maxSpeed, 0.6f);
    engine::physics::Rigidbody* body = game->clawRigidbody.get();
    body->transform().SetLocalPosition(GetParam().from);
    // Called directly and read back at once, so no physics step comes between the tilt and the
    // velocity.
    game->MoveClaw(GetParam().tilt);
    const engine::vec3 v = body->velocity();
    EXPECT_NEAR(v.x, GetParam().velocity.x, 1e-4f);
    EXPECT_NEAR(v.z, GetParam().velocity.z, 1e-4f);
    // Pushed outward past a bound, the carriage is put back on it.
    if (GetParam().from.x < game->clawConstraintsX.x && GetParam().tilt.x < 0) {
        EXPECT_FLOAT_EQ(body->transform().localPosition().x, game->clawConstraintsX.x);
    }
}

// Upward tilt drives towards lower z, hence the minus signs. The last row starts at 0.5, further
// out than the 0.4 row, and still moves inward at full speed; otherwise a carriage outside its
// bounds would be stuck there.
INSTANTIATE_TEST_SUITE_P(
    Tilts, ClawDriveTest,
    ::testing::Values(DriveCase{"FullTiltRight", {0, 2.35f, 0}, {30, 0}, {0.6f, 0, 0}},
                      DriveCase{"HalfTiltUpGoesToLowerZ", {0, 2.35f, 0}, {0, 15}, {0, 0, -0.3f}},
                      DriveCase{"OutwardPastXMinStopsOnIt", {-0.45f, 2.35f, 0}, {-30, 0}, {0, 0, 0}},
                      DriveCase{"InwardAtXMinMoves", {-0.4f, 2.35f, 0}, {30, 0}, {0.6f, 0, 0}},
                      DriveCase{"OutwardAtZMaxStops", {0, 2.35f, 0.4f}, {0, -30}, {0, 0, 0}},
                      DriveCase{"InwardAtZMaxMoves", {0, 2.35f, 0.5f}, {0, 30}, {0, 0, -0.6f}}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Capsule choice ----

TEST_F(ClawMachineTest, TheChoiceOffersUnownedContentOnceAndFillsWithMoney) {
    SaveAt(0);
    Boot();
    const ClawMachineBubleItemsData* data = ClawMachineBubleItemsData::asset();
    ASSERT_NE(data, nullptr);
    std::vector<engine::Ref<ClawMachineBubleItem>> machine;
    // Unlocked but not obtained still counts as a prize to win.
    std::vector<ContentKey> everything;
    for (const auto& item : data->bubleItems)
        if (item.itemContentKeyInsideBuble != ContentKey::Money) everything.push_back(item.itemContentKeyInsideBuble);
    PlayerStorage::UnlockContent(everything);
    std::map<ContentKey, int> chosen;
    // One turn for each template in the list. Each pick is put into the machine, so the next call
    // must pass over its key, and after the last turn the list is used up.
    for (int i = 0; i < static_cast<int>(data->bubleItems.size()); ++i) {
        const ClawCapsuleTemplate* pick = data->GetBubleItemToSpawn(machine);
        ASSERT_NE(pick, nullptr) << "turn " << i;
        ++chosen[pick->itemContentKeyInsideBuble];
        machine.emplace_back(ClawMachineBubleItemsData::Instantiate(*pick, nullptr));
    }
    for (const auto& [key, n] : chosen) EXPECT_EQ(n, 1) << ContentKeyName(key) << " once, money included";
    // Null is the answer for "no template fits", so a caller has to be ready for it.
    EXPECT_EQ(data->GetBubleItemToSpawn(machine), nullptr) << "nothing new left: the filler comes in";

    // Everything owned: only money from the list.
    machine.clear();
    // The machine had to be emptied first: with money already in it, money would not be offered
    // again and the pick would be null.
    PlayerStorage::ObtainContent(everything);
    const ClawCapsuleTemplate* pick = data->GetBubleItemToSpawn(machine);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->itemContentKeyInsideBuble, ContentKey::Money);
}

TEST_F(ClawMachineTest, WithEveryPrizeOwnedARefillIsAllMoney) {
    const ClawMachineBubleItemsData* data = nullptr;
    SaveAt(3, 1);
    Boot();
    data = ClawMachineBubleItemsData::asset();
    std::vector<ContentKey> everything;
    for (const auto& item : data->bubleItems) everything.push_back(item.itemContentKeyInsideBuble);
    // Done before the first opening, so the first fill already finds nothing left to win. The list
    // offers money only once per machine, so the other capsules here are the filler.
    UnlockContentManager::ObtainContent(everything);
    ASSERT_TRUE(WaitForShopPanel());
    UIController::Instance()->OpenClawMachineGame();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Game()->bubleItemsInClawMachine.size(), 5u);
    for (auto& c : Game()->bubleItemsInClawMachine) EXPECT_EQ(c->ItemContentKeyInsideBuble(), ContentKey::Money);
}

TEST_F(ClawMachineTest, ACapsuleWhoseContentIsOwnedByNowIsReplacedAtTheNextOpening) {
    BootAndOpen();
    ClawMachineBubleItem* content = nullptr;
    for (auto& c : Game()->bubleItemsInClawMachine)
        if (c->ItemContentKeyInsideBuble() != ContentKey::Money) content = c.get();
    // The test needs a content capsule in the first fill; a machine holding only money would prove
    // nothing.
    ASSERT_NE(content, nullptr);
    const ContentKey key = content->ItemContentKeyInsideBuble();
    Close();
    UnlockContentManager::ObtainContent({key});  // bought on a tray meanwhile
    UIController::Instance()->OpenClawMachineGame();
    ASSERT_TRUE(WaitIdle());
    // Still five, so the outdated capsule was replaced and not just taken out.
    ASSERT_EQ(Game()->bubleItemsInClawMachine.size(), 5u);
    for (auto& c : Game()->bubleItemsInClawMachine) EXPECT_NE(c->ItemContentKeyInsideBuble(), key);
}

// ---- Results ----

TEST_F(ClawMachineTest, ACapsuleLandingLateIsPaidAtTheEndOfTheNextGrab) {
    BootAndOpen();
    ClawMachineResultTracker* tracker = ClawMachineResultTracker::Instance();
    ASSERT_NE(tracker, nullptr);
    const float money = PlayerStorage::Money();
    // Ends a grab with no capsule in the outlet, which must give no prize.
    tracker->StartResult();
    t->Seconds(0.5);
    ClawMachineGameScreen* prize = ClawMachineGameScreen::Instance();
    EXPECT_FALSE(prize->IsShowing()) << "try again";
    // The capsule drops in afterwards and waits there.
    ClawMachineBubleItem* late = Game()->bubleItemsInClawMachine.front().get();
    // Turned into money so that the payment is known: 200.
    late->itemContentKeyInsideBuble = ContentKey::Money;
    // The point is in the machine's own space, inside the outlet, and is converted to world space
    // for SetPosition.
    late->transform().SetPosition(Game()->transform().TransformPoint({-0.575f, 0.6f, -0.525f}));
    t->Seconds(0.5);
    // Lying in the outlet pays nothing by itself; payment comes with the next result.
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), money);
    tracker->StartResult();  // the next grab ends, with nothing lifted
    t->Seconds(1.0);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), money + 200.0f);
    EXPECT_TRUE(prize->IsShowing());
}

TEST_F(ClawMachineTest, AWonContentPrizeStaysWhenTheLentContentIsTakenBack) {
    BootAndOpen();
    ClawMachineBubleItem* capsule = nullptr;
    for (auto& c : Game()->bubleItemsInClawMachine)
        if (c->ItemContentKeyInsideBuble() != ContentKey::Money) capsule = c.get();
    ASSERT_NE(capsule, nullptr);
    const ContentKey key = capsule->ItemContentKeyInsideBuble();
    // The key is on the lent list and in the capsule at the same time, which is the conflict under
    // test.
    PlayerStorage::BufferContent({key});  // lent for the current order
    capsule->transform().SetPosition(Game()->transform().TransformPoint({-0.575f, 0.6f, -0.525f}));
    ClawMachineResultTracker::Instance()->StartResult();
    t->Seconds(1.0);
    const auto lent = PlayerStorage::BufferContentKeys();
    // Winning has to take the key off the lent list, or returning the lent content would take the
    // prize away with it.
    EXPECT_EQ(std::count(lent.begin(), lent.end(), key), 0);
    EXPECT_TRUE(PlayerStorage::IsContentObtained(key));
}

TEST_F(ClawMachineTest, APaidPlayNotUsedSurvivesARestartAndResumesWithoutPaying) {
    SaveAt(3, 2);
    // The paid mark is set without starting a play, as if the player had left right after paying.
    ClawMachineStartGameButton::SetIsPayedForStartClawMachine(true);
    Restart();
    Boot();
    ASSERT_TRUE(WaitForShopPanel());
    UIController* ui = UIController::Instance();
    ui->OpenClawMachineGame();
    ASSERT_TRUE(WaitIdle());
    t->Seconds(0.5);
    EXPECT_TRUE(Game()->isGameStarted);
    EXPECT_FALSE(Active(&ui->startClawMachineGameButton->gameObject()));
    // Still 2: the play resumed on the earlier payment and took no further ticket.
    EXPECT_EQ(PlayerStorage::Tickets(), 2);
}

TEST_F(ClawMachineTest, TheStartControlShowsTheVideoLookOnceTheLastTicketIsSpent) {
    BootAndOpen(1);
    UIController* ui = UIController::Instance();
    ASSERT_TRUE(RunUntil([ui] { return Active(&ui->startClawMachineGameButton->gameObject()); }, 2));
    auto* start = ui->startClawMachineGameButton->GetComponent<ClawMachineStartGameButton>();
    EXPECT_TRUE(Active(start->ticketButton.get()));
    TapObject(ui->startClawMachineGameButton->gameObject());
    EXPECT_EQ(PlayerStorage::Tickets(), 0);
    // Clears the paid mark as a used play would, so the control has to offer a new payment. With 1
    // - 1 = 0 tickets left, that can only be the video.
    ClawMachineStartGameButton::SetIsPayedForStartClawMachine(false);
    ui->SetStartClawMachineGameButtonActive(true);
    t->Frames(1);
    EXPECT_TRUE(Active(start->rvButton.get()));
    EXPECT_FALSE(Active(start->ticketButton.get()));
    // The no-thanks button belongs to the state without tickets, so it appears together with the
    // video look.
    EXPECT_TRUE(Active(&ui->noThanksMachineButton->gameObject()));
}

}  // namespace
