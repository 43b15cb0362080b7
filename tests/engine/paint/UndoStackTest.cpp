/*
 * Checks that an undo stack brings layers back to their exact earlier pixels while keeping copies
 * only of overwritten tiles. The order of calls matters: AddLayer registers a layer, StoreAll
 * opens a state, later painting saves the old tiles into it, and UndoAll puts them back and drops
 * the state. The fixture stamps two layers of different sizes with one sphere, so a single state
 * spans both. Cost is observed from outside through memoryBytes and stateCount.
 */
#include <gtest/gtest.h>

#include "PaintTestUtil.h"
#include "engine/paint/ChannelCounter.h"
#include "engine/paint/SpherePainter.h"
#include "engine/paint/UndoStack.h"

using namespace painttest;

namespace {

class UndoStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        layer = QuadLayer(256);
        other = QuadLayer(64);
        undo.AddLayer(layer);
        undo.AddLayer(other);
        targets = {{layer.get(), mat4(1)}, {other.get(), mat4(1)}};
        sphere.radius = 0.2f;
    }
    void Stamp(vec3 at, Color c) {
        sphere.color = c;
        sphere.Paint(targets, at);
    }
    // Declared before targets and undo, so these pointers are destroyed after them; targets holds
    // only raw pointers to the layers.
    PaintLayerPtr layer, other;
    std::vector<PaintTarget> targets;
    UndoStack undo{8};
    SpherePainter sphere;
};

TEST_F(UndoStackTest, UndoRestoresEveryLayerExactly) {
    // Painting before the store means the undo has to bring back a picture and not just a blank
    // layer.
    Stamp(vec3(0.1f, 0, 0), Color::green());
    const auto before = Pixels(*layer), beforeOther = Pixels(*other);
    undo.StoreAll();
    Stamp(vec3(0.2f, 0.1f, 0), Color::red());
    Stamp(vec3(-0.5f, 0.5f, 0), Color::blue());
    ASSERT_NE(Pixels(*layer), before);
    ASSERT_NE(Pixels(*other), beforeOther);
    // Cleared here so that a dirty rectangle seen after the undo can only come from the restore.
    layer->texture()->ClearDirty();
    EXPECT_TRUE(undo.UndoAll());
    EXPECT_EQ(Pixels(*layer), before);
    EXPECT_EQ(Pixels(*other), beforeOther);
    EXPECT_FALSE(layer->texture()->dirtyRect().empty()) << "restored tiles are uploaded";
    EXPECT_FALSE(undo.UndoAll()) << "no state left";
    EXPECT_EQ(undo.memoryBytes(), 0u);
}

TEST_F(UndoStackTest, StatesStepBackOneAtATime) {
    const auto s0 = Pixels(*layer);
    undo.StoreAll();
    Stamp(vec3(0, 0, 0), Color::red());
    const auto s1 = Pixels(*layer);
    undo.StoreAll();
    Stamp(vec3(0.1f, 0, 0), Color::blue());
    EXPECT_EQ(undo.stateCount(), 2);
    EXPECT_TRUE(undo.UndoAll());
    EXPECT_EQ(Pixels(*layer), s1);
    // Painting after an undo, partly over the same tiles, then undoing once more goes back to s0.
    Stamp(vec3(-0.1f, 0.05f, 0), Color::green());
    // This corner is far from both earlier stamps, so its tiles are not yet held by the remaining
    // state. They must be saved now, or the last undo would leave green behind.
    Stamp(vec3(0.8f, -0.8f, 0), Color::green());
    EXPECT_TRUE(undo.UndoAll());
    EXPECT_EQ(Pixels(*layer), s0);
}

TEST_F(UndoStackTest, OnlyChangedTilesAreKept) {
    undo.StoreAll();
    EXPECT_EQ(undo.memoryBytes(), 0u) << "storing copies nothing";
    sphere.radius = 0.05f;  // ~6 texels on the 256 layer, ~2 on the 64 one
    Stamp(vec3(0.3f, 0.3f, 0), Color::red());
    const size_t tile = PaintLayer::kTileSize * PaintLayer::kTileSize * sizeof(Color32);
    EXPECT_GT(undo.memoryBytes(), 0u);
    // A stamp smaller than a tile touches at most four tiles, when it straddles a corner, and
    // there are two layers: 4 * 2 = 8.
    EXPECT_LE(undo.memoryBytes(), 8 * tile);
    EXPECT_LT(undo.memoryBytes(), 256 * 256 * sizeof(Color32) / 16);
    // Painting the same tiles again keeps the first copy only.
    const size_t first = undo.memoryBytes();
    // A second copy would hold the red paint and not the pixels from the time of the store, so the
    // first one has to stand.
    Stamp(vec3(0.3f, 0.3f, 0), Color::blue());
    EXPECT_EQ(undo.memoryBytes(), first);
}

