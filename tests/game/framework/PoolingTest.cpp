#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/framework/Pooling.h"
#include "tests/harness/TestEngine.h"

using namespace tw;
using namespace tw::Pooling;

namespace {

struct Pooled : IGenericPoolElement {
    bool finished = false;
    bool IsAvailable() const override { return finished; }
};

class PoolingTest : public ::testing::Test {
protected:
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
    engine::LogCapture logs;
};

TEST_F(PoolingTest, SustainLeavesExactlyTheCountAndTrimToZeroKeepsAll) {
    struct Case {
        const char* prefab;
        int before, sustain;
    };
    for (const Case& c : {Case{"Five", 5, 3}, Case{"One", 1, 3}, Case{"Three", 3, 3}}) {
        engine::Prefab::Register(c.prefab, [](engine::GameObject& root) { root.AddComponent<Pooled>(); });
        pooler->SustainPool(c.prefab, c.before, {}, false);
        ASSERT_EQ(pooler->PoolOf(c.prefab)->AvailableElementsCount(), static_cast<size_t>(c.before));
        pooler->SustainPool(c.prefab, c.sustain, {}, false);
        t.Frames(1);
        EXPECT_EQ(pooler->PoolOf(c.prefab)->AvailableElementsCount(), 3u) << c.prefab;
        pooler->PoolOf(c.prefab)->TrimTo(0);
        EXPECT_EQ(pooler->PoolOf(c.prefab)->AvailableElementsCount(), 3u) << c.prefab;
    }
    EXPECT_EQ(engine::FindObjectsOfType<Pooled>(true).size(), 9u) << "trimmed copies are destroyed";
}

TEST_F(PoolingTest, DestroyedElementLeavesItsPool) {
    pooler->SustainPool("Pooled", 2, {}, false);
    engine::Destroy(&engine::FindObjectsOfType<Pooled>(true).front()->gameObject());
    t.Frames(1);
    EXPECT_EQ(Available(*pooler), 1u);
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
    EXPECT_EQ(PoolingExt::Pool<Pooled>("Pooled"), a);
}

TEST_F(PoolingTest, AutoPoolerTakesBackFinishedElementsEveryFiveSeconds) {
    Pooled* e = PoolingExt::AutoPool<Pooled>("Pooled", {1, 2, 3});
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->UsesAutoPool);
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
    EXPECT_EQ(engine::GameObject::Find("Bare(Clone)"), nullptr);
    EXPECT_EQ(logs.Count("has no poolable component"), 1);

    Pooled* stray = t.Create("Stray")->AddComponent<Pooled>();
    stray->PoolRef = 999999;
    PoolingExt::ReturnToPool(stray);
    t.Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Stray"), nullptr);
    EXPECT_EQ(logs.Count("belongs to no pool"), 1);
}

}  // namespace
