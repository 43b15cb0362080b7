// The claw machine played as a player plays it: scripted pointer input only, in the real
// main scene. The shop opens the machine by itself for the lesson at level index 4.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "game/bonus/ClawCaptureController.h"
#include "game/bonus/ClawMachineBubleItemsData.h"
#include "game/bonus/ClawMachineGame.h"
#include "game/bonus/ClawMachineGameScreen.h"
#include "game/bonus/ClawMachineResultTracker.h"
#include "game/bonus/ClawMachineStartGameButton.h"
#include "tests/game/bonus/BonusFixture.h"

using namespace tw;

namespace {

class ClawMachineFlowTest : public test::BonusFixture {
protected:
    ClawMachineGame* Game() const { return ClawMachineGame::Instance(); }
    bool WaitIdle(double seconds = 10) {
        return RunUntil([this] { return Game() && Game()->canPress && !Game()->IsRefilling(); }, seconds);
    }
    // Whether the carriage can stop over the capsule (its travel, a little inside the ends).
    bool InReach(const ClawMachineBubleItem& capsule) const {
        const ClawMachineGame* game = Game();
        const engine::Transform* frame = game->clawRigidbody->transform().parent();
        const engine::vec3 p = frame ? frame->InverseTransformPoint(capsule.transform().position()) : capsule.transform().position();
        constexpr float margin = 0.03f;
        return p.x > game->clawConstraintsX.x + margin && p.x < game->clawConstraintsX.y - margin &&
               p.z > game->clawConstraintsZ.x + margin && p.z < game->clawConstraintsZ.y - margin;
    }
    engine::vec2 Ball() const { return ScreenOf(Game()->joystickColliderTransform->transform().position()); }
    // Holds the joystick and steers the carriage over `target` (world x, z), as a player
    // watching the claw would: the stick is pushed towards the target, following it while it
    // rolls, and let go over it.
    void SteerTo(const engine::Transform& capsule) {
        ClawMachineGame* game = Game();
        engine::physics::Rigidbody* carriage = game->clawRigidbody.get();
        ClearBubbles();
        const engine::vec2 ball = Ball();
        t->Pointer().Press(ball);
        for (int i = 0; i < 400; ++i) {
            const engine::vec3 c = carriage->transform().position(), target = capsule.position();
            // The view looks along -z: screen right is world -x, screen up is world -z.
            const engine::vec2 d(c.x - target.x, c.z - target.z);
            if (glm::length(d) < 0.015f) break;
            t->Pointer().MoveTo(ball + glm::clamp(d * 500.0f, engine::vec2(-80.0f), engine::vec2(80.0f)));
            t->Frames(1);
        }
        t->Pointer().Release();
        t->PlayInput();
    }
    void TapField() {
        ClearBubbles();
        t->Pointer().Tap({540, 1150});
        t->PlayInput();
    }
};

TEST_F(ClawMachineFlowTest, LessonAtLevelFourPaysStartsGrabsAndCollectsAPrize) {
    SaveAt(4, 2);
    dailyBonusTaken = false;
    Boot();
    // The daily bonus takes the first visit; the lesson waits for the next.
    ASSERT_TRUE(ClaimDailyBonus());
    EXPECT_TRUE(DailyBonus::GetReceivedDailyBonusIndex(0)) << "day 1 claimed";
    // The shop opens the machine by itself; the first opening fills it, 0.35 s apart.
    ASSERT_TRUE(RunUntil([this] { return Game() && Game()->gameObject().activeInHierarchy(); }, 5));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Game()->bubleItemsInClawMachine.size(), 5u);
    UIController* ui = UIController::Instance();
    ASSERT_TRUE(RunUntil([ui] { return Active(&ui->startClawMachineGameButton->gameObject()); }, 2));
    EXPECT_FALSE(Active(&ui->noThanksMachineButton->gameObject())) << "tickets left: no no-thanks";
    EXPECT_TRUE(Active(&ui->backClawMachineButton->gameObject()));

