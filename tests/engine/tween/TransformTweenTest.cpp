/*
 * Plays transform tweens (moves, jumps, punches, shakes, rotations, paths) on one object and
 * checks where it stands after a counted number of frames. Each test starts tweens on the
 * fixture's transform, steps the engine and compares the result with values worked out by hand.
 * Endpoints are often compared exactly, while samples taken in mid-flight get a tolerance. Peaks
 * that may fall between two checks are caught by keeping a running maximum or minimum in OnUpdate.
 * Rotations are compared by the angle between quaternions, because one orientation can have
 * several sets of Euler angles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::tween;

namespace {

class TransformTweenTest : public ::testing::Test {
protected:
    // One frame is 0.02 s, so 50 frames make a second and a 0.1 s tween takes 5. Members
    // initialise in declaration order, so the engine must stay above go, and go above tr.
    tw::test::TestEngine t{0.02};
    GameObject* go = t.Create("toy");
    Transform& tr = go->transform();

    static float Degrees(const quat& a, const quat& b) { return Angle(a, b); }
    static void ExpectNear(const vec3& a, const vec3& b, float tol = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }
};

TEST_F(TransformTweenTest, JumpArcsReachThePowerAboveTheStraightMove) {
    Jump(tr, {2, 0, 0}, 3.0f, 1, 1.0f).SetEase(Ease::Linear);
    t.Frames(25);
    ExpectNear(tr.position(), {1, 3, 0}, 1e-3f);  // apex halfway
    t.Frames(25);
    EXPECT_EQ(tr.position(), vec3(2, 0, 0));
}

// Two jumps of power 0.4 from y = 1 should peak at 1.4. The default ease is not linear, so the
// highest y seen is recorded instead of checking a fixed frame.
TEST_F(TransformTweenTest, JumpApexWithDefaultEaseAndSeveralJumps) {
    tr.SetPosition({0, 1, 0});
    float top = -1.0f;
    Jump(tr, {4, 1, 0}, 0.4f, 2, 1.0f).OnUpdate([&] { top = std::max(top, tr.position().y); });
    t.Frames(50);
    EXPECT_NEAR(top, 1.4f, 0.01f);
    EXPECT_EQ(tr.position(), vec3(4, 1, 0));

    // Negative power dips, and a local jump works in the parent's space.
    GameObject* parent = t.Create("holder");
    parent->transform().SetPosition({10, 0, 0});
    tr.SetParent(&parent->transform(), false);
    tr.SetLocalPosition(vec3(0.0f));
    float low = 1.0f;
    // Halfway, the straight move has climbed to 0.5 and the dip takes off 2.5, so low gets to
    // about -2, well under the -1.5 limit.
    LocalJump(tr, {0, 1, 0}, -2.5f, 1, 0.8f).SetEase(Ease::Linear).OnUpdate([&] {
        low = std::min(low, tr.localPosition().y);
    });
    t.Frames(40);
    EXPECT_LT(low, -1.5f);
    EXPECT_EQ(tr.localPosition(), vec3(0, 1, 0));
    // The parent's x of 10 plus the local (0, 1, 0).
    EXPECT_EQ(tr.position(), vec3(10, 1, 0));
}

TEST_F(TransformTweenTest, PunchSwingsOutAndBackToTheExactStart) {
    tr.SetLocalPosition({1, 2, 3});
    float high = 0.0f, low = 10.0f;
    PunchPosition(tr, {0, 1, 0}, 0.5f, 10, 1.0f).OnUpdate([&] {
        high = std::max(high, tr.localPosition().y);
        low = std::min(low, tr.localPosition().y);
    });
    // These 12 frames cover 0.24 s of the 0.5 s punch, and the next 20 run past its end, where the
    // start must be restored without rounding error.
    t.Frames(12);
    EXPECT_GT(high, 2.8f);  // the first swing reaches the full strength
    EXPECT_LE(high, 3.0f + 1e-5f);
    EXPECT_LT(low, 1.7f);  // elasticity 1 swings back past the start
    t.Frames(20);
    EXPECT_EQ(tr.localPosition(), vec3(1, 2, 3));
}

TEST_F(TransformTweenTest, PunchScaleAndRotationReturnExactly) {
    tr.SetLocalScale(vec3(1.5f));
    tr.SetLocalEulerAngles({10, 20, 30});
    // Read back after the Euler angles are set, so the final exact comparison uses the stored
    // quaternion.
    const quat start = tr.localRotation();
    float maxTurn = 0.0f;
    PunchScale(tr, vec3(0.5f), 0.4f, 1, 1.0f);
    PunchRotation(tr, {0, 0, 6}, 0.1f, 1, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        maxTurn = std::max(maxTurn, Degrees(tr.localRotation(), start));
    });
    // The rotation punch ends after 5 frames and the scale punch after 20, so 10 and then 15
    // frames outlast both.
    t.Frames(10);
    EXPECT_GT(maxTurn, 5.0f);  // frames sample near the 6 degree peak
    EXPECT_LE(maxTurn, 6.01f);
    t.Frames(15);
    EXPECT_EQ(tr.localScale(), vec3(1.5f));
    EXPECT_EQ(tr.localRotation(), start);
}

TEST_F(TransformTweenTest, ShakeStaysWithinStrengthEndsAtStartAndRepeats) {
    auto run = [](std::vector<vec3>& path) {
        // A fresh engine per run keeps state of the first shake from reaching the second.
        tw::test::TestEngine e{0.02};
        GameObject* g = GameObject::Create("shaker");
        Transform& s = g->transform();
        s.SetLocalPosition({5, 5, 5});
        ShakePosition(s, vec3(0.5f, 0.2f, 0.0f), 0.5f, 10, 90.0f, true).OnUpdate([&] {
            path.push_back(s.localPosition());
        });
        e.Frames(30);
        return s.localPosition();
    };
    std::vector<vec3> first, second;
    EXPECT_EQ(run(first), vec3(5, 5, 5));
    run(second);
    // Comparing whole vectors also requires the same number of updates in both runs.
    EXPECT_EQ(first, second);  // the same shake every run
    float moved = 0.0f;
    for (const vec3& p : first) {
        EXPECT_LE(std::fabs(p.x - 5.0f), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(p.y - 5.0f), 0.2f + 1e-4f);
        // Zero strength on z must leave that axis exactly untouched.
        EXPECT_EQ(p.z, 5.0f);
        moved = std::max(moved, std::fabs(p.x - 5.0f));
    }
    // Without a minimum movement, a shake that did nothing would pass all the limits above.
    EXPECT_GT(moved, 0.05f);

    const quat start = tr.localRotation();
    ShakeRotation(tr, 6.0f, 0.5f, 6, 45.0f, true);
    ShakeScale(tr, 0.3f, 0.5f);
    t.Frames(30);
    EXPECT_EQ(tr.localRotation(), start);
    EXPECT_EQ(tr.localScale(), vec3(1.0f));
}

// One rotation to play. The halfway angles matter as much as the end, since a full turn and no
// turn finish in the same orientation.
struct RotateCase {
    const char* name;
    vec3 start;
    vec3 target;
    RotateMode mode;
    vec3 halfway;  // Euler angles halfway (linear ease)
    vec3 end;
};

class RotateModes : public TransformTweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateModes, TurnTheWayTheModeSays) {
    const RotateCase c = GetParam();
    tr.SetLocalEulerAngles(c.start);
    LocalRotate(tr, c.target, 1.0f, c.mode).SetEase(Ease::Linear);
    t.Frames(25);
    EXPECT_LT(Degrees(tr.localRotation(), EulerToQuat(c.halfway)), 0.05f) << c.name;
    t.Frames(25);
    EXPECT_LT(Degrees(tr.localRotation(), EulerToQuat(c.end)), 0.01f) << c.name;
}

// From 350 to 10 the short way is 20 degrees through 0, so halfway is 0. For a target of 360 only
// the halfway value separates the modes: 180 for FastBeyond360, 0 for Fast.
INSTANTIATE_TEST_SUITE_P(
    All, RotateModes,
    ::testing::Values(
        RotateCase{
            "fast takes the short way", {0, 350, 0}, {0, 10, 0}, RotateMode::Fast, {0, 0, 0}, {0, 10, 0}},
        RotateCase{"beyond 360 turns fully",
                   {0, 0, 0},
                   {0, 360, 0},
                   RotateMode::FastBeyond360,
                   {0, 180, 0},
                   {0, 0, 0}},
        RotateCase{
            "fast ignores a full turn", {0, 0, 0}, {0, 360, 0}, RotateMode::Fast, {0, 0, 0}, {0, 0, 0}},
        RotateCase{
            "local full turn", {0, 0, 0}, {360, 0, 0}, RotateMode::LocalAxisAdd, {180, 0, 0}, {0, 0, 0}}));

// A world-axis turn multiplies on the left of the start rotation and an own-axis turn on the
// right. The 90 degree roll about z makes the two orders give different results, which the 10
// degree check confirms.
TEST_F(TransformTweenTest, AxisAddModesTurnAboutWorldOrOwnAxes) {
    tr.SetLocalEulerAngles({0, 0, 90});
    const quat start = tr.rotation();
    Rotate(tr, {0, 90, 0}, 0.1f, RotateMode::WorldAxisAdd).SetEase(Ease::Linear);
    t.Frames(5);
    EXPECT_LT(Degrees(tr.rotation(), EulerToQuat({0, 90, 0}) * start), 0.01f);
    EXPECT_GT(Degrees(tr.rotation(), start * EulerToQuat({0, 90, 0})), 10.0f);

    tr.SetLocalRotation(start);
    LocalRotate(tr, {0, 90, 0}, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    t.Frames(25);
    EXPECT_LT(Degrees(tr.localRotation(), start * EulerToQuat({0, 45, 0})), 0.05f);
    t.Frames(25);
    EXPECT_LT(Degrees(tr.localRotation(), start * EulerToQuat({0, 90, 0})), 0.01f);
}

TEST_F(TransformTweenTest, RelativeAndFromRotations) {
    tr.SetEulerAngles({0, 30, 0});
    Rotate(tr, {0, 45, 0}, 0.1f).SetRelative();
    t.Frames(5);
    EXPECT_LT(Degrees(tr.rotation(), EulerToQuat({0, 75, 0})), 0.01f);
    // From() jumps to the given rotation before any frame runs, then plays back to the 75 degrees
    // held until then (30 + 45).
    Rotate(tr, {0, 0, 0}, 0.1f).From();
    EXPECT_LT(Degrees(tr.rotation(), quat(1, 0, 0, 0)), 0.01f);
    t.Frames(5);
    EXPECT_LT(Degrees(tr.rotation(), EulerToQuat({0, 75, 0})), 0.01f);
}

TEST_F(TransformTweenTest, LookAtFacesThePoint) {
    tr.SetPosition({1, 0, 1});
    LookAt(tr, {4, 0, 1}, 0.2f);
    t.Frames(10);
    ExpectNear(tr.forward(), {1, 0, 0});
}

TEST_F(TransformTweenTest, AxisMovesLeaveTheOtherAxes) {
    GameObject* parent = t.Create("conveyor");
    parent->transform().SetPosition({0, 10, 0});
    tr.SetParent(&parent->transform(), false);
    tr.SetLocalPosition({1, 2, 3});
    // A world x tween and a local z tween run on the same transform together, so each may write
    // only its own axis. World y stays at 12, the parent's 10 plus the local 2.
    MoveX(tr, 12.0f, 0.1f);
    LocalMoveZ(tr, 4.0f, 0.1f);
    t.Frames(5);
    EXPECT_EQ(tr.position(), vec3(12, 12, 4));
    LocalMoveY(tr, 0.0f, 0.1f);
    MoveY(parent->transform(), 0.0f, 0.1f);
    t.Frames(5);
    EXPECT_EQ(tr.position(), vec3(12, 0, 4));
    LocalMove(tr, {0, 0, 0}, 0.1f);
    t.Frames(5);
    EXPECT_EQ(tr.localPosition(), vec3(0.0f));
}

TEST_F(TransformTweenTest, PathsMoveAtEvenSpeedThroughThePoints) {
    Path(tr, {{1, 0, 0}, {1, 1, 0}}, 1.0f).SetEase(Ease::Linear);
    t.Frames(25);
    ExpectNear(tr.position(), {1, 0, 0}, 1e-3f);
    // The path is 2 units long, so 38 of 50 frames cover 1.52 units, which is 0.52 past the
    // corner.
    t.Frames(13);
    ExpectNear(tr.position(), {1, 0.52f, 0}, 1e-3f);
    t.Frames(12);
    EXPECT_EQ(tr.position(), vec3(1, 1, 0));

    // A curve through the same corner passes it halfway (by symmetry); speed-based on its length.
    tr.SetPosition(vec3(0.0f));
    Tween curve =
        Path(tr, {{1, 0, 0}, {1, 1, 0}}, 2.0f, PathType::CatmullRom).SetSpeedBased().SetEase(Ease::Linear);
    t.Frames(1);
    // With SetSpeedBased the 2.0 is units per second, so duration times 2 gives back the curve's
    // length. The frame above lets the tween work out that duration first.
    const float length = curve.Duration() * 2.0f;
    EXPECT_GT(length, 2.0f);  // it swings wide of the straight segments
    EXPECT_LT(length, 2.2f);
    while (curve.IsActive() && curve.Elapsed() + 1e-4f < curve.Duration() * 0.5f) t.Frames(1);
    ExpectNear(tr.position(), {1, 0, 0}, 0.02f);
    t.Frames(100);
    EXPECT_EQ(tr.position(), vec3(1, 1, 0));
}

TEST_F(TransformTweenTest, LocalPathIsRelativeWhenAsked) {
    tr.SetLocalPosition({0, -340, 0});
    // Both points are offsets from the starting position, not from each other: -340 + 10 gives
    // -330, where adding them up would give -320.
    LocalPath(tr, {{0, 10, 0}, {10, 10, 0}}, 0.2f).SetRelative();
    t.Frames(10);
    EXPECT_EQ(tr.localPosition(), vec3(10, -330, 0));
}

TEST_F(TransformTweenTest, DestroyedObjectIsNeverWritten) {
    int kills = 0;
    Sequence s = Sequence::Create()
                     .Append(Move(tr, {1, 0, 0}, 0.1f))
                     .Append(PunchScale(tr, vec3(1.0f), 0.2f))
                     .Append(Jump(tr, {0, 0, 0}, 1.0f, 2, 0.2f).OnKill([&] { ++kills; }));
    Tween standalone = ShakePosition(tr, 1.0f, 1.0f).OnKill([&] { ++kills; });
    // After 0.16 s the move is over, the punch is running and the jump has not had its turn.
    t.Frames(8);
    // tr refers into the destroyed object, so nothing below may use it.
    DestroyImmediate(go);
    t.Frames(40);
    // One kill comes from the jump still waiting in the sequence and one from the standalone
    // shake.
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(standalone.IsActive());
    EXPECT_FALSE(s.IsActive());  // the sequence itself had no owner: it ran out
}

}  // namespace
