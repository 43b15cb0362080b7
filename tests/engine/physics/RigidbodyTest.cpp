/*
 * Runs the simulation with dynamic, kinematic and compound bodies and checks where they end up,
 * how fast they move and which contacts they report. A test sets up colliders and bodies, advances
 * the engine by frames or seconds, and compares the result with simple mechanics. One frame at
 * normal time scale makes one step of 0.02 s, so 50 frames are one second. Changes made between
 * frames, through the transform or through the body, take part in the next step.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestUtil.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::physics;
using tw::test::ContactLog;
using tw::test::MakeBox;
using tw::test::MakeSphere;

class RigidbodyTest : public ::testing::Test {
public:
    // The body is added to an object that already has its sphere. It starts out dynamic, with
    // gravity on and a mass of 1.
    Rigidbody* Ball(const std::string& name, const vec3& at, float radius = 0.5f) {
        return MakeSphere(name, at, radius)->gameObject().AddComponent<Rigidbody>();
    }
    tw::test::TestEngine engine;
};

TEST_F(RigidbodyTest, GravityPullsOnlyBodiesThatUseIt) {
    auto* falling = Ball("falling", vec3(0, 10, 0));
    auto* floating = Ball("floating", vec3(5, 10, 0));
    floating->SetUseGravity(false);
    auto* kinematic = Ball("kinematic", vec3(10, 10, 0));
    kinematic->SetIsKinematic(true);
    engine.Frames(50);
    // Free fall for 1 s: about g/2 (the integrator is a step ahead of the exact curve).
    EXPECT_NEAR(falling->position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.05f);
    // Compared almost exactly, because nothing at all may act on these two.
    EXPECT_FLOAT_EQ(floating->position().y, 10.0f);
    EXPECT_FLOAT_EQ(kinematic->position().y, 10.0f);
    EXPECT_EQ(PhysicsWorld::Get().stepCount(), 50);

    Physics::SetGravity(vec3(0, 0, 0));
    const float y = falling->position().y;
    // Without gravity the ball would otherwise keep falling at the speed it has already gained.
    falling->SetVelocity(vec3(0.0f));
    engine.Seconds(0.5);
    EXPECT_NEAR(falling->position().y, y, 1e-4f);
    // This body has been still for 1.5 s and may have gone to sleep, so the change must get it
    // moving again. At 2 along x it covers 0.25 in half a second.
    floating->SetUseGravity(true);
    Physics::SetGravity(vec3(2, 0, 0));
    engine.Seconds(0.5);
    EXPECT_GT(floating->position().x, 5.1f);
}

TEST_F(RigidbodyTest, TimeScaleZeroFreezesTheSimulation) {
    auto* ball = Ball("ball", vec3(0, 10, 0));
    ball->SetVelocity(vec3(1, 0, 0));
    engine.Frames(5);
    const vec3 before = ball->position();
    const int steps = PhysicsWorld::Get().stepCount();
    Time::SetTimeScale(0.0f);
    engine.Frames(30);
    // Exact equality: with time stopped no step may run, not even one of zero length. The velocity
    // is kept, so a single frame moves the ball again.
    EXPECT_EQ(ball->position(), before);
    EXPECT_EQ(PhysicsWorld::Get().stepCount(), steps);
    Time::SetTimeScale(1.0f);
    engine.Frames(1);
    EXPECT_NE(ball->position(), before);
}

TEST_F(RigidbodyTest, BodyComesToRestOnTheFloorAndSleeps) {
    // The top of the floor is at y = 0, so a ball of radius 0.5 rests at y = 0.5.
    MakeBox("floor", vec3(0, -0.5f, 0), vec3(20, 1, 20));
    auto* ball = Ball("ball", vec3(0, 2, 0));
    auto* log = ball->gameObject().AddComponent<ContactLog>();
    engine.Seconds(4.0);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.03f);
    // One entry after four seconds means that resting or settling does not report the same contact
    // again.
    EXPECT_EQ(log->Count("hit floor"), 1);
    // The ball drops 1.5 and lands at about sqrt(2 * 9.81 * 1.5) = 5.4. The sign is positive
    // because the ball's own downward velocity is subtracted from that of the floor.
    EXPECT_GT(log->lastCollision.relativeVelocity.y, 3.0f);  // seen from the ball the floor comes up
    EXPECT_GT(log->lastCollision.normal.y, 0.9f);             // pushes the ball up
    EXPECT_TRUE(ball->IsSleeping());
    // A force has to wake a sleeping body. For one step, 300 gives a speed of 300 * 0.02 = 6,
    // enough for about 1.2 s in the air, so the ball lands again before the counts are read.
    ball->AddForce(vec3(0, 300, 0));
    EXPECT_FALSE(ball->IsSleeping());
    engine.Seconds(0.5);
    EXPECT_GT(ball->position().y, 0.6f);
    engine.Seconds(2.0);
    EXPECT_EQ(log->Count("part floor"), 1);
    EXPECT_EQ(log->Count("hit floor"), 2);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformEveryStep) {
    auto* platform = MakeBox("platform", vec3(0, 0, 0), vec3(4, 0.5f, 4));
    auto* body = platform->gameObject().AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    auto* crate = MakeBox("crate", vec3(0, 0.75f, 0), vec3(1));
    auto* crateBody = crate->gameObject().AddComponent<Rigidbody>();
    engine.Seconds(1.0);
    // The platform's top is at 0.25 and the crate is 1 high, so it rests with its centre at 0.75.
    ASSERT_NEAR(crate->transform().position().y, 0.75f, 0.03f);

    // Carry the crate sideways: the platform moves by its transform each frame.
    for (int i = 0; i < 50; ++i) {
        // The steps of 0.02 per frame amount to a speed of 1. The platform must pass that speed on
        // through friction; if it were merely placed anew each time, the crate would stay behind.
        // The last i is 49, hence the 0.98 below.
        platform->transform().SetPosition(vec3(i * 0.02f, 0, 0));
        engine.Frames(1);
    }
    EXPECT_NEAR(crate->transform().position().x, 0.98f, 0.15f);
    EXPECT_NEAR(crate->transform().position().y, 0.75f, 0.05f);

    // Move it away at once: rays find it where it went, the crate falls.
    platform->transform().SetPosition(vec3(20, 0, 0));
    engine.Frames(1);
    auto hit = Physics::Raycast(Ray(vec3(20, 5, 0), vec3(0, -1, 0)));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, platform);
    // The top of the platform, half its height of 0.5 above y = 0.
    EXPECT_NEAR(hit->point.y, 0.25f, 1e-3f);
    engine.Seconds(0.5);
    // The crate must not be dragged along by the jump. In half a second it falls about 1.2 from
    // 0.75.
    EXPECT_LT(crateBody->position().y, 0.0f);
}

TEST_F(RigidbodyTest, StaticColliderMovedAwayDropsWhatRestsOnIt) {
    auto* shelf = MakeBox("shelf", vec3(0, 0, 0), vec3(4, 0.5f, 4));
    auto* crate = MakeBox("crate", vec3(0, 0.75f, 0));
    auto* body = crate->gameObject().AddComponent<Rigidbody>();
    engine.Seconds(4.0);
    // The crate has to be asleep here, since the test is about waking it when its support goes
    // away.
    ASSERT_TRUE(body->IsSleeping());
    shelf->transform().SetPosition(vec3(0, -10, 0));
    // The ray at y = 0 passes through the old place of the shelf and below the crate. The query
    // takes in the move before the step does, and the crate must be woken all the same.
    EXPECT_FALSE(Physics::Raycast(Ray(vec3(0, 0, -5), vec3(0, 0, 1))));  // a query sees the move first
    engine.Seconds(0.5);
    EXPECT_LT(body->position().y, 0.0f);
    // And one switched off does too.
    auto* floor = MakeBox("floor", vec3(0, -3, 0), vec3(4, 0.5f, 4));
    engine.Seconds(4.0);
    // The new floor's top is at -2.75, and half the crate's height makes -2.25.
    ASSERT_NEAR(body->position().y, -2.25f, 0.05f);
    floor->SetEnabled(false);
    engine.Seconds(0.5);
    EXPECT_LT(body->position().y, -3.0f);
}

TEST_F(RigidbodyTest, MovePositionSweepsKinematicBodies) {
    auto* pusher = MakeBox("pusher", vec3(-2, 0.5f, 0));
    auto* body = pusher->gameObject().AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    MakeBox("floor", vec3(0, -0.5f, 0), vec3(20, 1, 20));
    auto* ball = Ball("ball", vec3(0, 0.5f, 0));
    engine.Seconds(0.5);
    body->MovePosition(vec3(-1.5f, 0.5f, 0));
    // MovePosition only sets a target for the next step, so the transform has not changed yet.
    EXPECT_FLOAT_EQ(pusher->transform().position().x, -2.0f);  // moves during the step
    engine.Frames(1);
    EXPECT_FLOAT_EQ(pusher->transform().position().x, -1.5f);
    for (int i = 1; i <= 40; ++i) {
        // The pusher advances 0.05 per step, a speed of 2.5, and ends at x = 0.5 with its front
        // face at 1.0. The ball in front of it must therefore be beyond that.
        body->MovePosition(vec3(-1.5f + i * 0.05f, 0.5f, 0));
        engine.Frames(1);
    }
    EXPECT_GT(ball->position().x, 1.0f);
    // A ball that was only shifted out of the way would have no speed of its own; this one must
    // have been pushed.
    EXPECT_GT(ball->velocity().x, 0.5f);
    const quat turn = glm::angleAxis(glm::radians(30.0f), vec3(0, 1, 0));
    body->MoveRotation(turn);
    engine.Frames(1);
    EXPECT_LT(Angle(pusher->transform().rotation(), turn), 0.5f);
}

TEST_F(RigidbodyTest, SleepHoldsABodyUntilWokenUp) {
    auto* ball = Ball("ball", vec3(0, 5, 0));
    // Lets the ball gain some speed first, so that Sleep has a real motion to stop in mid-air.
    engine.Frames(5);
    ball->Sleep();
    EXPECT_TRUE(ball->IsSleeping());
    engine.Frames(1);
    const float y = ball->position().y;
    engine.Frames(10);
    EXPECT_FLOAT_EQ(ball->position().y, y);
    EXPECT_TRUE(ball->IsSleeping());
    ball->WakeUp();
    EXPECT_FALSE(ball->IsSleeping());
    engine.Frames(10);
    // Ten steps of free fall from rest make about 0.2, so 0.1 is a cautious limit.
    EXPECT_LT(ball->position().y, y - 0.1f);
}

TEST_F(RigidbodyTest, TeleportKeepsVelocity) {
    auto* ball = Ball("ball", vec3(0, 0, 0));
    ball->SetUseGravity(false);
    ball->SetVelocity(vec3(2, 0, 0));
    engine.Frames(1);
    ball->transform().SetPosition(vec3(100, 0, 0));
    engine.Frames(1);
    // One step at speed 2 adds 0.04 to the new position. If the jump had been turned into a
    // velocity, the ball would be far away from here.
    EXPECT_NEAR(ball->position().x, 100.04f, 1e-3f);
    ball->SetPosition(vec3(0, 5, 0));
    // A position set through the body is visible to queries before any step has run.
    EXPECT_TRUE(Physics::Raycast(Ray(vec3(0, 5, -5), vec3(0, 0, 1))));
    engine.Frames(1);
    EXPECT_NEAR(ball->position().x, 0.04f, 1e-3f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeWorldAxes) {
    auto* ball = Ball("ball", vec3(0, 5, 0));
    ball->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // The upward 3 is along a frozen axis and must have no effect, just like gravity. Only the 1
    // along x remains.
    ball->SetVelocity(vec3(1, 3, 0));
    ball->SetAngularVelocity(vec3(0, 2, 0));
    engine.Seconds(1.0);
    EXPECT_NEAR(ball->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(ball->position().x, 1.0f, 0.05f);
    // Freezing the rotation also removes a spin that was set after the constraint.
    EXPECT_NEAR(glm::length(ball->angularVelocity()), 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ForceModes) {
    struct Case {
        ForceMode mode;
        float expectVelocity;  // after one 0.02 s step, mass 2, force 10 along x
    };
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    int i = 0;
    for (const Case& c : cases) {
        // The balls are 100 apart so that those still moving from earlier cases cannot meet the
        // new one.
        auto* ball = Ball("ball" + std::to_string(i), vec3(i * 100.0f, 0, 0));
        ball->SetUseGravity(false);
        ball->SetMass(2.0f);
        ball->AddForce(vec3(10, 0, 0), c.mode);  // before the body simulates: kept until it does
        engine.Frames(1);
        EXPECT_NEAR(ball->velocity().x, c.expectVelocity, 1e-4f) << i;
        ball->AddForce(vec3(10, 0, 0), c.mode);
        engine.Frames(1);
        // Exactly twice, because a force is used up by one step. If the first one were kept, the
        // second step would count both and Force would give three times the value.
        EXPECT_NEAR(ball->velocity().x, 2 * c.expectVelocity, 1e-4f) << i;
        ++i;
    }
    auto* spinner = Ball("spinner", vec3(0, 50, 0));
    spinner->SetUseGravity(false);
    // VelocityChange leaves out the inertia, so the torque is the gain in angular speed itself.
    spinner->AddTorque(vec3(0, 3, 0), ForceMode::VelocityChange);
    engine.Frames(1);
    EXPECT_NEAR(spinner->angularVelocity().y, 3.0f, 0.01f);
    spinner->AddTorque(vec3(0, 30, 0), ForceMode::VelocityChange);
    engine.Frames(1);
    // 3 + 30 would be 33; the limit cuts it down.
    EXPECT_NEAR(spinner->angularVelocity().y, 7.0f, 0.01f);  // the default top speed
}

TEST_F(RigidbodyTest, DragSlowsBodies) {
    auto* ball = Ball("ball", vec3(0, 0, 0));
    ball->SetUseGravity(false);
    ball->SetDrag(1.0f);
    ball->SetVelocity(vec3(10, 0, 0));
    engine.Frames(1);
    // One step takes away drag * 0.02 of the speed, which is 2 percent here.
    EXPECT_NEAR(ball->velocity().x, 10.0f * 0.98f, 0.01f);
    engine.Seconds(1.0);
    // After 51 steps 10 * 0.98^51 = 3.6 is left.
    EXPECT_LT(ball->velocity().x, 4.0f);
}

TEST_F(RigidbodyTest, ChildCollidersFormTheBodyAndSetItsCentreOfMass) {
    auto* root = GameObject::Create("dumbbell");
    root->transform().SetPosition(vec3(0, 5, 0));
    auto* body = root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    for (float x : {1.0f, 3.0f}) {
        auto* end = GameObject::Create("end", &root->transform());
        end->transform().SetLocalPosition(vec3(x, 0, 0));
        // The root has no collider of its own; the body gets its shape and mass distribution from
        // these children.
        end->AddComponent<SphereCollider>()->SetRadius(0.5f);
    }
    engine.Frames(1);
    // The balls at x = 1 and x = 3 weigh the same, so the centre lies between them. The root is at
    // x = 0 and not turned, so the local and world x agree.
    EXPECT_NEAR(body->centerOfMass().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body->worldCenterOfMass().x, 2.0f, 1e-4f);
    // Two balls 1 apart from the centre: I = 2 (2/5 m r^2 + m d^2) with m = 0.5 each.
    EXPECT_NEAR(body->inertiaTensor().y, 2 * (0.4f * 0.5f * 0.25f + 0.5f * 1.0f), 1e-3f);
    // Both balls lie on the x axis, so no distance term is added about it: 0.1, compared with 1.1
    // about y.
    EXPECT_NEAR(body->inertiaTensor().x, 2 * 0.4f * 0.5f * 0.25f, 1e-3f);
    // A tensor set by hand replaces the one worked out from the colliders.
    body->SetInertiaTensor(vec3(1.0f));
    EXPECT_EQ(body->inertiaTensor(), vec3(1.0f));
    // Both ends are one body: a ray hits the far end, and it moves with the root.
    body->SetVelocity(vec3(0, 0, 1));
    engine.Seconds(1.0);
    auto hit = Physics::Raycast(Ray(vec3(3, 5, -5), vec3(0, 0, 1)));
    ASSERT_TRUE(hit);
    // The body has moved to z = 1, and the front of the ball is its radius nearer to the ray.
    EXPECT_NEAR(hit->point.z, 0.5f, 0.05f);
    EXPECT_EQ(hit->rigidbody(), body);
}

TEST_F(RigidbodyTest, SwitchingKinematicAndRemovingTheBody) {
    auto* capsule = GameObject::Create("capsule");
    capsule->transform().SetPosition(vec3(0, 10, 0));
    capsule->AddComponent<CapsuleCollider>();
    auto* body = capsule->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    engine.Seconds(0.5);
    EXPECT_FLOAT_EQ(body->position().y, 10.0f);
    // From here on the body falls as if newly released, about 1.2 in half a second.
    body->SetIsKinematic(false);
    engine.Seconds(0.5);
    EXPECT_LT(body->position().y, 9.0f);
    // Without its body the collider is static where it is.
    Destroy(body);
    engine.Frames(1);
    const float y = capsule->transform().position().y;
    engine.Seconds(0.5);
    // The capsule was falling at nearly 5 when its body was removed. Staying exactly in place
    // shows that none of this motion remains with the collider.
    EXPECT_FLOAT_EQ(capsule->transform().position().y, y);
    EXPECT_TRUE(Physics::Raycast(Ray(vec3(0, y, -5), vec3(0, 0, 1))));
}

TEST_F(RigidbodyTest, IgnoredLayersPassThroughEachOther) {
    MakeBox("floor", vec3(0, -0.5f, 0), vec3(20, 1, 20))->gameObject().SetLayer(10);
    auto* ghost = Ball("ghost", vec3(0, 2, 0));
    ghost->gameObject().SetLayer(11);
    auto* solid = Ball("solid", vec3(3, 2, 0));
    // The setting concerns only the pair 10 and 11. The solid ball stays on layer 0 and still
    // lands on the floor.
    Physics::IgnoreLayerCollision(10, 11);
    engine.Seconds(2.0);
    EXPECT_LT(ghost->position().y, -2.0f);
    EXPECT_NEAR(solid->position().y, 0.5f, 0.05f);
    // Ignoring a pair that already touches lets go of it too.
    Physics::IgnoreLayerCollision(0, 10);
    // The ball has been resting and may be asleep, so dropping the contact must also set it
    // moving.
    engine.Seconds(1.0);
    EXPECT_LT(solid->position().y, -1.0f);
}

TEST_F(RigidbodyTest, CapturedCapsuleRidesTheClawAndDropsWhenLetGo) {
    MakeBox("floor", vec3(0, -0.5f, 0), vec3(20, 1, 20));
    auto* claw = GameObject::Create("claw");
    claw->transform().SetPosition(vec3(0, 1.2f, 0));
    auto* capsule = MakeSphere("capsule", vec3(0, 0.5f, 0), 0.5f);
    auto* body = capsule->gameObject().AddComponent<Rigidbody>();
    engine.Seconds(1.0);
    // Capture: collider off, kinematic, child of the claw.
    capsule->SetEnabled(false);
    body->SetIsKinematic(true);
    // Parenting keeps the world position, so the capsule hangs 0.7 below the claw. The claw ends
    // at (2, 2.2), which puts the capsule at (2, 1.5).
    capsule->transform().SetParent(&claw->transform());
    for (int i = 1; i <= 50; ++i) {
        claw->transform().SetPosition(vec3(i * 0.04f, 1.2f + i * 0.02f, 0));
        engine.Frames(1);
    }
    EXPECT_NEAR(body->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body->position().y, 1.5f, 1e-4f);
    // The ray goes right through the place of the carried capsule, whose collider is still off.
    EXPECT_FALSE(Physics::Raycast(Ray(vec3(2, 1.5f, -5), vec3(0, 0, 1))));
    // Release: collider on, dynamic, detached; it falls to the floor.
    capsule->SetEnabled(true);
    body->SetIsKinematic(false);
    // Detaching must keep the world position too, or the capsule would jump away from where the
    // claw let go of it.
    capsule->transform().SetParent(nullptr);
    engine.Seconds(2.0);
    EXPECT_NEAR(body->position().y, 0.5f, 0.03f);
    // The claw carried it sideways at a speed of 2. The capsule drops straight down, so that speed
    // is not handed over on release.
    EXPECT_NEAR(body->position().x, 2.0f, 0.05f);
}

TEST_F(RigidbodyTest, CompoundBodiesReportAndFilterPerCollider) {
    MakeBox("floor", vec3(0, -0.5f, 0), vec3(20, 1, 20))->gameObject().SetLayer(10);
    Physics::IgnoreLayerCollision(10, 11);
    auto* root = GameObject::Create("bar");
    root->transform().SetPosition(vec3(0, 1, 0));
    auto* body = root->AddComponent<Rigidbody>();
    // Damps the swing once the bar starts to tip.
    body->SetAngularDrag(1.0f);
    auto* rootLog = root->AddComponent<ContactLog>();
    ContactLog* endLogs[2];
    for (int i = 0; i < 2; ++i) {
        auto* end = GameObject::Create(i == 0 ? "solidEnd" : "ghostEnd", &root->transform());
        end->transform().SetLocalPosition(vec3(i == 0 ? -1.0f : 1.0f, 0, 0));
        end->AddComponent<SphereCollider>()->SetRadius(0.3f);
        // The layer is set on the child, so filtering has to go by the collider's object and not
        // by the one that holds the body.
        end->SetLayer(i == 0 ? 0 : 11);
        endLogs[i] = end->AddComponent<ContactLog>();
    }
    engine.Seconds(1.5);
    // The solid end rests on the floor, the ghost end goes through it: the bar tips over.
    EXPECT_EQ(endLogs[0]->Count("hit floor"), 1);
    EXPECT_EQ(endLogs[1]->Count("hit floor"), 0);
    // The body's object hears of the contacts of its child colliders as well, here the one of the
    // solid end.
    EXPECT_EQ(rootLog->Count("hit floor"), 1);
    // These points are the centres of the two ends. The solid one rests near its radius of 0.3
    // above the floor, while the other has sunk below it.
    EXPECT_LT(root->transform().TransformPoint(vec3(1, 0, 0)).y, -0.2f);
    EXPECT_GT(root->transform().TransformPoint(vec3(-1, 0, 0)).y, 0.2f);
}
