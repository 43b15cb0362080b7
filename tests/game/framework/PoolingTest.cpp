/*
 * Tests pooling from a plain count of idle copies up to whole placements. Prefabs are registered
 * by name with a function that fills the root object, and a pool then builds its copies from that
 * name. GenericPooler and AutoPooler are created as scene components in SetUp, and the PoolingExt
 * calls take no pooler as argument, so they rely on those components being there. An element is
 * idle in its pool, is commissioned when handed out, and goes back either by its own Decommission
 * or by the timed sweep of the AutoPooler. Most tests run a frame before they check what was
 * destroyed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "game/framework/Pooling.h"
#include "tests/harness/TestEngine.h"

using namespace tw;
using namespace tw::Pooling;

namespace {

// The availability answer is a plain flag, so a test decides when an element counts as finished
// and can be taken back by the AutoPooler.
struct Pooled : IGenericPoolElement {
    bool finished = false;
    bool IsAvailable() const override { return finished; }
};

class PoolingTest : public ::testing::Test {
protected:
    // Runs before each test, so the prefab names exist by the time a pool asks for them. "Bare"
    // adds no component on purpose: its copies are what the error test needs.
    void SetUp() override {
        engine::Prefab::Register("Pooled", [](engine::GameObject& root) { root.AddComponent<Pooled>(); });
        engine::Prefab::Register("Bare", [](engine::GameObject&) {});
        pooler = t.Create("Pooler")->AddComponent<GenericPooler>();
        autoPooler = t.Create("AutoPooler")->AddComponent<AutoPooler>();
    }
    size_t Available(GenericPooler& p) { return p.PoolOf("Pooled")->AvailableElementsCount(); }
    test::TestEngine t;
    GenericPooler* pooler = nullptr;
    AutoPooler* autoPooler = nullptr;
    // Declared after the engine, so it is built once the engine stands and is destroyed before it.
    engine::LogCapture logs;
};

TEST_F(PoolingTest, SustainLeavesExactlyTheCountAndTrimToZeroKeepsAll) {
    struct Case {
        const char* prefab;
        int before, sustain;
    };
    // The three rows cover shrinking, growing and no change. With a target of 3, "Five" has to
    // lose two copies, "One" has to gain two, and "Three" stays as it is. Each row has its own
    // prefab name, so no row starts with copies left by another.
    for (const Case& c : {Case{"Five", 5, 3}, Case{"One", 1, 3}, Case{"Three", 3, 3}}) {
        engine::Prefab::Register(c.prefab, [](engine::GameObject& root) { root.AddComponent<Pooled>(); });
        pooler->SustainPool(c.prefab, c.before, {}, false);
        ASSERT_EQ(pooler->PoolOf(c.prefab)->AvailableElementsCount(), static_cast<size_t>(c.before));
        pooler->SustainPool(c.prefab, c.sustain, {}, false);
        // Surplus copies are destroyed through the engine, so a frame passes before the counts are
        // read.
        t.Frames(1);
        EXPECT_EQ(pooler->PoolOf(c.prefab)->AvailableElementsCount(), 3u) << c.prefab;
        // Zero does not empty the pool here: the count is still 3 afterwards.
        pooler->PoolOf(c.prefab)->TrimTo(0);
        EXPECT_EQ(pooler->PoolOf(c.prefab)->AvailableElementsCount(), 3u) << c.prefab;
    }
    // Three pools of three give 9. Had the two surplus copies of "Five" only been dropped from the
    // list, the search would find 11. The argument true makes the search reach the idle, inactive
    // copies too.
    EXPECT_EQ(engine::FindObjectsOfType<Pooled>(true).size(), 9u) << "trimmed copies are destroyed";
}

TEST_F(PoolingTest, DestroyedElementLeavesItsPool) {
    pooler->SustainPool("Pooled", 2, {}, false);
    // Destroys a pooled copy directly instead of through the pooler, so the pool has to notice the
    // loss by itself.
    engine::Destroy(&engine::FindObjectsOfType<Pooled>(true).front()->gameObject());
    t.Frames(1);
    EXPECT_EQ(Available(*pooler), 1u);
    // One idle copy is left for two requests. The first can use it, the second needs a new one,
    // and neither may get the destroyed copy or share an element with the other.
    Pooled* a = PoolingExt::Pool<Pooled>("Pooled");
    Pooled* b = PoolingExt::Pool<Pooled>("Pooled");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
}

TEST_F(PoolingTest, HandedOutElementComesBackAndIsReused) {
    Pooled* a = PoolingExt::Pool<Pooled>("Pooled");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsCommissioned);
    EXPECT_TRUE(a->gameObject().activeSelf());
    a->Decommission();
    EXPECT_FALSE(a->IsCommissioned);
    EXPECT_FALSE(a->gameObject().activeSelf());
    // The same pointer shows that the idle copy was handed out again and no second one was built.
    EXPECT_EQ(PoolingExt::Pool<Pooled>("Pooled"), a);
}

TEST_F(PoolingTest, AutoPoolerTakesBackFinishedElementsEveryFiveSeconds) {
    Pooled* e = PoolingExt::AutoPool<Pooled>("Pooled", {1, 2, 3});
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->UsesAutoPool);
    // Being finished is not enough to go back at once. At 4.9 s the element is still commissioned;
    // the further 0.2 s brings the clock to 5.1 s, past the five-second sweep, and only then is it
    // idle again.
    e->finished = true;
    t.Seconds(4.9);
    EXPECT_TRUE(e->IsCommissioned);
    t.Seconds(0.2);
    EXPECT_FALSE(e->IsCommissioned);
    EXPECT_EQ(autoPooler->PoolOf("Pooled")->AvailableElementsCount(), 1u);
}

TEST_F(PoolingTest, CopyWithoutTheComponentOrOfAnUnknownPoolIsDestroyedWithAnError) {
    EXPECT_EQ(PoolingExt::Pool<Pooled>("Bare"), nullptr);
    t.Frames(1);
    // A null result must not leave the useless copy behind in the scene, so the test looks for it
    // under its clone name after a frame.
    EXPECT_EQ(engine::GameObject::Find("Bare(Clone)"), nullptr);
    EXPECT_EQ(logs.Count("has no poolable component"), 1);

    Pooled* stray = t.Create("Stray")->AddComponent<Pooled>();
    // A reference that matches none of the pools made here, so the return finds no owner and the
    // object is destroyed instead of being kept.
    stray->PoolRef = 999999;
    PoolingExt::ReturnToPool(stray);
    t.Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Stray"), nullptr);
    EXPECT_EQ(logs.Count("belongs to no pool"), 1);
}

// One row per InstantiateFromPool overload: the call to make, and the three facts about the
// resulting copy that follow from its arguments.
struct PlacementCase {
    const char* name;
    std::function<Pooled*(GenericPooler&, engine::Transform* parent)> take;
    bool parented;
    bool moved;    // at (5, 6, 7) in the world
    bool rotated;  // 90 degrees about Y in the world
};

class PoolPlacementTest : public PoolingTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PoolPlacementTest, EachShapePlacesTheCopyAsItsArgumentsSay) {
    const engine::vec3 at(5, 6, 7);
    engine::GameObject* parent = t.Create("Parent");
    // The parent stands away from the origin so that world and local positions differ. A copy
    // wrongly placed at local (5, 6, 7) would stand at (105, 6, 7) in the world and fail the
    // check.
    parent->transform().SetPosition(engine::vec3(100, 0, 0));
    Pooled* e = GetParam().take(*pooler, &parent->transform());
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->IsCommissioned);
    EXPECT_EQ(e->transform().parent() == &parent->transform(), GetParam().parented);
    if (GetParam().moved) {
        EXPECT_NEAR(glm::distance(e->transform().position(), at), 0.0f, 1e-4f);
    } else if (GetParam().parented) {
        // With a parent but no position, the copy stays at the world origin, which is local x =
        // -100 under this parent. Taking on the parent's place would give a distance of 100.
        EXPECT_NEAR(glm::distance(e->transform().position(), engine::vec3(0.0f)), 0.0f, 1e-4f)
            << "the world position stays";
    }
    // Measures the size of the turn only, not its axis: 0 degrees for an unturned copy, 90 for
    // kTurn.
    const float angle = glm::degrees(glm::angle(e->transform().rotation()));
    EXPECT_NEAR(angle, GetParam().rotated ? 90.0f : 0.0f, 1e-2f);
}

// At namespace scope, so the table's lambdas can use both constants without capturing them.
const engine::vec3 kAt(5, 6, 7);
const engine::quat kTurn = engine::EulerToQuat(engine::vec3(0, 90, 0));

// Position, rotation and parent are each given or left out, which makes 2 x 2 x 2 = 8 rows. The
// flags of a row, in the order parented, moved, rotated, must match the arguments its lambda
// passes.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PoolPlacementTest,
    ::testing::Values(
        PlacementCase{"Template", [](GenericPooler& p, engine::Transform*) { return p.InstantiateFromPool<Pooled>("Pooled"); },
                      false, false, false},
        PlacementCase{"Rotation",
                      [](GenericPooler& p, engine::Transform*) { return p.InstantiateFromPool<Pooled>("Pooled", kTurn); },
                      false, false, true},
        PlacementCase{"Position",
                      [](GenericPooler& p, engine::Transform*) { return p.InstantiateFromPool<Pooled>("Pooled", kAt); },
                      false, true, false},
        PlacementCase{"Parent",
                      [](GenericPooler& p, engine::Transform* parent) {
                          return p.InstantiateFromPool<Pooled>("Pooled", parent, true);
                      },
                      true, false, false},
        PlacementCase{"PositionRotation",
                      [](GenericPooler& p, engine::Transform*) {
                          return p.InstantiateFromPool<Pooled>("Pooled", kAt, kTurn);
                      },
                      false, true, true},
        PlacementCase{"RotationParent",
                      [](GenericPooler& p, engine::Transform* parent) {
                          return p.InstantiateFromPool<Pooled>("Pooled", kTurn, parent, true);
                      },
                      true, false, true},
        PlacementCase{"PositionParent",
                      [](GenericPooler& p, engine::Transform* parent) {
                          return p.InstantiateFromPool<Pooled>("Pooled", kAt, parent, true);
                      },
                      true, true, false},
        PlacementCase{"All",
                      [](GenericPooler& p, engine::Transform* parent) {
                          return p.InstantiateFromPool<Pooled>("Pooled", kAt, kTurn, parent, true);
                      },
                      true, true, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PoolingTest, PreWarmerWarnsOfADuplicateOnceAndWarmsEveryEntryInOrder) {
    engine::GameObject* go = t.Create("PreWarmer");
    // Inactive while the list is filled, because the component does its work on activation. Added
    // to an active object, it would start with an empty list.
    go->SetActive(false);
    auto* warmer = go->AddComponent<PoolingPreWarmer>();
    // The duplicate differs in its count, 5 against 2, so the final pool size tells which entry
    // was applied last. The other rows check the choice of pooler, with None making no pool.
    warmer->_cookObjects = {{"Pooled", 5, PoolData::PoolType::GenericPooler},
                            {"Pooled", 2, PoolData::PoolType::GenericPooler},
                            {"Auto", 3, PoolData::PoolType::AutoPooler},
                            {"Nothing", 4, PoolData::PoolType::None}};
    engine::Prefab::Register("Auto", [](engine::GameObject& root) { root.AddComponent<Pooled>(); });
    go->SetActive(true);
    EXPECT_EQ(logs.Count("PoolerPreWarmer:: Duplicate of prefab Pooled. Only first one will be used"), 1);
    EXPECT_EQ(PoolingExt::PoolPreWarmer(), warmer);
    t.Frames(2);
    EXPECT_EQ(Available(*pooler), 2u) << "the second count is the one the pool ends with";
    ASSERT_NE(autoPooler->PoolOf("Auto"), nullptr);
    EXPECT_EQ(autoPooler->PoolOf("Auto")->AvailableElementsCount(), 3u);
    // Commissioned elements are skipped because only idle ones have to wait at the start position.
    for (auto* e : engine::FindObjectsOfType<Pooled>(true)) {
        if (!e->IsCommissioned) {
            EXPECT_EQ(e->transform().position(), warmer->InitializeAtPos);
        }
    }
    EXPECT_EQ(pooler->PoolOf("Nothing"), nullptr);

    // Raises the pool from 3 to 6 within the call, with no frame run in between. The entry at
    // index 2 is overwritten, so the list keeps its four entries.
    PoolingExt::AddEntryAuto("Auto", 6);
    EXPECT_EQ(autoPooler->PoolOf("Auto")->AvailableElementsCount(), 6u);
    EXPECT_EQ(warmer->_cookObjects[2].NumberOfObjects, 6) << "the entry is replaced";
    EXPECT_EQ(warmer->_cookObjects.size(), 4u);
}

}  // namespace
