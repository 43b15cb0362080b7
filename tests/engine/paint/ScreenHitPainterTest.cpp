/*
 * Drives a painter with pointer phases, rays and ready-made hits, and checks when it stamps,
 * where, and in which order it raises events and stores undo states. By default a stroke stamps
 * once, on release; in the held mode it stamps on each frame with a hit. The hit gives the stamp's
 * position and the ray or surface normal its direction. A decal or a sphere then paints the
 * targets, with the undo state stored before any pixel changes.
 */
#include <gtest/gtest.h>

#include "PaintTestUtil.h"
#include "engine/paint/ScreenHitPainter.h"

using namespace painttest;

namespace {

class ScreenHitPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        layer = QuadLayer(32);
        other = QuadLayer(32);
        undo.AddLayer(layer);
        undo.AddLayer(other);
        // Both quads share one placement, so a stamp on one also reaches the other unless the
        // painter is told to keep to the hit layer.
        targets = {{layer.get(), mat4(1)}, {other.get(), mat4(1)}};
        decal.radius = 0.25f;
        decal.color = Color::red();
        painter.decal = &decal;
        painter.undo = &undo;
    }
    // The flag is static and outlives the fixture, so leaving it set would shift touch positions
    // in later tests.
    void TearDown() override { ScreenHitPainter::isNeededTouchOffset = false; }
    // A ray from the camera side straight at (x, y) on the quad.
    Ray RayAt(float x, float y) const { return Ray(vec3(x, y, -5), vec3(0, 0, 1)); }
    // Matches RayAt: starting at z = -5, the ray meets the quad after 5 units, and the normal
    // points back towards the camera.
    PaintHit HitAt(float x, float y) const { return {layer.get(), vec3(x, y, 0), vec3(0, 0, -1), 5.0f}; }

    // The targets and the painter keep raw pointers to the members declared above them. Members
    // are destroyed in reverse order, so the pointers go before what they point to.
    PaintLayerPtr layer, other;
    std::vector<PaintTarget> targets;
    UndoStack undo;
    DecalPainter decal;
    ScreenHitPainter painter;
};

TEST_F(ScreenHitPainterTest, TouchOffsetRaisesTheFingerWhileSet) {
    EXPECT_EQ(ScreenHitPainter::TouchPosition(vec2(10, 20)), vec2(10, 20));
    ScreenHitPainter::isNeededTouchOffset = true;
    // The offset adds 100 to y and leaves x alone.
    EXPECT_EQ(ScreenHitPainter::TouchPosition(vec2(10, 20)), vec2(10, 120));
}

TEST_F(ScreenHitPainterTest, ReleaseRaisesStickerUsedThenStoresThenPaints) {
    painter.storeStates = true;
    // Pixels returns a copy, so this snapshot stays as it was while the layer is painted.
    const auto before = Pixels(*layer);
    std::vector<std::string> order;
    painter.OnStickerUsed.Add([&] {
        order.push_back("used");
        EXPECT_EQ(undo.stateCount(), 0) << "raised before the undo state is stored";
    });
    painter.OnBeforeStamp.Add([&](const PaintHit& hit) {
        order.push_back("before");
        EXPECT_EQ(undo.stateCount(), 1);
        EXPECT_EQ(hit.layer, layer.get());
        EXPECT_EQ(Pixels(*layer), before);
    });
    painter.OnAfterStamp.Add([&](const PaintHit&) {
        order.push_back("after");
        EXPECT_NE(Pixels(*layer), before);
    });
    const PaintHit hit = HitAt(0.5f, 0.5f);
    EXPECT_FALSE(painter.HandlePointer(PointerPhase::Down, RayAt(0.5f, 0.5f), &hit, targets));
    EXPECT_FALSE(painter.HandlePointer(PointerPhase::Held, RayAt(0.5f, 0.5f), &hit, targets));
    EXPECT_EQ(PaintedCount(*layer), 0) << "nothing until the finger lifts";
    EXPECT_TRUE(painter.HandlePointer(PointerPhase::Up, RayAt(0.5f, 0.5f), &hit, targets));
    EXPECT_EQ(order, (std::vector<std::string>{"used", "before", "after"}));
    // Texel 24 is at 49 / 32 - 1 = 0.531, inside the decal's reach of 0.25 around 0.5. Texel 8 is
    // at -0.469, well outside it.
    EXPECT_EQ(layer->texture()->GetPixel(24, 24), Color32(255, 0, 0, 255));
    EXPECT_EQ(layer->texture()->GetPixel(8, 8).a, 0);
    // The sticker can be taken off again.
    EXPECT_TRUE(undo.UndoAll());
    EXPECT_EQ(Pixels(*layer), before);
}

