/*
 * Covers loading and unloading scenes, and building objects from prefabs. Scenes and prefabs are
 * both registered as a name with a function that creates their objects, and that function runs
 * again for each load or copy. Asynchronous loads advance with the engine's frames, so a test
 * starts one, runs frames and then reads the returned operation. Static counters in small
 * components show how often objects woke or started.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/harness/TestEngine.h"

using namespace engine;

namespace {

// The counter is static because the tests never hold the components that the scene functions
// create. It outlives each engine, so SetUp resets it.
struct Marker : Component {
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Marker::awakes = 0;
        auto& sm = t->scenes();
        // Runs at load and not at registration, so no object exists until a test loads the scene.
        sm.Register("EntryPoint", 0, [](Scene&) { GameObject::Create("Starter")->AddComponent<Marker>(); });
        sm.Register("Main", 1, [](Scene&) { GameObject::Create("MainRoot")->AddComponent<Marker>(); });
    }
    tw::test::TestEngine t;
};

TEST_F(SceneTest, HeldActivationWaitsAtNinetyPercent) {
    auto& sm = t->scenes();
    sm.LoadSceneImmediate("EntryPoint");
    EXPECT_EQ(Marker::awakes, 1);
    auto op = sm.LoadSceneAsync("Main", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    // Has to be set before the first frame after the request, or the load could complete before it
    // is held.
    op->allowSceneActivation = false;
    t.Frames(5);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(Marker::awakes, 1) << "objects of a held scene must not wake";
    EXPECT_EQ(GameObject::Find("MainRoot"), nullptr);
    int loadedEvents = 0;
    // The comparison adds 1 only for "Main", so loads of other scenes would not be counted.
    // Subscribing while the load is held shows that the event comes with activation.
    sm.sceneLoaded.Add([&](Scene& s, LoadSceneMode) { loadedEvents += s.name() == "Main"; });
    op->allowSceneActivation = true;
    t.Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(Marker::awakes, 2);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_NE(GameObject::Find("MainRoot"), nullptr);
    EXPECT_EQ(sm.GetActiveScene()->name(), "EntryPoint") << "additive loads keep the active scene";
    // Makes "Main" active first, so that unloading "EntryPoint" does not take away the active
    // scene.
    ASSERT_TRUE(sm.SetActiveScene(sm.GetSceneByName("Main")));
    auto unload = sm.UnloadSceneAsync("EntryPoint");
    t.Frames(1);
    EXPECT_TRUE(unload->isDone);
    EXPECT_EQ(GameObject::Find("Starter"), nullptr);
    EXPECT_EQ(sm.sceneCount(), 1);
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    auto& sm = t->scenes();
    sm.LoadSceneImmediate("EntryPoint");
    auto* keeper = GameObject::Create("Keeper");
    // Moves the object out of "EntryPoint", which the single load below is going to unload.
    DontDestroyOnLoad(keeper);
    // A Ref and not a pointer, since the object is expected to be destroyed and has to be tested
    // afterwards.
    Ref<GameObject> starter(GameObject::Find("Starter"));
    auto op = sm.LoadSceneAsync("Main");
    t.Frames(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(starter);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(sm.GetActiveScene()->name(), "Main");
}

TEST_F(SceneTest, UnknownSceneFailsWithError) {
    LogCapture logs;
    // An unregistered name gives a null operation at once; the error names the scene in the log.
    EXPECT_EQ(t->scenes().LoadSceneAsync("Nope"), nullptr);
    EXPECT_TRUE(logs.Contains("Nope"));
}

TEST_F(SceneTest, FindObjectOfTypeAcrossScenes) {
    auto& sm = t->scenes();
    sm.LoadSceneImmediate("EntryPoint");
    sm.LoadSceneImmediate("Main", LoadSceneMode::Additive);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    GameObject::Find("MainRoot")->SetActive(false);
    // Inactive objects are left out unless the caller passes true.
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST(PrefabTest, InstantiateBuildsFreshCopies) {
    tw::test::TestEngine t;
    // The function receives a root that already exists and only adds to it, here a child one unit
    // above.
    Prefab::Register("Crate", [](GameObject& root) {
        auto* lid = GameObject::Create("Lid", &root.transform());
        lid->transform().SetLocalPosition({0, 1, 0});
    });
    const Prefab* p = Prefab::Find("Crate");
    ASSERT_NE(p, nullptr);
    auto* a = p->Instantiate(vec3(5, 0, 0), quat(1, 0, 0, 0));
    auto* b = p->Instantiate();
    EXPECT_EQ(a->name(), "Crate(Clone)");
    EXPECT_NE(a, b);
    // The lid keeps its local offset (0, 1, 0) under a root placed at (5, 0, 0), so it stands at
    // (5, 1, 0).
    EXPECT_NEAR(a->transform().Find("Lid")->position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(a->transform().Find("Lid")->position().y, 1.0f, 1e-5f);
}

// Templates and layer names live with their engine: the next game (or test) starts clean.
TEST(PrefabTest, TemplatesAndLayerNamesDoNotOutliveTheirEngine) {
    {
        tw::test::TestEngine t;
        Prefab::Register("Crate", [](GameObject&) {});
        // The name is registered while the first engine lives. The inner block ends that engine
        // before the next one is built.
        LayerMask::DefineLayer(8, "Toys");
        ASSERT_NE(Prefab::Find("Crate"), nullptr);
        ASSERT_EQ(LayerMask::NameToLayer("Toys"), 8);
    }
    tw::test::TestEngine next;
    EXPECT_EQ(Prefab::Find("Crate"), nullptr);
    // -1 means an unknown name, and a number without a name gives an empty string.
    EXPECT_EQ(LayerMask::NameToLayer("Toys"), -1);
    EXPECT_EQ(LayerMask::LayerToName(8), "");
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5) << "the built-in names are there from the start";
}

}  // namespace

namespace {
// Looks for a sibling part of the prefab in Awake, which works only if the whole copy has been
// built by then.
struct FindsChild : engine::Component {
    bool sawChild = false;
    void Awake() override { sawChild = transform().Find("Child") != nullptr; }
};
}  // namespace

TEST(PrefabTest, ComponentsWakeAfterTheWholeCopyIsBuilt) {
    tw::test::TestEngine t;
    Prefab p("Thing", [](GameObject& root) {
        // Added before the child exists, so a copy that woke its components as they were added
        // would not find it.
        root.AddComponent<FindsChild>();
        GameObject::Create("Child", &root.transform());
    });
    GameObject* a = p.Instantiate();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->GetComponent<FindsChild>()->sawChild);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(a->scene()->rootCount(), 1u) << "the build holder is gone";
}

namespace {
// Leaves its scene during Awake, and so changes the scene's list of roots while that list is being
// activated.
struct Persistent : engine::Component {
    static inline int starts = 0;
    void Awake() override { DontDestroyOnLoad(&gameObject()); }
    void Start() override { ++starts; }
};
}  // namespace

// GCC 12 reports a false -Wrestrict inside std::string's operator+ once it is inlined here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
TEST(SceneActivationTest, RootsMovingAwayWhileWakingDoNotHideTheirNeighbours) {
    tw::test::TestEngine t;
    Persistent::starts = 0;
    t->scenes().Register("S", 0, [](Scene&) {
        for (int i = 0; i < 3; ++i) GameObject::Create("p" + std::to_string(i))->AddComponent<Persistent>();
    });
    t->scenes().LoadSceneImmediate("S");
    t.Frames(1);
    // Had the walk lost its place as roots moved out, some neighbour would have been skipped and
    // never started.
    EXPECT_EQ(Persistent::starts, 3);
    EXPECT_EQ(t->scenes().persistentScene().rootCount(), 3u);
}
#pragma GCC diagnostic pop
