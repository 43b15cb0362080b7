// The framework's small helpers: cached number texts, the shared text builder, cached waits,
// the animator's strongest layer, line casts, colour steps, rectangle edges, inactive-aware
// parent searches, ids and keyed settings.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/AnimatorExt.h"
#include "game/framework/EngineExt.h"
#include "game/framework/KeyedSettingsArray.h"
#include "game/framework/PhysicsExt.h"
#include "game/framework/RangedFloat.h"
#include "game/framework/SB.h"
#include "game/framework/StringCache.h"
#include "game/framework/Wait.h"
#include "tests/harness/TestEngine.h"

using namespace tw;
using namespace tw::Utility;

namespace {

TEST(UtilityKitTest, StringCacheHandsOutOneTextPerNumberUntilPurged) {
    // The cache is static and outlives a test, so it is emptied first. Otherwise texts cached
    // elsewhere would enter the memory figure below.
    StringCache::PurgeCache();
    const std::string& a = StringCache::GetString(42);
    // Compares addresses, not contents: both getters must lead to the same stored string,
    // whichever of them created it.
    EXPECT_EQ(&StringCache::CachedString(42), &a) << "the same text object";
    EXPECT_EQ(a, "42");
    EXPECT_EQ(StringCache::CachedString(-7LL), "-7");
    EXPECT_EQ(StringCache::CachedString(true), "true");
    EXPECT_EQ(StringCache::CachedString(false), "false");
    // Two entries count, "42" and "-7", each with 4 for the key and 2 times 2 for the characters,
    // 16 together. The two bool texts add nothing.
    EXPECT_EQ(StringCache::CalculateMemory(), (4u + 4u) + (4u + 4u)) << "4 per key, 2 per character";
    StringCache::PurgeCache();
    EXPECT_EQ(StringCache::Count(), 0u);
}

TEST(UtilityKitTest, SharedBuilderStartsOverAppendsAndHandsOut) {
    // AppendNew drops what an earlier user left in the shared builder, so the test does not depend
    // on its former contents. Append then adds each argument in turn.
    SB::AppendNew("x");
    SB::Append(" = ", 3, ", ", 2.5);
    EXPECT_EQ(SB::GetString(), "x = 3, 2.5");
    // GetString only reads, so the same text is still there for ToStringClear, which returns it
    // and leaves the builder empty.
    EXPECT_EQ(SB::ToStringClear(), "x = 3, 2.5");
    EXPECT_EQ(SB::GetString(), "");
    SB::AppendNew(12);
    EXPECT_EQ(SB::ToStringClear(), "12");
}

// Counts the waits it has got through, so the test can tell from steps where the routine stands.
// The half-second wait is used twice to show that a shared wait object starts over for each await.
struct Waiter : engine::Component {
    int steps = 0;
    engine::Routine Run() {
        co_await Wait::HalfSecond;
        ++steps;
        co_await Wait::ForEndOfFrame;
        ++steps;
        co_await Wait::HalfSecond;  // the same wait, once more
        ++steps;
    }
};

TEST(UtilityKitTest, CachedWaitsCanBeAwaitedAgainAndAgain) {
    test::TestEngine t(0.1);
    auto* w = t.Create("Waiter")->AddComponent<Waiter>();
    w->StartRoutine(w->Run());
    t.Frames(4);
    // Four frames of 0.1 s make 0.4 s, so the first half second is not over. Two more frames pass
    // it and the end-of-frame wait.
    EXPECT_EQ(w->steps, 0);
    t.Frames(2);
    // Still 2 and not 3: a cached wait that remembered its first end time would let the second
    // half second through at once.
    EXPECT_EQ(w->steps, 2);
    t.Frames(5);
    EXPECT_EQ(w->steps, 3);
}

TEST(UtilityKitTest, StrongestLayerIsTheFirstOfTheHeaviestOrTheBase) {
    test::TestEngine t;
    auto c = std::make_shared<engine::anim::AnimatorController>();
    c->AddState("Idle");
    c->AddLayer("Upper", 0.0f);
    // The last argument is the layer index. Layers count up from the base layer 0, so "Upper" is 1
    // and "Face" is 2.
    c->AddState("Wave", {}, 1);
    c->AddLayer("Face", 0.0f);
    c->AddState("Smile", {}, 2);
    auto* a = t.Create("Body")->AddComponent<engine::anim::Animator>();
    a->SetController(c);
    // Puts the base layer on the same weight 0 as the other two, so the answer 0 below comes from
    // the fallback and not from a heavier base.
    a->SetLayerWeight(0, 0.0f);
    t.Frames(1);
    EXPECT_EQ(AnimatorExt::GetCurrentLayer(*a), 0) << "all weights 0";
    a->SetLayerWeight(1, 0.5f);
    a->SetLayerWeight(2, 0.5f);
    // A later layer has to be strictly heavier to take over, so at 0.5 each layer 1 stays ahead of
    // layer 2.
    EXPECT_EQ(AnimatorExt::GetCurrentLayer(*a), 1) << "the first of equal weights";
    a->SetLayerWeight(2, 0.75f);
    EXPECT_EQ(AnimatorExt::GetCurrentLayer(*a), 2);
    EXPECT_TRUE(AnimatorExt::IsPlayingState(*a, a->GetCurrentAnimatorStateInfo(2).shortNameHash));
    // Layer 1 is in this state as well, but the question is only put to the strongest layer, which
    // is now 2.
    EXPECT_FALSE(AnimatorExt::IsPlayingState(*a, a->GetCurrentAnimatorStateInfo(1).shortNameHash));
    EXPECT_FALSE(AnimatorExt::IsTransitioning(*a));
}

TEST(UtilityKitTest, LinecastStopsAtItsEndAndFillsOnlyTheBuffer) {
    test::TestEngine t;
    for (float z : {2.0f, 4.0f, 8.0f}) {
        engine::GameObject* box = t.Create("Box" + std::to_string(static_cast<int>(z)));
        box->transform().SetPosition({0, 0, z});
        box->AddComponent<engine::physics::BoxCollider>();
    }
    t.Frames(1);
    // Larger than the number of boxes on purpose: the return value, not the buffer's size, tells
    // how many entries are filled.
    std::vector<engine::physics::RaycastHit> hits(5);
    const unsigned all = ~0u;
    EXPECT_EQ(PhysicsExt::LinecastNonAlloc({0, 0, 0}, {0, 0, 6}, hits, all), 2) << "the box at 8 is past the end";
    EXPECT_EQ(hits[0].gameObject()->name(), "Box2");
    std::vector<engine::physics::RaycastHit> one(1);
    // This line runs through all three boxes, but the buffer has one slot, so the count is held at
    // 1 and nothing is written past its end.
    EXPECT_EQ(PhysicsExt::LinecastNonAlloc({0, 0, 0}, {0, 0, 10}, one, all), 1);
    // The line lies at the centre of a box, yet its ends are only about two millionths apart. No
    // usable direction can be made from that, so the answer is no hits.
    EXPECT_EQ(PhysicsExt::LinecastNonAlloc({0, 0, 2}, {0, 0, 2.000001f}, hits, all), 0) << "too short for a direction";
}

TEST(UtilityKitTest, ColourStepsMoveEachChannelByAtMostTheSpeed) {
    // Each channel moves by itself, by up to 0.1: red goes from 0 to 0.1 and green from 1 to 0.9.
    // Blue is only 0.05 away and lands on its target without passing it.
    const engine::Color c = EngineExt::MoveTowards({0, 1, 0.5f, 1}, {1, 0, 0.55f, 1}, 0.1f);
    EXPECT_FLOAT_EQ(c.r, 0.1f);
    EXPECT_FLOAT_EQ(c.g, 0.9f);
    EXPECT_FLOAT_EQ(c.b, 0.55f) << "closer than a step: there";
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST(UtilityKitTest, RectangleEdgesMoveOneSideAndKeepTheOther) {
    test::TestEngine t;
    engine::GameObject* go = engine::ui::RectTransform::CreateUIObject("Panel");
    auto* rect = go->GetComponent<engine::ui::RectTransform>();
    // The anchors stretch over the whole parent, so the offsets are the distances from the
    // parent's edges. Right and top are stored negated, since they point inwards from the upper
    // corner.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
    EngineExt::SetLeft(*rect, 10);
    EngineExt::SetRight(*rect, 30);
    EngineExt::SetTop(*rect, 5);
    EngineExt::SetBottom(*rect, 15);
    // offsetMin = (10, 15), offsetMax = (-30, -5)
    EXPECT_EQ(rect->sizeDelta(), engine::vec2(-40, -20));
    // The size is offsetMax - offsetMin = (-40, -20). The position is offsetMin plus the pivot's
    // share of that size: 10 - 20 = -10 and 15 - 10 = 5.
    EXPECT_EQ(rect->anchoredPosition(), engine::vec2(-10, 5));
}

struct Marker : engine::Component {};

TEST(UtilityKitTest, ParentSearchesSeeInactiveParentsOnlyWhenAsked) {
    test::TestEngine t;
    engine::GameObject* root = t.Create("Root");
    engine::GameObject* child = t.Create("Child", &root->transform());
    Marker* marker = root->AddComponent<Marker>();
    // Disabling the component leaves its object active, so the two reasons for not being active
    // can be tested apart: this marker is disabled, while probe below sits on an inactive object.
    marker->SetEnabled(false);
    auto* probe = child->AddComponent<Marker>();
    EXPECT_EQ(EngineExt::GetComponentInParent<Marker>(*probe, true), probe) << "its own object first";
    engine::GameObject* leaf = t.Create("Leaf", &child->transform());
    // Leaf carries no Marker, so the search from it has to climb. The nearest one is on Child,
    // which is inactive by then and is found because the second argument is true.
    auto* leafProbe = leaf->AddComponent<engine::ui::RectTransform>();
    child->SetActive(false);
    EXPECT_EQ(EngineExt::GetComponentInParent<Marker>(*leafProbe, true), probe);
    EXPECT_FALSE(EngineExt::IsActive(probe));
    EXPECT_FALSE(EngineExt::IsActive(static_cast<engine::Component*>(nullptr)));
    EXPECT_FALSE(EngineExt::IsActive(marker)) << "disabled";
    EXPECT_TRUE(EngineExt::IsActive(root));
    // An existing component is returned even when it is disabled. Leaf has none, so the next line
    // has to add one.
    EXPECT_EQ(EngineExt::GetAddComponent<Marker>(*root), marker);
    EXPECT_NE(EngineExt::GetAddComponent<Marker>(*leaf), nullptr);
    EXPECT_EQ(EngineExt::ComponentName(*marker), "Marker:: (Root) ");
}

TEST(UtilityKitTest, UniqueIdsStartWithTheNameAndDoNotRepeat) {
    test::TestEngine t;
    engine::GameObject* go = t.Create("Crate");
    std::set<std::string> ids;
    for (int i = 0; i < 50; ++i) {
        const std::string id = EngineExt::GenerateUniqueId(*go);
        EXPECT_EQ(id.rfind("Crate_", 0), 0u) << id;
        // "Crate_" takes 6 characters and the generated part 36, so an id for this object is 42
        // characters long.
        EXPECT_EQ(id.size(), 6u + 36u) << id;
        ids.insert(id);
    }
    // The set drops repeats, so 50 entries mean that all 50 ids differ.
    EXPECT_EQ(ids.size(), 50u);
}

struct Entry : Module::Utils::KeyedSettingsEntry<int> {
    std::string text;
};

TEST(UtilityKitTest, KeyedSettingsFindTheFirstRecordOrWarn) {
    // Has to exist before the lookups, as it is what catches the warning counted below.
    engine::LogCapture logs;
    Module::Utils::KeyedSettingsArray<Entry, int> asset;
    asset.name = "Prices";
    Entry a, b, c;
    a.key = 1, a.text = "one";
    b.key = 2, b.text = "two";
    c.key = 1, c.text = "again";
    // Key 1 appears twice. The lookup goes by order, so "one" is found and "again" stays hidden
    // behind it.
    asset.data = {a, b, c};
    ASSERT_NE(asset.FindData(1), nullptr);
    EXPECT_EQ(asset.FindData(1)->text, "one");
    EXPECT_EQ(asset.FindData(3), nullptr);
    // A missing key gives null and one warning that names both the key and the asset. The lookups
    // of key 1 leave no such line.
    EXPECT_EQ(logs.Count("No data found for 3 in Prices"), 1);
    const RangedInt range(2, 9, -100, 100);
    EXPECT_EQ(range.MinValue, 2);
    EXPECT_EQ(range._rangeMin, 0) << "the slider bounds are not kept";
}

}  // namespace
