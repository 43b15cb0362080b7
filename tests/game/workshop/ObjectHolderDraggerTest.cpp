// The item tray scrolled by pointer events and snapped onto its slots: a straight path from
// x = 0 to x = 4 with slots every unit, seen by a camera looking at the z = 0 plane.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/workshop/ObjectHolderDragger.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {
namespace {

using engine::GameObject;
using engine::vec2;
using engine::vec3;

// Each test puts the tray at a known distance or feeds it pointer events, runs the engine long
// enough for the motion to end, then reads currentDistance. Distances run along the path and not
// along x, so tests place the tray by distance and need world points only for touches.
class ObjectHolderDraggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(540, 960);
        GameObject* camObject = t.Create("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->transform().SetPosition(vec3(0, 0, -10));
        cam = camObject->AddComponent<engine::render::Camera>();
        GameObject* trayObject = t.Create("Tray");
        trayObject->AddComponent<engine::physics::BoxCollider>()->SetSize(vec3(6, 1, 0.2f));
        tray = trayObject->AddComponent<ObjectHolderDragger>();
        // The path is 4 units long, so a distance d lies at local x = d - 2: distance 4 is x = 2
        // and distance 0 is x = -2. The path is set before the first frame, after which the tray
        // stands at its end.
        tray->SetPath(engine::path::BezierPath({vec3(-2, 0, 0), vec3(2, 0, 0)}));
        t.Frames(1);
    }
    // Runs engine time and then reads the distance without checking that the motion is over, so
    // the given seconds must outlast the inertia and the snap together.
    float SettledDistance(double seconds = 3.0) {
        t.Seconds(seconds);
        return tray->currentDistance;
    }
    // Drops the depth of the projected point, because the pointer events take plain pixel
    // positions.
    vec2 PixelOf(vec3 world) const {
        const vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::InputService& In() { return t->Service<engine::InputService>(); }

    TestEngine t;
    engine::render::Camera* cam = nullptr;
    ObjectHolderDragger* tray = nullptr;
};

TEST_F(ObjectHolderDraggerTest, StartsAtTheEndOfItsPath) {
    EXPECT_FLOAT_EQ(tray->currentDistance, 4.0f);
    EXPECT_NEAR(tray->transform().localPosition().x, 2.0f, 1e-4f);
}

// A tie goes down: 2.5 ends on 2 while 2.6 ends on 3. In the inertia case the tray must coast from
// 1.0 past 2.5, or the snap would pull it back to 2.
TEST_F(ObjectHolderDraggerTest, SnapsOntoOneSlotAndEndsExactlyThere) {
    struct Case {
        const char* name;
        float from;
        float inertia;  // the release's last move x 2
        float slot;
    };
    const Case cases[] = {
        {"a small release snaps at once", 2.3f, 0.08f, 2.0f},
        {"exactly half a spacing ends on one slot", 2.5f, 0.0f, 2.0f},
        {"past half goes up", 2.6f, 0.0f, 3.0f},
        {"inertia carries on first", 1.0f, 0.3f, 3.0f},
        {"beyond the last slot comes back", 3.9f, 0.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tray->MoveObjectHolderDistance(c.from);
        // The routine runs up to its first wait inside this call, so the check below can see the
        // snap already started without a frame in between.
        tray->StartRoutine(tray->InertionMove(c.inertia));
        // No inertia step before the snap: it starts with the release.
        EXPECT_EQ(tray->IsCalibrating(), c.inertia <= ObjectHolderDragger::kInertiaEnd);
        EXPECT_FLOAT_EQ(SettledDistance(), c.slot);
        EXPECT_FALSE(tray->IsCalibrating());
        EXPECT_FLOAT_EQ(SettledDistance(1.0), c.slot);  // and stays
    }
}

// Snapping needs both a spacing above zero and a path with length. Each half of the test takes one
// of them away and expects no snap to start.
TEST_F(ObjectHolderDraggerTest, TraysWithoutSlotsAreRefusedNotLoopedOver) {
    tray->distanceBetweenObjects = 0.0f;
    tray->MoveObjectHolderDistance(1.3f);
    tray->MoveToClosestPoint();
    EXPECT_FALSE(tray->IsCalibrating());
    // Half a second of frames shows that no delayed snap pulls the tray off 1.3 either.
    EXPECT_FLOAT_EQ(SettledDistance(0.5), 1.3f);

    tray->distanceBetweenObjects = 1.0f;
    // An empty path has no length, so the move by 1 that follows has nowhere to go and the
    // distance ends at 0.
    tray->SetPath(engine::path::BezierPath());
    tray->MoveObjectHolder(1.0f);
    tray->MoveToClosestPoint();
    EXPECT_FALSE(tray->IsCalibrating());
    EXPECT_FLOAT_EQ(tray->currentDistance, 0.0f);
}

TEST_F(ObjectHolderDraggerTest, HorizontalSwipeScrollsVerticalOneIsLeftToTheItems) {
    struct Case {
        const char* name;
        vec2 firstMove;
        bool scrolls;
    };
    const Case cases[] = {
        {"leftwards", {-30, 2}, true},
        {"upwards", {2, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the far end for each case, so that a leftward swipe has the whole path to scroll
        // through.
        tray->MoveObjectHolderDistance(4.0f);
        t.Frames(1);
        vec2 p = PixelOf(vec3(1.5f, 0, 0));
        In().OnPointerDown(p);
        t.Frames(1);
        // The same step is added four times, 120 pixels along the main axis in all, with a frame
        // after each so that the tray meets the moves one at a time.
        for (int i = 0; i < 4; ++i) {
            p += c.firstMove;
            In().OnPointerMove(p);
            t.Frames(1);
        }
        In().OnPointerUp(p);
        const float settled = SettledDistance();
        if (c.scrolls) {
            EXPECT_LT(settled, 4.0f);
        } else {
            EXPECT_FLOAT_EQ(settled, 4.0f);
        }
        // With slots one unit apart a settled distance is a whole number, whether the tray
        // scrolled or stayed.
        EXPECT_NEAR(settled, std::round(settled), 1e-4f);
    }
}

TEST_F(ObjectHolderDraggerTest, HideMoveSlidesToTheStartWithinASecond) {
    tray->StartRoutine(tray->HideMove());
    t.Seconds(0.5);
    EXPECT_NEAR(tray->currentDistance, 2.0f, 0.1f);
    t.Seconds(0.6);
    EXPECT_NEAR(tray->currentDistance, 0.0f, 0.1f);
}

}  // namespace
}  // namespace tw::test
