// The drag controllers played by pointer events through the engine's input, one frame at a
// time, over a camera looking at items laid out on the z = 0 plane.
#include <gtest/gtest.h>

#include "engine/input/InputService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/state/ContentItem.h"
#include "game/workshop/DragController.h"
#include "game/workshop/PainterCanDragController.h"
#include "game/workshop/PainterDragController.h"
#include "game/workshop/StartDragPosition.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {
namespace {

using engine::GameObject;
using engine::vec2;
using engine::vec3;

// Fixture state is one engine, one camera, one controller and the finger's last pixel. Each
// pointer helper sends its event first and then runs a frame, so a test reads the controller as it
// stands after that frame's updates.
class DragInputTest : public ::testing::Test {
protected:
    // The camera stands ten units in front of the z = 0 plane, and the screen size is set before
    // it is made. The closing frame takes the new components through one update before a test
    // sends its first press.
    void SetUp() override {
        engine::Screen::SetSize(540, 960);
        GameObject* camObject = t.Create("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->transform().SetPosition(vec3(0, 0, -10));
        cam = camObject->AddComponent<engine::render::Camera>();
        drag = t.Create("DragController")->AddComponent<DragController>();
        t.Frames(1);
    }

    // An item root with its drag collider on a direct child, as the trays make them.
    GameObject* Item(const std::string& tag, vec3 at, GameObject* parent = nullptr) {
        // The root carries neither tag nor collider: both go on the child, so a pick that works
        // must climb from the collider it hits to its parent. That is why the tests compare
        // selectedObject with the root returned here.
        GameObject* root = t.Create("Item", parent ? &parent->transform() : nullptr);
        root->transform().SetPosition(at);
        GameObject* collider = t.Create("Collider", &root->transform());
        collider->SetTag(tag);
        collider->AddComponent<engine::physics::BoxCollider>();
        return root;
    }
    // Tests name places in world units and this turns them into the pixel to press. It goes
    // through the same camera, so the presses stay right if the camera is moved in SetUp.
    vec2 PixelOf(vec3 world) const {
        const vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::InputService& In() { return t->Service<engine::InputService>(); }
    // Remembers the pixel, which makes later MoveBy calls relative to this press and lets Up
    // release at the last place reached.
    void Down(vec2 p) {
        pointer = p;
        In().OnPointerDown(p);
        t.Frames(1);
    }
    // One move event is sent however many frames follow: with three frames the finger jumps in the
    // first and rests for the other two.
    void MoveBy(vec2 d, int frames = 1) {
        pointer += d;
        In().OnPointerMove(pointer);
        t.Frames(frames);
    }
    void Hold(int frames) { t.Frames(frames); }
    void Up() {
        In().OnPointerUp(pointer);
        t.Frames(1);
    }

    // The engine owns the scene; cam and drag are plain pointers into it. A test that destroys the
    // controller's object has to point drag at a new one before using it again.
    TestEngine t;
    engine::render::Camera* cam = nullptr;
    DragController* drag = nullptr;
    vec2 pointer{0.0f};
};

// The first move with unequal parts settles what the press means. More vertical than horizontal
// drags the item, more horizontal gives it up to the tray, and an equal move such as (8, 8) keeps
// it held but undecided until a later move tips the balance.
TEST_F(DragInputTest, FirstUnequalMoveDecidesBetweenDragAndScroll) {
    struct Case {
        const char* name;
        std::vector<vec2> moves;  // one per frame, in pixels
        bool held;                // still held after the moves
        bool decided;
    };
    // Held and decided are separate answers. After (8, 8) alone the toy is held with ChekDragging
    // still false; adding (0, 10) turns that true, while adding (10, 0) drops the toy and leaves
    // it false.
    const Case cases[] = {
        {"mostly vertical drags", {{2, 12}}, true, true},
        {"mostly horizontal lets go for the tray", {{12, 2}}, false, false},
        {"equal waits", {{8, 8}}, true, false},
        {"equal then vertical drags", {{8, 8}, {0, 10}}, true, true},
        {"equal then horizontal lets go", {{8, 8}, {10, 0}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* toy = Item("Toy", vec3(0, 0, 0));
        drag->StartDraggingObject("Toy", false);
        Down(PixelOf(vec3(0)));
        ASSERT_EQ(drag->selectedObject.get(), toy);
        for (vec2 m : c.moves) MoveBy(m);
        Hold(1);  // a let-go shows from the next frame
        EXPECT_EQ(drag->selectedObject.get() == toy, c.held);
        EXPECT_EQ(drag->ChekDragging(), c.decided);
        if (c.decided) {
            EXPECT_GT(toy->transform().position().y, 0.01f);  // follows the finger
        }
        if (!c.held) {
            EXPECT_EQ(toy->transform().position(), vec3(0));  // left on its tray
        }
        Up();
        // The cases share one controller, so each ends by disarming it. The toy is then destroyed
        // on the spot, because the next case presses the same pixel and must not hit the old
        // collider.
        drag->StopDraggingObject(true);
        engine::DestroyImmediate(toy);
    }
}

// A tap needs three things at once: tracking switched on, a short hold and little movement. Each
// failing case breaks just one of them.
TEST_F(DragInputTest, TapIsTrackedShortAndStill) {
    struct Case {
        const char* name;
        bool tracking;
        int heldFrames;  // at 0.02 s, counting the press frame
        float pixels;
        bool tap;
    };
    // At 0.02 s a frame, 10 frames make 0.2 s and 13 make 0.26 s, so the time limit is pinned
    // between those two. The moved case lasts just 0.1 s, so its 10 pixels alone rule it out,
    // against the 5 that pass.
    const Case cases[] = {
        {"5 px in 0.2 s tracked", true, 10, 5, true},
        {"5 px in 0.2 s untracked", false, 10, 5, false},
        {"held 0.26 s", true, 13, 5, false},
        {"moved 10 px", true, 5, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* toy = Item("Toy", vec3(0.5f, 0, 0));
        drag->StartDraggingObject("Toy", false);
        drag->isTrackingTap = c.tracking;
        Down(PixelOf(vec3(0.5f, 0, 0)));
        // Down has already run the press frame, hence one frame less here: a case of 10 held
        // frames runs 1 + 9.
        MoveBy({0, c.pixels}, c.heldFrames - 1);
        bool tapSeen = false, upSeen = false;
        In().OnPointerUp(pointer);
        t.Frames(1);
        // Read after exactly one frame, because IsTap and the selection last for the release frame
        // and are both gone after the Hold(1) below.
        tapSeen = drag->IsTap();
        upSeen = drag->isButtonUp && drag->selectedObject.get() == toy;  // the station's frame
        EXPECT_EQ(tapSeen, c.tap);
        EXPECT_TRUE(upSeen);
        // A tap leaves the item where the finger let go; otherwise it is home at once.
        EXPECT_EQ(toy->transform().localPosition() == vec3(0.5f, 0, 0), !c.tap);
        Hold(1);
        EXPECT_FALSE(drag->IsTap());
        EXPECT_FALSE(drag->selectedObject);
        drag->StopDraggingObject(true);
        engine::DestroyImmediate(toy);
    }
}

// A glide runs at fixed speed, so its time follows from the distance. The second half of the test
// checks that a new press takes over a glide in progress without losing the item's original home.
TEST_F(DragInputTest, GlideHomeTakesDistanceOverSpeedAndARepickStopsIt) {
    GameObject* toy = Item("Toy", vec3(0, -1, 0));
    // With true as the last argument the item travels home after the release; the tap test passes
    // false and finds its item home within the release frame.
    drag->StartDraggingObject("Toy", true);
    Down(PixelOf(vec3(0, -1, 0)));
    // The pixel offset of a move from y = -1 to y = 0.75, which is 1.75 world units and gives the
    // round glide time of 0.5 s.
    const vec2 oneUnitUp = PixelOf(vec3(0, 0.75f, 0)) - PixelOf(vec3(0, -1, 0));
    MoveBy(oneUnitUp);
    const float away = glm::length(toy->transform().position() - vec3(0, -1, 0));
    ASSERT_NEAR(away, 1.75f, 0.02f);
    Up();
    // 1.75 units at 3.5 units/s: home after 0.5 s, not before.
    t.Seconds(0.44);
    // Up already ran one 0.02 s frame, so this looks at about 0.46 s of the glide and the next
    // check at about 0.54 s, one on each side of the expected 0.5 s.
    EXPECT_GT(glm::length(toy->transform().position() - vec3(0, -1, 0)), 1e-3f);
    t.Seconds(0.08);
    EXPECT_LT(glm::length(toy->transform().position() - vec3(0, -1, 0)), 1e-4f);

    Down(PixelOf(vec3(0, -1, 0)));
    MoveBy(oneUnitUp);
    Up();
    // With the release frame this is about 0.22 s into a glide of 0.5 s, so the toy is well away
    // from both ends.
    t.Seconds(0.2);
    // Picking it again mid-glide stops the glide where it is.
    const vec3 mid = toy->transform().position();
    // The press goes where the toy is now, not to its home, since the collider travels with it.
    Down(PixelOf(mid));
    ASSERT_EQ(drag->selectedObject.get(), toy);
    // Thirty frames are 0.6 s, longer than the whole glide: had it gone on under the finger, the
    // toy would be home by now.
    Hold(30);
    EXPECT_NEAR(glm::length(toy->transform().position() - mid), 0.0f, 1e-3f);
    Up();
    t.Seconds(1.0);
    // Home is still the first place. If the second pick had recorded the mid-glide position as the
    // start, the toy would come to rest there instead.
    EXPECT_NEAR(glm::length(toy->transform().position() - vec3(0, -1, 0)), 0.0f, 1e-3f);
}

// Dropping an item from code must end the hold although the finger is still down, and arming the
// same tag again must not let that old press pick it up.
TEST_F(DragInputTest, AnItemDroppedMidDragIsNoLongerHeld) {
    GameObject* toy = Item("Toy", vec3(0));
    drag->StartDraggingObject("Toy", false);
    Down(PixelOf(vec3(0)));
    MoveBy({0, 20});
    ASSERT_TRUE(drag->IsDragging("Toy"));
    // The station takes the toy onto the conveyor while the finger still holds.
    drag->StopDraggingObject(false);
    // The tag is armed again with no new press, so the moves below belong to a finger that holds
    // nothing.
    drag->StartDraggingObject("Toy", false);
    const vec3 dropped = toy->transform().position();
    MoveBy({0, 30}, 3);
    EXPECT_FALSE(drag->IsDragging("Toy"));
    EXPECT_FALSE(drag->selectedObject);
    EXPECT_EQ(toy->transform().position(), dropped);
    Up();
}

// Two conditions guard a pick: the collider's tag must be armed and the collider must have a
// parent to pick. The loose collider fails the second, the sticker the first.
TEST_F(DragInputTest, PressPicksTheColliderParentOnlyForArmedTags) {
    GameObject* accessory = Item("Accesoir", vec3(-1, 0, 0));
    GameObject* loose = t.Create("LooseCollider");  // no item above it
    loose->SetTag("Accesoir");
    loose->transform().SetPosition(vec3(1, 0, 0));
    loose->AddComponent<engine::physics::BoxCollider>();
    Item("Sticker", vec3(0, 1.5f, 0));
    drag->StartDraggingObject(std::vector<std::string>{"Accesoir"}, false);

    Down(PixelOf(vec3(-1, 0, 0)));
    EXPECT_EQ(drag->selectedObject.get(), accessory);
    // The picked root now carries a StartDragPosition, which Item did not give it.
    EXPECT_TRUE(accessory->GetComponent<StartDragPosition>());
    Up();
    // The selection outlives the release by a frame, so one more passes before the next presses
    // expect it to be empty.
    Hold(1);
    for (vec3 at : {vec3(1, 0, 0), vec3(0, 1.5f, 0)}) {
        Down(PixelOf(at));
        EXPECT_FALSE(drag->selectedObject);
        Up();
    }
    // Disarmed, nothing is picked at all.
    drag->StopDraggingObject(false);
    Down(PixelOf(vec3(-1, 0, 0)));
    EXPECT_FALSE(drag->selectedObject);
    Up();
}

TEST_F(DragInputTest, StopWithResetPutsTheHeldItemHomeAtOnce) {
    GameObject* sticker = Item("Sticker", vec3(0, -1, 0));
    // This overload also takes an offset for the held item, here 0.4 units upwards.
    drag->StartDraggingObject("Sticker", vec3(0, 0.4f, 0), true);
    Down(PixelOf(vec3(0, -1, 0)));
    MoveBy({0, 40});
    EXPECT_NEAR(sticker->transform().position().y - (-1.0f), 0.4f, 0.6f);
    // The finger is still down and the controller was armed to glide, yet stopping with reset
    // skips the glide: the position is checked with no frame in between.
    drag->StopDraggingObject(true);
    EXPECT_EQ(sticker->transform().localPosition(), vec3(0, -1, 0));
    EXPECT_EQ(drag->objectTag, "");
    Up();
}

// A station's per-frame read: what it sees in its update is this frame's release.
class ReleaseProbe : public engine::Component {
public:
    engine::Ref<DragController> drag;
    int releasesSeen = 0;
    // Counts frames, not events: a release flag that stayed up for two frames with the item still
    // selected would be counted twice.
    void Update() override {
        if (drag && drag->isButtonUp && drag->selectedObject) ++releasesSeen;
    }
};

TEST_F(DragInputTest, StationsReadTheReleaseInTheFrameItHappens) {
    // The probe updates before the controller was created, yet it sees the release.
    auto* probe = t.Create("Station")->AddComponent<ReleaseProbe>();
    // The fixture made its controller before the probe existed. Replacing it turns the order of
    // creation round, which is the order this test is about.
    DestroyImmediate(&drag->gameObject());
    drag = t.Create("DragController2")->AddComponent<DragController>();
    probe->drag = drag;
    t.Frames(1);
    Item("Toy", vec3(0));
    drag->StartDraggingObject("Toy", false);
    Down(PixelOf(vec3(0)));
    MoveBy({0, 20});
    Up();
    // Two further frames give a release that is reported late or repeated the chance to show in
    // the count.
    Hold(2);
    EXPECT_EQ(probe->releasesSeen, 1);
}

// Once a brush has been used, the painter controller takes it up again wherever the finger lands,
// and the drag starts at once without the vertical or horizontal decision.
TEST_F(DragInputTest, BrushIsPickedAgainBelowTheFingerAfterItsFirstUse) {
    // The fixture's own controller is in the scene as well, but it is not armed in this test.
    auto* painter = t.Create("PainterDragController")->AddComponent<PainterDragController>();
    GameObject* brush = Item("Brush", vec3(0, -2, 0));
    GameObject* toy = Item("Toy", vec3(0, 1, 0));
    painter->StartDraggingObject("Brush", false);
    Down(PixelOf(vec3(0, -2, 0)));
    MoveBy({0, 30});
    Up();
    EXPECT_EQ(painter->lastBrush.get(), brush);
    EXPECT_EQ(brush->transform().localScale(), vec3(1.2f));  // the brush in use is outlined
    Hold(1);

    for (vec3 at : {vec3(0, 1, 0), vec3(2.5f, 3, 0)}) {  // on the toy, on nothing
        SCOPED_TRACE(at.x);
        Down(PixelOf(at));
        EXPECT_EQ(painter->selectedObject.get(), brush);
        EXPECT_TRUE(painter->ChekDragging());
        // The scale of 1.2 marks a brush at rest, so taking it up again must bring it back to 1.0.
        EXPECT_EQ(brush->transform().localScale(), vec3(1.0f));
        MoveBy({0, 1});
        // The finger's place is worked out at the controller's own depth, zCoord. The brush hangs
        // 0.65 units below that point: with the finger at y = 1 it stands at 0.35.
        const vec3 finger = cam->ScreenToWorldPoint(vec3(pointer, painter->zCoord));
        EXPECT_NEAR(brush->transform().position().y, finger.y - 0.65f, 1e-3f);
        Up();
        Hold(1);
    }
    // A tray rebuilt under the controller: the destroyed brush is never picked again.
    engine::DestroyImmediate(brush);
    Down(PixelOf(vec3(0, 1, 0)));
    EXPECT_FALSE(painter->selectedObject);
    Up();
    (void)toy;
}

TEST_F(DragInputTest, CanThatPaintsGoesHomeAfterADelayAndIsRaycastThroughWhileHeld) {
    auto* cans = t.Create("PainterCanDragController")->AddComponent<PainterCanDragController>();
    GameObject* can = Item("CanPainter", vec3(0, -2, 0));
    auto* item = can->AddComponent<ContentItem>();
    // ContentItem needs to be told which collider is dragged; Item made it as the root's first
    // child.
    item->dragCollider = can->transform().GetChild(0)->gameObject().GetComponent<engine::physics::Collider>();
    bool paints = true;
    // The callback holds paints by reference, so the assignment further down changes the
    // controller's answer without setting the callback again.
    cans->toyCanPainter = [&] { return paints; };
    cans->StartDraggingObject("CanPainter", false);

    Down(PixelOf(vec3(0, -2, 0)));
    MoveBy({0, 30});
    // While the can is held its collider is off, so a ray from the finger reaches what lies behind
    // it. The release frame switches it on again, even though the can has not gone home yet.
    EXPECT_FALSE(item->dragCollider->enabled());
    Up();
    EXPECT_TRUE(item->dragCollider->enabled());
    EXPECT_NE(can->transform().localPosition(), vec3(0, -2, 0));
    // With the release frame 0.34 s have passed, enough for the delay to run out and the can to be
    // back.
    t.Seconds(0.32);
    EXPECT_EQ(can->transform().localPosition(), vec3(0, -2, 0));

    paints = false;  // a drop beside the toy goes home at once
    Down(PixelOf(vec3(0, -2, 0)));
    MoveBy({0, 30});
    Up();
    EXPECT_EQ(can->transform().localPosition(), vec3(0, -2, 0));
}

}  // namespace
}  // namespace tw::test
