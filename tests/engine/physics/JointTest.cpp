/*
 * Runs the physics engine for real frames and checks how joints hold, swing, stretch and let go.
 * Scenes are built from bodies and colliders, then time is advanced with Frames or Seconds before
 * positions and angles are read, because joints connect and bodies move only while the engine
 * runs. MakeLimb builds a single hinge, RopeTest hangs a weight from a carriage, and
 * ToyRagdollTest chains three sprung bones below a hip. Moving parts are driven through kinematic
 * bodies, and tolerances allow for the solver's small errors.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "tests/engine/physics/PhysicsTestUtil.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::physics;

namespace {

float AngleDegrees(const quat& a, const quat& b) { return Angle(a, b); }

// A bone hanging off a kinematic parent, like a toy's limb off its hip: a hinge about x.
struct Limb {
    // Null when the limb is attached to the world.
    Rigidbody* parent;
    Rigidbody* bone;
    ConfigurableJoint* joint;
};

Limb MakeLimb(bool withParent, float spring, float damper) {
    // Value initialisation makes the pointers null, so without a hip SetConnectedBody receives
    // null, which ties the joint to the world.
    Limb l{};
    GameObject* hip = nullptr;
    if (withParent) {
        hip = GameObject::Create("hip");
        hip->transform().SetPosition(vec3(0, 2, 0));
        hip->AddComponent<SphereCollider>()->SetRadius(0.2f);
        l.parent = hip->AddComponent<Rigidbody>();
        l.parent->SetIsKinematic(true);
    }
    auto* bone = GameObject::Create("bone", hip ? &hip->transform() : nullptr);
    bone->transform().SetPosition(vec3(0, 1.5f, 0));
    auto* cap = bone->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.1f);
    cap->SetHeight(1.0f);
    // The capsule's centre sits 0.5 below the bone's origin, so the body hangs from its upper end
    // and gravity can swing it about the hinge.
    cap->SetCenter(vec3(0, -0.5f, 0));
    l.bone = bone->AddComponent<Rigidbody>();
    l.joint = bone->AddComponent<ConfigurableJoint>();
    l.joint->SetConnectedBody(l.parent);
    // Locking the three linear axes pins the bone at its anchor, and locking angular Y and Z
    // leaves rotation about X as the only freedom.
    l.joint->SetXMotion(ConfigurableJointMotion::Locked);
    l.joint->SetYMotion(ConfigurableJointMotion::Locked);
    l.joint->SetZMotion(ConfigurableJointMotion::Locked);
    l.joint->SetAngularYMotion(ConfigurableJointMotion::Locked);
    l.joint->SetAngularZMotion(ConfigurableJointMotion::Locked);
    l.joint->SetAngularXDrive({spring, damper});
    l.joint->SetAngularYZDrive({spring, damper});
    return l;
}

}  // namespace

// gtest creates a new fixture, and with it a new engine, for each test. The member is constructed
// before SetUp runs, so derived fixtures can build their scenes there.
class JointTest : public ::testing::Test {
public:
    tw::test::TestEngine engine;
};

TEST_F(JointTest, AngularSpringReturnsAHingedBodyToItsRestPose) {
    for (bool withParent : {true, false}) {
        SCOPED_TRACE(withParent ? "to a kinematic parent" : "to the world");
        Limb l = MakeLimb(withParent, 40.0f, 4.0f);
        l.bone->SetInertiaTensor(vec3(1.0f));
        // The joint needs a frame to connect. The rest pose is read after it and before the knock,
        // so it is the pose that the spring should return to.
        engine.Frames(1);
        ASSERT_TRUE(l.joint->connected());
        const quat rest = l.bone->rotation();
        const vec3 restPos = l.bone->position();
        // Knock it: a spin about the hinge, then let the spring work.
        l.bone->SetAngularVelocity(vec3(4, 0, 0));
        engine.Frames(10);
        // Shows that the knock really moved the limb. Without this, a body that never turned would
        // pass the return check below. Ten frames are 0.2 s, at most about 46 degrees at 4 rad/s.
        EXPECT_GT(AngleDegrees(l.bone->rotation(), rest), 20.0f);
        engine.Seconds(4.0);
        EXPECT_LT(AngleDegrees(l.bone->rotation(), rest), 2.0f);
        EXPECT_LT(AngleDegrees(l.joint->currentRotation(), quat(1, 0, 0, 0)), 2.0f);
        EXPECT_LT(glm::length(l.bone->position() - restPos), 0.01f);  // pinned at the anchor
        // The root is the hip, or the bone itself when there is none, so the whole limb goes. The
        // following frame lets the removal take effect before the next pass builds another limb.
        Destroy(&l.bone->transform().root().gameObject());
        engine.Frames(1);
    }
}

TEST_F(JointTest, SpringFollowsTheParentAndTargetRotation) {
    Limb l = MakeLimb(true, 60.0f, 6.0f);
    l.bone->SetInertiaTensor(vec3(1.0f));
    l.bone->SetUseGravity(false);  // no sag: the pose is the spring's alone
    engine.Seconds(0.5);
    // The hip turns: the limb comes along.
    l.parent->transform().SetRotation(glm::angleAxis(glm::radians(45.0f), vec3(0, 0, 1)));
    engine.Seconds(3.0);
    EXPECT_LT(AngleDegrees(l.bone->rotation(), l.parent->rotation()), 2.0f);
    // A target of 30 degrees about the hinge.
    const quat target = glm::angleAxis(glm::radians(30.0f), vec3(1, 0, 0));
    l.joint->SetTargetRotation(target);
    engine.Seconds(3.0);
    EXPECT_LT(AngleDegrees(l.joint->currentRotation(), target), 2.0f);
    // The joint's own angle was checked above; this confirms it from the bodies, whose rotations
    // should now differ by the 30 degree target.
    EXPECT_NEAR(AngleDegrees(l.bone->rotation(), l.parent->rotation()), 30.0f, 2.0f);
}

TEST_F(JointTest, LimpJointLetsTheLimbHang) {
    Limb l = MakeLimb(true, 0.0f, 0.0f);
    // Bent to the side, without a spring it swings down under gravity.
    l.bone->transform().SetLocalRotation(glm::angleAxis(glm::radians(120.0f), vec3(1, 0, 0)));
    // Drag takes energy out of the swing, so the limb has come to rest within the four seconds.
    l.bone->SetAngularDrag(2.0f);
    engine.Frames(1);
    const quat start = l.bone->rotation();
    engine.Seconds(4.0);
    EXPECT_GT(AngleDegrees(l.bone->rotation(), start), 20.0f);
    // The capsule hangs below the anchor.
    auto hit = Physics::Raycast(Ray(vec3(0, 1.0f, -5), vec3(0, 0, 1)), 500.0f, Physics::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "bone");
}

TEST_F(JointTest, LockedAndLimitedAxes) {
    Limb l = MakeLimb(true, 0.0f, 0.0f);
    l.joint->SetAngularXMotion(ConfigurableJointMotion::Limited);
    l.joint->SetLowAngularXLimit({-20.0f});
    l.joint->SetHighAngularXLimit({20.0f});
    engine.Frames(1);
    // Spins about all three axes at once, so the limit on X and the locks on Y and Z are loaded
    // together.
    l.bone->SetAngularVelocity(vec3(5, 5, 5));
    for (int i = 0; i < 100; ++i) {
        engine.Frames(1);
        const vec3 e = glm::degrees(glm::eulerAngles(l.joint->currentRotation()));
        // Tested on every frame, because a joint that gave way briefly and recovered would pass a
        // single check at the end. The 3 degrees above the limit of 20 allow for solver overshoot.
        ASSERT_LT(std::fabs(e.x), 23.0f) << i;
        ASSERT_LT(std::fabs(e.y), 2.0f) << i;
        ASSERT_LT(std::fabs(e.z), 2.0f) << i;
    }
}

TEST_F(JointTest, FixedJointCarriesTheBody) {
    auto* carrier = tw::test::MakeBox("carrier", vec3(0, 5, 0));
    auto* carrierBody = carrier->gameObject().AddComponent<Rigidbody>();
    carrierBody->SetIsKinematic(true);
    auto* load = tw::test::MakeSphere("load", vec3(0, 3.5f, 0), 0.5f);
    auto* loadBody = load->gameObject().AddComponent<Rigidbody>();
    load->gameObject().AddComponent<FixedJoint>()->SetConnectedBody(carrierBody);
    // A body in free fall would drop nearly 5 units in this second, so staying at 3.5 shows that
    // the joint carries the weight.
    engine.Seconds(1.0);
    EXPECT_NEAR(loadBody->position().y, 3.5f, 0.02f);
    for (int i = 1; i <= 50; ++i) {
        // Fifty steps of 0.04 take the carrier to x = 2. The load must follow while keeping its
        // offset of 1.5 below.
        carrier->transform().SetPosition(vec3(i * 0.04f, 5, 0));
        engine.Frames(1);
    }
    engine.Seconds(1.0);
    EXPECT_NEAR(loadBody->position().x, 2.0f, 0.05f);
    EXPECT_NEAR(loadBody->position().y, 3.5f, 0.05f);
}

class RopeTest : public JointTest {
public:
    void SetUp() override {
        auto* carriage = tw::test::MakeBox("carriage", vec3(0, 5, 0), vec3(0.5f));
        carriageBody = carriage->gameObject().AddComponent<Rigidbody>();
        carriageBody->SetIsKinematic(true);
        auto* claw = tw::test::MakeSphere("claw", vec3(0, 4.5f, 0), 0.3f);
        clawBody = claw->gameObject().AddComponent<Rigidbody>();
        clawBody->SetMass(2.0f);
        rope = claw->gameObject().AddComponent<SpringJoint>();
        rope->SetConnectedBody(carriageBody);
        // Switched off so that the connected anchor given below is used and not one derived from
        // the starting pose.
        rope->SetAutoConfigureConnectedAnchor(false);
        rope->SetAnchor(vec3(0, 0.3f, 0));          // top of the claw
        rope->SetConnectedAnchor(vec3(0, -0.25f, 0));  // bottom of the carriage
        // The anchors start at 4.5 + 0.3 = 4.8 and 5 - 0.25 = 4.75, only 0.05 apart. The rope is
        // therefore slack at first, and the claw has to drop before it holds.
        rope->SetMaxDistance(1.0f);
    }
    float Length() const { return rope->currentDistance(); }
    // Adds the radius along world Y, so this is the rope's end only while the claw hangs upright.
    float ClawTop() const { return clawBody->position().y + 0.3f; }

    Rigidbody* carriageBody = nullptr;
    Rigidbody* clawBody = nullptr;
    SpringJoint* rope = nullptr;
};

TEST_F(RopeTest, HoldsAHangingBodyAtItsLength) {
    engine.Seconds(2.0);
    EXPECT_NEAR(Length(), 1.0f, 0.01f);
    EXPECT_NEAR(ClawTop(), 4.75f - 1.0f, 0.01f);
    EXPECT_NEAR(clawBody->velocity().y, 0.0f, 0.05f);
    // Slack: a longer rope lets it fall to the new length.
    rope->SetMaxDistance(2.0f);
    engine.Seconds(2.0);
    EXPECT_NEAR(Length(), 2.0f, 0.01f);
}

TEST_F(RopeTest, ChangingTheLengthEveryFrameMovesTheBody) {
    engine.Seconds(2.0);
    // Lower as the claw does: length + 2 x speed x dt each frame for 0.65 s, then raise.
    const float speed = 1.0f;
    float length = 1.0f;
    for (int i = 0; i < 33; ++i) {
        // Each frame lasts 0.02 s, so the rope grows by 0.04 a frame, and 33 frames make 1.32,
        // from 1 to 2.32.
        length += 2 * speed * 0.02f;
        rope->SetMaxDistance(length);
        engine.Frames(1);
        // Only an upper bound, because the claw starts from rest and trails at first: after 0.2 s
        // it has fallen about 0.2 while the rope has gained 0.4.
        ASSERT_LT(Length(), length + 0.01f) << i;  // it falls after the rope, never past it
    }
    EXPECT_NEAR(length, 2.32f, 1e-3f);
    engine.Seconds(1.0);
    EXPECT_NEAR(Length(), length, 0.01f);
    for (int i = 0; i < 33; ++i) {
        length -= 2 * speed * 0.02f;
        rope->SetMaxDistance(length);
        engine.Frames(1);
        // The limit shrinks before the frame runs, so the claw may still be one step of 0.04
        // behind, plus the usual 0.01.
        ASSERT_LT(Length(), length + 2 * speed * 0.02f + 0.01f) << i;  // up within a frame's worth
    }
    EXPECT_NEAR(clawBody->velocity().y, 2 * speed, 0.05f);
    // The claw is still rising at 2 units per second when the rope stops, so it coasts up about
    // 0.2, falls back and needs time to settle.
    engine.Seconds(1.5);
    EXPECT_NEAR(Length(), 1.0f, 0.02f);
    EXPECT_NEAR(ClawTop(), 3.75f, 0.02f);
}

TEST_F(RopeTest, TheClawSwingsAlongWithTheCarriage) {
    engine.Seconds(1.0);
    for (int i = 1; i <= 50; ++i) {
        carriageBody->transform().SetPosition(vec3(i * 0.02f, 5, 0));
        engine.Frames(1);
    }
    // Added only after the carriage has stopped at x = 1, so the swing is free during the move and
    // dies down afterwards.
    clawBody->SetDrag(4.0f);
    engine.Seconds(4.0);
    EXPECT_NEAR(clawBody->position().x, 1.0f, 0.05f);
    EXPECT_LE(Length(), 1.0f + 0.01f);
}

TEST_F(RopeTest, SoftSpringStretchesUnderLoad) {
    rope->SetSpring(200.0f);
    rope->SetDamper(20.0f);
    clawBody->SetDrag(0.5f);
    // The weight of 19.62 divided by 200 gives a stretch of 0.098, so the claw settles about 1.098
    // below the carriage.
    engine.Seconds(4.0);
    // Stretch where spring x overshoot carries the weight: 2 x 9.81 / 200.
    EXPECT_NEAR(Length(), 1.0f + 2.0f * 9.81f / 200.0f, 0.02f);
}

TEST_F(RopeTest, JointsSurviveTheirBodiesComingAndGoing) {
    engine.Seconds(1.0);
    ASSERT_TRUE(rope->connected());
    carriageBody->gameObject().SetActive(false);
    // The claw's centre hangs near 4.75 - 1 - 0.3 = 3.45, and five frames of free fall lower it by
    // a little over 0.05, just under 3.4.
    engine.Frames(5);
    EXPECT_FALSE(rope->connected());
    EXPECT_LT(clawBody->position().y, 3.4f);  // falls without the carriage
    carriageBody->gameObject().SetActive(true);
    engine.Frames(1);
    EXPECT_TRUE(rope->connected());
    // A connected body that is gone leaves the joint loose (not tied to the world).
    DestroyImmediate(&carriageBody->gameObject());
    engine.Frames(2);
    EXPECT_FALSE(rope->connected());
    // An explicit null means the world, unlike a connected body that was destroyed, which leaves
    // the joint unconnected.
    rope->SetConnectedBody(nullptr);  // now to the world, where the claw is
    engine.Frames(1);
    EXPECT_TRUE(rope->connected());
    // Removes only the Rigidbody component. The claw object and its joint live on, so rope can
    // still be asked whether it is connected.
    DestroyImmediate(clawBody);
    engine.Frames(2);
    EXPECT_FALSE(rope->connected());
}

// A toy: a hip with a chain of sprung bones below it, each bone a child of the one above.
class ToyRagdollTest : public JointTest {
public:
    void SetUp() override {
        hip = GameObject::Create("hip");
        hip->transform().SetPosition(vec3(0, 3, 0));
        hip->AddComponent<CapsuleCollider>()->SetRadius(0.2f);
        hipBody = hip->AddComponent<Rigidbody>();
        hipBody->SetIsKinematic(true);
        hipBody->SetUseGravity(false);
        // These two advance together at the end of the loop, so each bone is both a child of the
        // one above and jointed to it.
        Transform* parent = &hip->transform();
        Rigidbody* parentBody = hipBody;
        for (int i = 0; i < 3; ++i) {
            auto* bone = GameObject::Create("bone" + std::to_string(i), parent);
            bone->transform().SetLocalPosition(vec3(0, -0.5f, 0));
            // Each bone is bent 10 degrees from its parent, so the third leans 30 degrees in the
            // world. The limp test relies on this bend.
            bone->transform().SetLocalRotation(glm::angleAxis(glm::radians(10.0f), vec3(0, 0, 1)));
            auto* cap = bone->AddComponent<CapsuleCollider>();
            cap->SetRadius(0.08f);
            cap->SetHeight(0.4f);
            cap->SetCenter(vec3(0, -0.25f, 0));
            auto* body = bone->AddComponent<Rigidbody>();
            body->SetInertiaTensor(vec3(1.0f));  // as the toy's bones have it
            auto* joint = bone->AddComponent<ConfigurableJoint>();
            joint->SetConnectedBody(parentBody);
            joint->SetXMotion(ConfigurableJointMotion::Locked);
            joint->SetYMotion(ConfigurableJointMotion::Locked);
            joint->SetZMotion(ConfigurableJointMotion::Locked);
            // Unlike in MakeLimb, no angular axis is locked here, so the drives alone hold the
            // pose, and the bend about Z depends on the YZ drive.
            joint->SetAngularXDrive({500.0f, 0.0f});
            joint->SetAngularYZDrive({500.0f, 0.0f});
            bones.push_back(body);
            joints.push_back(joint);
            // Taken while building, before a frame has run, so it is the intended pose and not a
            // sagged one. The three vectors are filled together and share an index.
            restLocal.push_back(bone->transform().localRotation());
            parent = &bone->transform();
            parentBody = body;
        }
    }
    // Gives the largest deviation of a bone, in degrees. Local rotations are compared, so turning
    // or moving the hip does not count as an error in itself.
    float WorstPoseError() const {
        float worst = 0.0f;
        for (size_t i = 0; i < bones.size(); ++i)
            worst = std::max(worst, Angle(bones[i]->transform().localRotation(), restLocal[i]));
        return worst;
    }
    GameObject* hip = nullptr;
    Rigidbody* hipBody = nullptr;
    std::vector<Rigidbody*> bones;
    std::vector<ConfigurableJoint*> joints;
    std::vector<quat> restLocal;
};

TEST_F(ToyRagdollTest, StiffToyHoldsItsPoseWhileTheHipMoves) {
    engine.Seconds(1.0);
    EXPECT_LT(WorstPoseError(), 5.0f);
    for (int i = 0; i < 50; ++i) {
        hip->transform().SetPosition(vec3(i * 0.02f, 3, 0));
        // Turns the hip 2 degrees a frame, 100 degrees in all, while it also slides about one
        // unit, so the chain has to withstand both motions.
        hip->transform().Rotate(vec3(0, 2, 0));
        engine.Frames(1);
    }
    engine.Seconds(2.0);
    EXPECT_LT(WorstPoseError(), 5.0f);
    // The chain hangs together: each bone stays at its joint below the one above.
    for (size_t i = 0; i < bones.size(); ++i)
        EXPECT_NEAR(glm::length(bones[i]->transform().localPosition() - vec3(0, -0.5f, 0)), 0.0f, 0.02f) << i;
}

TEST_F(ToyRagdollTest, LimpToyDroopsAndStiffensAgain) {
    for (auto* j : joints) {
        j->SetAngularXDrive({0.0f, 0.0f});
        j->SetAngularYZDrive({0.0f, 0.0f});
    }
    for (auto* b : bones) b->SetAngularDrag(3.0f);
    engine.Seconds(3.0);
    // Hanging straight takes each local bend from 10 degrees towards 0, so the error can approach
    // 10 and 8 shows that the chain has nearly straightened.
    EXPECT_GT(WorstPoseError(), 8.0f);  // the bent bones hang straight down
    for (auto* j : joints) {
        j->SetAngularXDrive({500.0f, 0.0f});
        j->SetAngularYZDrive({500.0f, 0.0f});
    }
    engine.Seconds(3.0);
    EXPECT_LT(WorstPoseError(), 5.0f);
}

TEST_F(ToyRagdollTest, HipLetGoFallsAndIsCaughtByTheFloor) {
    // The box is 1 high and centred at -0.5, so its top is the floor at y = 0.
    tw::test::MakeBox("conveyor", vec3(0, -0.5f, 0), vec3(10, 1, 10));
    engine.Seconds(0.5);
    // Both switches are needed: the fixture made the hip kinematic and also turned its gravity
    // off, so without the second it would not fall by its own weight.
    hipBody->SetIsKinematic(false);  // UnConnectHip
    hipBody->SetUseGravity(true);
    engine.Seconds(3.0);
    const float y = hip->transform().position().y;
    EXPECT_LT(y, 1.5f);
    EXPECT_GT(y, 0.0f);
    // A bone's position is its upper end, and the margin of 0.1 allows for slight sinking into the
    // floor.
    for (auto* b : bones) EXPECT_GT(b->position().y, -0.1f);
    hipBody->SetIsKinematic(true);  // ConnectHip: it stays where the simulation left it
    hipBody->SetUseGravity(false);
    engine.Seconds(1.0);
    // The height was read before the switch, so this would catch the hip snapping back to its old
    // place or still sinking afterwards.
    EXPECT_NEAR(hip->transform().position().y, y, 1e-4f);
}