    // Where the capsules came to rest is up to the shuffle and the physics: a grab that
    // lifts nothing gets the second ticket and another capsule.
    ClawMachineGameScreen* prize = ClawMachineGameScreen::Instance();
    ASSERT_NE(prize, nullptr);
    float moneyBefore = 0;
    for (int attempt = 0; attempt < 2 && !prize->IsShowing(); ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(RunUntil([ui] { return Active(&ui->startClawMachineGameButton->gameObject()); }, 3));
        Tap("StartButton");
        t->Seconds(0.3);
        EXPECT_EQ(PlayerStorage::Tickets(), 1 - attempt);
        EXPECT_TRUE(ClawMachineStartGameButton::IsPayedForStartClawMachine());
        ASSERT_TRUE(Game()->isGameStarted);
        EXPECT_FALSE(Active(&ui->startClawMachineGameButton->gameObject()));

        // Steer over a capsule on the field within the claw's reach, grab with a tap.
        ClawMachineBubleItem* aim = nullptr;
        const engine::vec3 middle = Game()->transform().position();
        auto off = [&](ClawMachineBubleItem* c) {
            const engine::vec3 p = c->transform().position() - middle;
            const float reach = InReach(*c) ? 0.0f : 10.0f;  // one out of reach only when none is in it
            return reach + glm::length(engine::vec2(p.x - 0.1f * (attempt ? -1.0f : 1.0f), p.z - 0.1f));
        };
        for (auto& c : Game()->bubleItemsInClawMachine)
            if (c && (!aim || off(c.get()) < off(aim))) aim = c.get();
        ASSERT_NE(aim, nullptr);
        SteerTo(aim->transform());
        TapField();
        EXPECT_FALSE(ClawMachineStartGameButton::IsPayedForStartClawMachine()) << "the grab uses the paid play";
        EXPECT_FALSE(Active(&ui->backClawMachineButton->gameObject())) << "no leaving during a grab";
        moneyBefore = PlayerStorage::Money();
        RunUntil([this, prize] { return prize->IsShowing() || (Game()->canPress && !Game()->isGameStarted && !Game()->IsGrabbing()); }, 12);
        if (!prize->IsShowing()) t->Seconds(1.5);  // the try-again text
    }
    ASSERT_TRUE(prize->IsShowing()) << "a capsule landed in the outlet";
    engine::Ref<ClawMachineBubleItem> won = prize->itemToCollect;
    ASSERT_TRUE(won);
    const ContentKey key = won->ItemContentKeyInsideBuble();
    if (key == ContentKey::Money)
        EXPECT_FLOAT_EQ(PlayerStorage::Money(), moneyBefore + 200.0f);
    else
        EXPECT_TRUE(PlayerStorage::IsContentObtained(key)) << ContentKeyName(key);
    EXPECT_EQ(engine::Prefs::GetInt(ClawMachineTutorial::IsClawMachineTutorialPassedKey), 1);
    EXPECT_EQ(Game()->bubleItemsInClawMachine.size(), 4u) << "four left: no refill";

    // Collect shows only after 1.6 s.
    EXPECT_FALSE(Active(&prize->buttonCollect->gameObject()));
    ASSERT_TRUE(RunUntil([prize] { return Active(&prize->buttonCollect->gameObject()); }, 2));
    Tap("CollectButton");
    t->Frames(2);
    EXPECT_FALSE(prize->IsShowing());
    EXPECT_FALSE(won) << "the collected capsule is gone";
    EXPECT_TRUE(Active(&ui->startClawMachineGameButton->gameObject()));
    EXPECT_TRUE(Active(&ui->backClawMachineButton->gameObject()));

    // Back to the shop: the camera returns and the machine's play is switched off.
    TapObject(ui->backClawMachineButton->gameObject());
    ASSERT_TRUE(RunUntil([this] { return !Game()->gameObject().activeInHierarchy(); }, 3));
    EXPECT_TRUE(ui->IsShopPanelShown() || RunUntil([ui] { return ui->IsShopPanelShown(); }, 1));
}