TEST_F(UndoStackTest, TheNumberOfStatesIsCapped) {
    undo.SetMaxStates(3);
    for (int i = 0; i < 10; ++i) {
        undo.StoreAll();
        // The ten stamps run from x = -0.9 to 0.9, so the states do not all hold the same tiles.
        Stamp(vec3(-0.9f + 0.2f * i, 0, 0), Color(0.1f * i, 0, 1, 1));
    }
    EXPECT_EQ(undo.stateCount(), 3);
    const size_t capped = undo.memoryBytes();
    for (int i = 0; i < 10; ++i) {
        undo.StoreAll();
        Stamp(vec3(-0.9f + 0.2f * i, 0.5f, 0), Color(0.1f * i, 1, 0, 1));
    }
    EXPECT_EQ(undo.stateCount(), 3);
    // The second row of stamps may cross more tile borders than the first, hence a factor of 2 and
    // not equality.
    EXPECT_LE(undo.memoryBytes(), 2 * capped) << "memory stays bounded by the cap";
    int undone = 0;
    while (undo.UndoAll()) ++undone;
    EXPECT_EQ(undone, 3);
}

TEST_F(UndoStackTest, OnUndoAllIsRaisedAfterTheRestore) {
    const auto before = Pixels(*layer);
    undo.StoreAll();
    Stamp(vec3(0), Color::red());
    int calls = 0;
    // The pixels are compared inside the callback because that moment is what is tested. The call
    // count afterwards proves that the comparison ran at all.
    undo.OnUndoAll.Add([&] {
        ++calls;
        EXPECT_EQ(Pixels(*layer), before);
    });
    undo.UndoAll();
    undo.UndoAll();  // nothing to undo: not raised
    EXPECT_EQ(calls, 1);
}

TEST_F(UndoStackTest, CountersFollowAnUndo) {
    ChannelCounter counter(layer, 127, 3);
    undo.StoreAll();
    Stamp(vec3(0), Color::red());
    // The counter is refreshed before each reading, so this count and the one after the undo both
    // describe the current pixels.
    counter.Refresh();
    EXPECT_GT(counter.CountA(), 0);
    undo.UndoAll();
    counter.Refresh();
    EXPECT_EQ(counter.CountA(), 0);
}

TEST_F(UndoStackTest, NothingIsKeptBeforeTheFirstStore) {
    Stamp(vec3(0), Color::red());
    EXPECT_EQ(undo.memoryBytes(), 0u);
    EXPECT_FALSE(undo.UndoAll());
}

TEST(UndoStack, ALayerBelongsToOneStackAndLeavesCleanly) {
    const PaintLayerPtr layer = QuadLayer(32);
    {
        UndoStack a, b;
        EXPECT_TRUE(a.AddLayer(layer));
        EXPECT_FALSE(b.AddLayer(layer));
        a.StoreAll();
        SpherePainter sphere;
        sphere.radius = 0.5f;
        sphere.Paint(PaintTarget{layer.get()}, vec3(0));
        EXPECT_GT(a.memoryBytes(), 0u);
        a.RemoveLayer(layer);
        EXPECT_EQ(a.memoryBytes(), 0u);
        // Works only because the first stack has let the layer go. The layer is still registered
        // here when the scope ends, so the stack's destruction must detach it, or the stamp below
        // would reach a stack that no longer exists.
        EXPECT_TRUE(b.AddLayer(layer));
    }
    // Both stacks are gone; painting still works and keeps nothing.
    SpherePainter sphere;
    sphere.radius = 0.5f;
    sphere.color = Color::blue();
    EXPECT_GT(sphere.Paint(PaintTarget{layer.get()}, vec3(0)), 0);
}

}  // namespace