TEST_F(ScreenHitPainterTest, AMissPaintsNothingAndRaisesNothing) {
    painter.storeStates = true;
    int events = 0;
    painter.OnStickerUsed.Add([&] { ++events; });
    painter.OnBeforeStamp.Add([&](const PaintHit&) { ++events; });
    // A null hit stands for a ray that met nothing. Even on release it must leave no undo state
    // behind, or a later undo would appear to do nothing.
    EXPECT_FALSE(painter.HandlePointer(PointerPhase::Up, RayAt(9, 9), nullptr, targets));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(undo.stateCount(), 0);
}

TEST_F(ScreenHitPainterTest, WhileHeldPaintsEveryFrameAndStoresOncePerStroke) {
    painter.paintIn = ScreenHitPainter::PaintIn::WhileHeld;
    painter.storeStates = true;
    const PaintHit a = HitAt(-0.5f, -0.5f), b = HitAt(0.5f, -0.5f);
    EXPECT_TRUE(painter.HandlePointer(PointerPhase::Down, RayAt(-0.5f, -0.5f), &a, targets));
    EXPECT_TRUE(painter.HandlePointer(PointerPhase::Held, RayAt(0.5f, -0.5f), &b, targets));
    // A miss in the middle of a stroke paints nothing but does not end the stroke, so the state
    // count below is still 1.
    EXPECT_FALSE(painter.HandlePointer(PointerPhase::Held, RayAt(5, 5), nullptr, targets));
    // In this mode the release only ends the stroke; it does not stamp, even with a valid hit.
    EXPECT_FALSE(painter.HandlePointer(PointerPhase::Up, RayAt(0.5f, -0.5f), &b, targets));
    EXPECT_EQ(undo.stateCount(), 1);
    EXPECT_TRUE(Painted(*layer, 8, 8));
    EXPECT_TRUE(Painted(*layer, 24, 8));
    EXPECT_FALSE(Painted(*layer, 24, 24));
    const PaintHit c = HitAt(0.5f, 0.5f);
    painter.HandlePointer(PointerPhase::Down, RayAt(0.5f, 0.5f), &c, targets);
    EXPECT_EQ(undo.stateCount(), 2) << "a new stroke stores again";
}

TEST_F(ScreenHitPainterTest, OnlyTheHitLayerWhenAsked) {
    const PaintHit hit = HitAt(0, 0);
    painter.Stamp(RayAt(0, 0), hit, targets);
    EXPECT_GT(PaintedCount(*other), 0);
    // Clears the paint of the first stamp, so the count below shows only what the second one does.
    other->texture()->Fill(Color32(255, 255, 255, 0));
    painter.onlyHitLayer = true;
    // The hit layer is already red here, so a new colour is needed to prove that the second stamp
    // reached it.
    decal.color = Color::blue();
    painter.Stamp(RayAt(0, 0), hit, targets);
    EXPECT_EQ(PaintedCount(*other), 0);
    EXPECT_EQ(layer->texture()->GetPixel(16, 16), Color32(0, 0, 255, 255));
}

TEST_F(ScreenHitPainterTest, StampFacesAlongTheRayOrAgainstTheNormal) {
    // A slanted ray: along the ray the decal's +Z is the ray; against the normal it is +Z.
    const Ray slanted(vec3(-3, 0, -3), vec3(1, 0, 1));
    const PaintHit hit = HitAt(0, 0);
    // Column 2 of the matrix is the decal's forward axis, column 1 its up axis and column 3 its
    // position. A dot product of 1 means the axes are parallel, and it also relies on the ray
    // holding a unit direction.
    EXPECT_NEAR(glm::dot(glm::normalize(vec3(painter.StampMatrix(slanted, hit)[2])), slanted.direction), 1.0f,
                1e-5f);
    painter.alongNormal = true;
    const mat4 m = painter.StampMatrix(slanted, hit);
    EXPECT_NEAR(glm::dot(glm::normalize(vec3(m[2])), vec3(0, 0, 1)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(glm::normalize(vec3(m[1])), vec3(0, 1, 0)), 1.0f, 1e-5f) << "up stays up";
    EXPECT_EQ(vec3(m[3]), hit.point);
}

TEST_F(ScreenHitPainterTest, SpherePainterStampsAtTheHitPoint) {
    SpherePainter sphere;
    sphere.radius = 0.2f;
    // With no decal set, the paint found below can only come from the sphere.
    painter.decal = nullptr;
    painter.sphere = &sphere;
    painter.Stamp(RayAt(-0.5f, 0.5f), HitAt(-0.5f, 0.5f), targets);
    EXPECT_TRUE(Painted(*layer, 8, 24));
    EXPECT_FALSE(Painted(*layer, 24, 8));
}

}  // namespace