TEST_F(ClawMachineFlowTest, LeavingMidRefillThenComingBackFinishesTheFillAndPlays) {
    // No tickets: no-thanks shows 0.4 s in, during the first fill.
    SaveAt(4, 0);
    engine::Prefs::SetInt(ClawMachineTutorial::IsClawMachineTutorialPassedKey, 1);
    Boot();
    UIController* ui = UIController::Instance();
    ASSERT_TRUE(WaitForShopPanel());
    Tap("GoToClawMachineButton");
    ASSERT_TRUE(RunUntil([ui] { return Active(&ui->noThanksMachineButton->gameObject()); }, 2));
    ASSERT_TRUE(Game()->IsRefilling());
    const size_t partial = Game()->bubleItemsInClawMachine.size();
    EXPECT_LT(partial, 5u);
    Tap("NoThanksButton");
    ASSERT_TRUE(RunUntil([this] { return !Game()->gameObject().activeInHierarchy(); }, 3));

    PlayerStorage::AddTickets(1);
    ASSERT_TRUE(WaitForShopPanel());
    Tap("GoToClawMachineButton");
    ASSERT_TRUE(WaitIdle(5)) << "the machine is playable again";
    EXPECT_EQ(Game()->bubleItemsInClawMachine.size(), 5u);
    for (auto& c : Game()->bubleItemsInClawMachine) {
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->itemRigidbody->isKinematic()) << "no capsule left hanging at its spawn point";
        EXPECT_FLOAT_EQ(c->transform().localScale().x, 1.0f);
    }
    ASSERT_TRUE(RunUntil([ui] { return Active(&ui->startClawMachineGameButton->gameObject()); }, 2));
    Tap("StartButton");
    t->Seconds(0.3);
    EXPECT_TRUE(Game()->isGameStarted);
    TapField();
    EXPECT_TRUE(Game()->IsGrabbing());
}

TEST_F(ClawMachineFlowTest, AJoystickDragSlidOverAButtonStopsTheCarriageAndItsReleaseCounts) {
    SaveAt(4, 3);
    engine::Prefs::SetInt(ClawMachineTutorial::IsClawMachineTutorialPassedKey, 1);
    Boot();
    UIController* ui = UIController::Instance();
    ASSERT_TRUE(WaitForShopPanel());
    Tap("GoToClawMachineButton");
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(RunUntil([ui] { return Active(&ui->startClawMachineGameButton->gameObject()); }, 2));
    Tap("StartButton");
    t->Seconds(0.3);
    ASSERT_TRUE(Game()->isGameStarted);

    ClearBubbles();
    engine::physics::Rigidbody* carriage = Game()->clawRigidbody.get();
    const engine::vec2 ball = Ball();
    t->Pointer().Press(ball);
    t->Frames(1);
    t->Pointer().MoveTo(ball + engine::vec2(-80, 0));  // full tilt
    t->Frames(5);
    ASSERT_GT(glm::length(carriage->velocity()), 0.3f);
    // Onto the back button (over the UI) and let go there.
    const engine::vec2 back = CentreOf(ui->backClawMachineButton->gameObject());
    t->Pointer().MoveTo(back);
    t->Frames(2);
    EXPECT_LT(glm::length(carriage->velocity()), 1e-3f) << "the carriage does not run on by itself";
    t->Pointer().Release();
    t->Frames(2);
    EXPECT_FALSE(Game()->isRaycastedJoystick);
    const engine::vec3 rest = carriage->transform().localPosition();
    t->Seconds(1.0);
    EXPECT_LT(glm::length(carriage->transform().localPosition() - rest), 0.01f) << "only the swing of the claw";
    EXPECT_TRUE(Game()->gameObject().activeInHierarchy()) << "the release over the button was no click";

    // Pushed hard against a bound for a long time, the carriage stays inside.
    t->Pointer().Press(ball);
    t->Frames(1);
    t->Pointer().MoveTo(ball + engine::vec2(0, 300));
    t->Seconds(3.0);
    const engine::vec3 p = carriage->transform().localPosition();
    EXPECT_GE(p.z, Game()->clawConstraintsZ.x - 1e-4f);
    EXPECT_LE(p.z, Game()->clawConstraintsZ.y + 1e-4f);
    t->Pointer().Release();
    t->Frames(2);
}

}  // namespace
