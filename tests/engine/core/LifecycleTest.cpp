/*
 * Checks when the engine calls a component's hooks and in what order. Components append a line to
 * one shared log as each hook runs, and a test clears that log, performs a step and compares the
 * whole list. Awake and OnEnable run inside AddComponent on an active object, while Start and the
 * update hooks wait for a frame. Destroy waits for the end of a frame, and DestroyImmediate acts
 * at once. Later tests cover what happens when hooks throw, add or destroy components during a
 * pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/harness/TestEngine.h"

using namespace engine;

namespace {

// Shared by all tests here and written from inside the hooks, so the fixture empties it before
// each test.
std::vector<std::string> g_log;

// Writes "id:Hook" for each call. The id tells several recorders apart in the one log, and the
// tests compare these strings exactly.
struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ":Awake"); }
    void OnEnable() override { g_log.push_back(id + ":OnEnable"); }
    void Start() override { g_log.push_back(id + ":Start"); }
    void Update() override { g_log.push_back(id + ":Update"); }
    void LateUpdate() override { g_log.push_back(id + ":LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ":OnDestroy"); }
};

// Overrides no hook, so it stands for a component that the update pass has no reason to visit.
struct Idle : Component {};

// Adds a component to its own object from within Update, which changes the set of components while
// the engine is walking it. The flag limits this to the first Update, so later frames show only
// the child's hooks.
struct Spawner : Component {
    void Update() override {
        if (!spawned) {
            spawned = true;
            gameObject().AddComponent<Recorder>("child");
        }
    }
    bool spawned = false;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    tw::test::TestEngine t;
};

TEST_F(LifecycleTest, AwakeEnableStartUpdateInOrder) {
    auto* go = t.Create("a");
    go->AddComponent<Recorder>();
    // No frame has run yet: both hooks were called before AddComponent returned.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    t.Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    auto* go = t.Create("a");
    // Deactivated before the component is added, since adding to an active object would call Awake
    // at once.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    t.Frames(1);
    EXPECT_TRUE(g_log.empty());
    go->SetActive(true);
    // Activation itself calls both hooks, without waiting for a frame. Start would follow in the
    // next one.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndStopsUpdates) {
    auto* parent = t.Create("p");
    auto* child = t.Create("c", &parent->transform());
    child->AddComponent<Recorder>("c");
    // Lets Start run now, so that activating the parent again later can show that only OnEnable
    // repeats.
    t.Frames(1);
    g_log.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched; it is inactive only through its parent, which is why it
    // comes back when the parent does.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(g_log, (std::vector<std::string>{"c:OnDisable"}));
    g_log.clear();
    t.Frames(2);
    EXPECT_TRUE(g_log.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c:OnEnable"}));  // Awake and Start only once
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefEmptiesAfter) {
    auto* go = t.Create("a");
    auto* r = go->AddComponent<Recorder>();
    // The raw pointers dangle once the object is destroyed, while a Ref turns empty and can still
    // be tested.
    Ref<Recorder> ref(r);
    Ref<GameObject> goRef(go);
    t.Frames(1);
    g_log.clear();
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    t.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    // The doomed object still gets its full update pass in that frame; it is disabled and
    // destroyed only afterwards.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
    g_log.clear();
    // Further frames must find nothing left of it in the update list.
    t.Frames(3);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(LifecycleTest, DestroyImmediateRunsHooksAndFreesChildren) {
    auto* parent = t.Create("p");
    auto* child = t.Create("c", &parent->transform());
    child->AddComponent<Recorder>("c");
    parent->AddComponent<Recorder>("p");
    Ref<GameObject> childRef(child);
    g_log.clear();
    DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    // Everything is disabled before anything is destroyed; children are destroyed first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:OnDisable", "c:OnDisable", "c:OnDestroy", "p:OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateJoinsNextFrame) {
    auto* go = t.Create("a");
    go->AddComponent<Spawner>();
    t.Frames(1);
    // Not started yet, so no late update in the frame it was added.
    EXPECT_EQ(g_log, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
    g_log.clear();
    t.Frames(1);
    // The child's first frame begins with Start and goes straight on to Update and LateUpdate in
    // the same frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"child:Start", "child:Update", "child:LateUpdate"}));
}

TEST_F(LifecycleTest, OnlyComponentsWithUpdateAreVisited) {
    auto* go = t.Create("a");
    for (int i = 0; i < 100; ++i) go->AddComponent<Idle>();
    go->AddComponent<Recorder>();
    // 101 components were added, but only the recorder overrides Update, so the cost of a pass
    // does not grow with idle components.
    EXPECT_EQ(t->UpdateListSize(), 1u);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdate) {
    auto* go = t.Create("a");
    auto* r = go->AddComponent<Recorder>();
    t.Frames(1);
    r->SetEnabled(false);
    // Cleared after SetEnabled, which logs OnDisable at once; what the frame adds must be nothing.
    g_log.clear();
    t.Frames(1);
    EXPECT_TRUE(g_log.empty());
    r->SetEnabled(true);
    t.Frames(1);
    // Enabling again repeats OnEnable but neither Awake nor Start.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:OnEnable", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, SubscriptionsTiedToComponentEndWithIt) {
    Event<int> ev;
    int calls = 0;
    auto* go = t.Create("a");
    auto* c = go->AddComponent<Idle>();
    // Passing the component ties the handler's life to it, so nobody has to remove the handler by
    // hand. The event itself outlives the component here.
    ev.Subscribe(*c, [&](int) { ++calls; });
    ev.Invoke(1);
    Destroy(go);
    t.Frames(1);
    ev.Invoke(2);
    EXPECT_EQ(calls, 1);
    // The handler is gone from the list and not merely skipped when the event fires.
    EXPECT_EQ(ev.HandlerCount(), 0u);
}

TEST_F(LifecycleTest, ApplicationFocusReachesActiveComponentsOnly) {
    struct Focus : Component {
        int gained = 0, lost = 0;
        // The conditional yields a reference to one of the two counters, and that one is
        // incremented.
        void OnApplicationFocus(bool f) override { (f ? gained : lost)++; }
    };
    auto* a = t.Create("a")->AddComponent<Focus>();
    auto* inactive = t.Create("b");
    auto* b = inactive->AddComponent<Focus>();
    // Deactivated before the focus messages are sent, so neither of its counters may move.
    inactive->SetActive(false);
    t->SendApplicationFocus(false);
    t->SendApplicationFocus(true);
    EXPECT_EQ(a->lost, 1);
    EXPECT_EQ(a->gained, 1);
    EXPECT_EQ(b->lost + b->gained, 0);
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOthersStillRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture logs;
    // Created first, so the exception comes before the recorder's turn and would cut the pass
    // short if it escaped.
    t.Create("a")->AddComponent<Thrower>();
    t.Create("b")->AddComponent<Recorder>();
    t.Frames(1);
    EXPECT_TRUE(logs.Contains("boom"));
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "r:Update"), g_log.end());
}

// Each per-frame hook names itself when it throws, so a log points at the right method.
TEST_F(LifecycleTest, ExceptionsNameTheHookThatThrew) {
    struct Thrower : Component {
        void FixedUpdate() override { throw std::runtime_error("fixed broke"); }
        void Update() override { throw std::runtime_error("update broke"); }
        void LateUpdate() override { throw std::runtime_error("late broke"); }
    };
    LogCapture logs;
    t.Create("t")->AddComponent<Thrower>();
    t.Frames(2);
    // Each line has the object's name, the hook and the exception's text. Finding all three also
    // shows that one throwing hook does not stop the component's others from being called.
    for (const char* line : {"t.FixedUpdate: fixed broke", "t.Update: update broke", "t.LateUpdate: late broke"})
        EXPECT_TRUE(logs.Contains(line)) << line;
}

// A Start that destroys a component queued behind it in the same batch: the victim never
// starts (and nothing touches its freed memory).
TEST_F(LifecycleTest, ComponentDestroyedByAnEarlierStartIsNeverStarted) {
    // Destroys another component from inside Start, while that one is still waiting for its own
    // Start in the same pass.
    struct Killer : Component {
        Component* victim = nullptr;
        void Start() override {
            g_log.push_back("killer:Start");
            DestroyImmediate(victim);
        }
    };
    GameObject* a = t.Create("a");
    auto* killer = a->AddComponent<Killer>();
    // The victim is added after the killer and so is queued behind it. Only the component is
    // destroyed; its object "b" stays.
    killer->victim = t.Create("b")->AddComponent<Recorder>("victim");
    auto* after = t.Create("c")->AddComponent<Recorder>("after");
    t.Frames(1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "victim:Start"), 0);
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "victim:OnDestroy"), g_log.end());
    // The one queued behind the victim must not be lost when the victim drops out of the batch.
    EXPECT_TRUE(after->started());
}

// Many objects leave in one frame while others stay, are disabled and re-enabled: the
// survivors keep their order in the scene and in the update pass, each updated once.
TEST_F(LifecycleTest, MassDestructionKeepsSurvivorsInOrder) {
    std::vector<GameObject*> all;
    // Raw pointers, so entries 0, 3, 6 and 9 dangle once the frame below has destroyed their
    // objects. Only 4 and 7 are used after that loop.
    std::vector<Recorder*> recorders;
    for (int i = 0; i < 12; ++i) {
        all.push_back(t.Create(std::string("o").append(std::to_string(i))));
        recorders.push_back(all.back()->AddComponent<Recorder>(std::to_string(i)));
    }
    t.Frames(1);
    std::vector<Ref<GameObject>> gone;
    // Takes 0, 3, 6 and 9, which leaves gaps at the front and in the middle of the lists.
    for (int i = 0; i < 12; i += 3) {
        gone.emplace_back(all[static_cast<size_t>(i)]);
        Destroy(all[static_cast<size_t>(i)]);
    }
    recorders[4]->SetEnabled(false);
    recorders[4]->SetEnabled(true);  // back at the end of the pass
    // Stays disabled: 7 must still appear among the scene's roots but not among the updates.
    recorders[7]->SetEnabled(false);
    t.Frames(1);
    for (auto& r : gone) EXPECT_FALSE(r);
    std::vector<std::string> names;
    for (GameObject* g : t->scenes().GetActiveScene()->GetRootGameObjects()) names.push_back(g->name());
    EXPECT_EQ(names, (std::vector<std::string>{"o1", "o2", "o4", "o5", "o7", "o8", "o10", "o11"}));
    g_log.clear();
    t.Frames(1);
    std::vector<std::string> updates;
    // The colon in the suffix keeps "1:LateUpdate" out, and the part before the first colon is the
    // recorder's id.
    for (const std::string& l : g_log)
        if (l.ends_with(":Update")) updates.push_back(l.substr(0, l.find(':')));
    // Without 0, 3, 6, 9 and the disabled 7, the rest keep their order, except that 4 rejoined
    // last when it was enabled again.
    EXPECT_EQ(updates, (std::vector<std::string>{"1", "2", "5", "8", "10", "11", "4"}));
}

}  // namespace

TEST(EngineTimeTest, RunForCountsFramesDespiteFloatSteps) {
    // 0.02 has no exact binary form, so adding it up fifty times need not give exactly 1.0.
    // Rounding must not cost or add a frame.
    tw::test::TestEngine t(0.02);
    // Only the difference is compared, so the test does not depend on where the counter starts.
    const int before = engine::Time::frameCount();
    t.Seconds(1.0);
    EXPECT_EQ(engine::Time::frameCount() - before, 50);
}
