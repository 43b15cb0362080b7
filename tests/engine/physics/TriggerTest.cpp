/*
 * Checks which enter, stay and exit events a trigger box and the colliders overlapping it receive,
 * and at which fixed step. The fixture builds the trigger and a kinematic sphere well outside it,
 * each with a log of what its own object hears. The tests then move, switch off, destroy or
 * re-layer one side, run frames and compare the logs. They expect a change to show up when the
 * engine next steps, so the number of frames between a change and an expectation is part of the
 * check.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestUtil.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::physics;
using tw::test::ContactLog;
using tw::test::MakeBox;
using tw::test::MakeSphere;

// A tray-like trigger at the origin and a kinematic item that moves in and out of it.
class TriggerTest : public ::testing::Test {
public:
    // The box size is a full edge length, so the tray spans -1 to 1 on each axis. The item starts
    // far away at x = 10; at x = 0.5 its radius of 0.3 covers 0.2 to 0.8, wholly inside.
    void SetUp() override {
        tray = MakeBox("tray", vec3(0.0f), vec3(2.0f));
        tray->SetIsTrigger(true);
        trayLog = tray->gameObject().AddComponent<ContactLog>();
        item = MakeSphere("item", vec3(10, 0, 0), 0.3f);
        itemBody = item->gameObject().AddComponent<Rigidbody>();
        itemBody->SetIsKinematic(true);
        itemLog = item->gameObject().AddComponent<ContactLog>();
    }
    // Sets the transform directly; callers run at least one frame before they expect the overlap
    // to change.
    void MoveItem(const vec3& p) { item->transform().SetPosition(p); }

    tw::test::TestEngine engine;
    BoxCollider* tray = nullptr;
    SphereCollider* item = nullptr;
    Rigidbody* itemBody = nullptr;
    ContactLog* trayLog = nullptr;
    ContactLog* itemLog = nullptr;
};

TEST_F(TriggerTest, EnterStayExitOncePerStepOnBothSides) {
    engine.Frames(2);
    EXPECT_TRUE(trayLog->events.empty());
    MoveItem(vec3(0.5f, 0, 0));
    engine.Frames(1);
    EXPECT_EQ(trayLog->events, (std::vector<std::string>{"enter item"}));
    EXPECT_EQ(itemLog->events, (std::vector<std::string>{"enter tray"}));
    engine.Frames(3);
    EXPECT_EQ(trayLog->Count("stay item"), 3);
    EXPECT_EQ(itemLog->Count("stay tray"), 3);
    MoveItem(vec3(10, 0, 0));
    // One frame would bring the exit; the second shows that nothing follows it. The total is then
    // 1 enter + 3 stays + 1 exit = 5.
    engine.Frames(2);
    EXPECT_EQ(trayLog->events.back(), "exit item");
    EXPECT_EQ(itemLog->events.back(), "exit tray");
    EXPECT_EQ(trayLog->Count("exit item"), 1);
    EXPECT_EQ(trayLog->events.size(), 5u);
}

TEST_F(TriggerTest, StepsDecideNotFrames) {
    // Two fixed steps in one 0.04 s frame: one enter, one stay.
    MoveItem(vec3(0.5f, 0, 0));
    engine->RunFor(0.04);
    EXPECT_EQ(trayLog->Count("enter item"), 1);
    // Time scale 0: no steps, nothing more.
    Time::SetTimeScale(0.0f);
    // The item still lies inside, so a single further step would add a stay and change this size.
    const size_t before = trayLog->events.size();
    engine.Frames(5);
    EXPECT_EQ(trayLog->events.size(), before);
}

TEST_F(TriggerTest, SwitchedOffInsideGetsExitOnTheNextStep) {
    MoveItem(vec3(0.5f, 0, 0));
    engine.Frames(2);
    ASSERT_EQ(trayLog->Count("enter item"), 1);
    // The flag passed to off is the wanted state: false takes the pair apart and true restores it,
    // so one entry serves both halves of the loop.
    struct Way {
        const char* name;
        std::function<void(TriggerTest&, bool)> off;
    };
    const Way ways[] = {
        {"collider disabled", [](TriggerTest& t, bool on) { t.item->SetEnabled(on); }},
        {"object deactivated", [](TriggerTest& t, bool on) { t.item->gameObject().SetActive(on); }},
        {"trigger disabled", [](TriggerTest& t, bool on) { t.tray->SetEnabled(on); }},
    };
    // Enters seen so far; exits lag one behind while the item is inside. The first round starts
    // with 1 enter and 0 exits, the step after switching off makes 1 exit, and switching on again
    // makes 2 enters, the starting state for the next way.
    int expectEnters = 1;
    for (const Way& w : ways) {
        w.off(*this, false);
        EXPECT_EQ(trayLog->Count("exit item"), expectEnters - 1) << w.name;  // nothing until the step
        engine.Frames(1);
        EXPECT_EQ(trayLog->Count("exit item"), expectEnters) << w.name;
        EXPECT_EQ(itemLog->Count("exit tray"), expectEnters) << w.name;
        engine.Frames(2);
        EXPECT_EQ(trayLog->Count("exit item"), expectEnters) << w.name;  // once only
        w.off(*this, true);
        engine.Frames(1);
        ++expectEnters;
        EXPECT_EQ(trayLog->Count("enter item"), expectEnters) << w.name;
    }
}

TEST_F(TriggerTest, OffAndOnBetweenStepsChangesNothing) {
    MoveItem(vec3(0.5f, 0, 0));
    engine.Frames(1);
    // Both switches fall between two steps, so the next step finds the pair overlapping as before
    // and reports a stay, not an exit and a second enter.
    item->SetEnabled(false);
    item->SetEnabled(true);
    engine.Frames(1);
    EXPECT_EQ(trayLog->events, (std::vector<std::string>{"enter item", "stay item"}));
}

TEST_F(TriggerTest, DestroyedInsideBalancesEnterAndExit) {
    MoveItem(vec3(0.5f, 0, 0));
    engine.Frames(2);
    // Once the frames have run, itemLog has gone with its object, so the checks read the tray's
    // log, where the exit still carries the item's name.
    Destroy(&item->gameObject());
    engine.Frames(2);
    EXPECT_EQ(trayLog->Count("enter item"), 1);
    EXPECT_EQ(trayLog->Count("exit item"), 1);
    EXPECT_EQ(trayLog->events.back(), "exit item");

    // The trigger itself going away tells the one inside.
    auto* other = MakeSphere("other", vec3(0.2f, 0, 0), 0.3f);
    other->gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* otherLog = other->gameObject().AddComponent<ContactLog>();
    engine.Frames(1);
    ASSERT_EQ(otherLog->Count("enter tray"), 1);
    Destroy(&tray->gameObject());
    engine.Frames(2);
    EXPECT_EQ(otherLog->Count("exit tray"), 1);
}

TEST_F(TriggerTest, DestroyedByAHandlerDuringEnter) {
    // Destroys the visitor while its enter event is being handled, so the dispatch must cope with
    // a collider vanishing in the middle of it.
    struct Eater : Component {
        void OnTriggerEnter(Collider& other) override { DestroyImmediate(&other.gameObject()); }
    };
    tray->gameObject().AddComponent<Eater>();
    auto* second = MakeSphere("second", vec3(0.5f, 0, 0), 0.3f);
    second->gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Spheres at -0.5 and 0.5 with radius 0.3 are both inside the tray without touching each
    // other. Summing over the two names leaves the order of the pairs open. Neither object lives
    // long enough for a stay, yet the two enters are matched by two exits.
    MoveItem(vec3(-0.5f, 0, 0));
    engine.Frames(3);
    EXPECT_EQ(trayLog->Count("enter item") + trayLog->Count("enter second"), 2);
    EXPECT_EQ(trayLog->Count("exit item") + trayLog->Count("exit second"), 2);
    EXPECT_EQ(trayLog->Count("stay item") + trayLog->Count("stay second"), 0);
}

TEST_F(TriggerTest, PairsNeedABodyOnOneSide) {
    // A static collider in a static trigger: no events. Give it a body and it counts.
    auto* rock = MakeBox("rock", vec3(0.0f), vec3(0.5f));
    auto* rockLog = rock->gameObject().AddComponent<ContactLog>();
    engine.Frames(2);
    EXPECT_EQ(trayLog->Count("enter rock"), 0);
    EXPECT_TRUE(rockLog->events.empty());
    rock->gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    // The rock has been inside all along, so the enter comes from the added body and not from any
    // movement.
    engine.Frames(1);
    EXPECT_EQ(trayLog->Count("enter rock"), 1);
    EXPECT_EQ(rockLog->Count("enter tray"), 1);
}

TEST_F(TriggerTest, TriggerAgainstTriggerWithAKinematicBody) {
    item->SetIsTrigger(true);
    MoveItem(vec3(0.5f, 0, 0));
    engine.Frames(2);
    EXPECT_EQ(trayLog->events, (std::vector<std::string>{"enter item", "stay item"}));
    EXPECT_EQ(itemLog->events, (std::vector<std::string>{"enter tray", "stay tray"}));
    // Without the body, two triggers say nothing to each other.
    DestroyImmediate(itemBody);
    // Losing the body ends the pair just as leaving would: one exit, while the stay count remains
    // at the 1 reached before.
    engine.Frames(2);
    EXPECT_EQ(trayLog->Count("exit item"), 1);
    EXPECT_EQ(trayLog->Count("stay item"), 1);
}

TEST_F(TriggerTest, IgnoredLayersDoNotTrigger) {
    item->gameObject().SetLayer(9);
    Physics::IgnoreLayerCollision(0, 9);
    // Asked with the layers swapped, because the rule covers the pair in either order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 0));
    MoveItem(vec3(0.5f, 0, 0));
    engine.Frames(2);
    EXPECT_TRUE(trayLog->events.empty());
    // The item already sits inside, so lifting the rule is enough for an enter on the next step.
    Physics::IgnoreLayerCollision(0, 9, false);
    engine.Frames(1);
    EXPECT_EQ(trayLog->Count("enter item"), 1);
}

TEST_F(TriggerTest, EventsReachTheBodyObjectOfAChildCollider) {
    // The item's collider on a child: the parent with the body hears too.
    auto* root = GameObject::Create("claw");
    root->transform().SetPosition(vec3(0.3f, 0, 0));
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* rootLog = root->AddComponent<ContactLog>();
    auto* toe = GameObject::Create("toe", &root->transform());
    // The toe has a collider but no body, so it counts as part of the claw's body. The tray hears
    // the toe's name once, although two objects on the other side are told.
    toe->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* toeLog = toe->AddComponent<ContactLog>();
    engine.Frames(1);
    EXPECT_EQ(rootLog->Count("enter tray"), 1);
    EXPECT_EQ(toeLog->Count("enter tray"), 1);
    EXPECT_EQ(trayLog->Count("enter toe"), 1);
}

TEST_F(TriggerTest, DynamicBodyFallingThroughATrigger) {
    auto* ball = MakeSphere("ball", vec3(0, 3, 0), 0.25f);
    ball->gameObject().AddComponent<Rigidbody>();
    // The floor's top is at -3 + 0.5 = -2.5, so a ball of radius 0.25 rests at y = -2.25. Its
    // upper edge is then at -2, below the tray's underside at -1, which is why the exit is due
    // before it settles.
    MakeBox("floor", vec3(0, -3, 0), vec3(10, 1, 10));
    engine.Seconds(3.0);
    EXPECT_EQ(trayLog->Count("enter ball"), 1);
    EXPECT_EQ(trayLog->Count("exit ball"), 1);
    EXPECT_NEAR(ball->transform().position().y, -2.25f, 0.05f);
}
