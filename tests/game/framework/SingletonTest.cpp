/*
 * Tests the ways the game reaches a single shared object. Singleton creates a missing instance for
 * types that derive from it and only searches for other components, while KeptInstance keeps the
 * first woken copy and never creates one. ResourceAsset and SingletonScriptableObject give
 * settings loaded by path, with changes held in a copy that belongs to the running engine. Since
 * such state must not pass from one run to the next, several tests build two engines one after the
 * other.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "game/framework/ResourceAsset.h"
#include "game/framework/Singleton.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

// Derives from Singleton, which is what allows Instance to create it.
struct Manager : Singleton<Manager> {};
// Does not derive from Singleton, so Singleton<PlainController> may find it but not make it.
struct PlainController : engine::Component {
    static inline int made = 0;
    // The counter is static and goes on across tests, so only differences between serials mean
    // anything.
    int serial = ++made;  // which load made it
};

class SingletonTest : public ::testing::Test {
protected:
    tw::test::TestEngine t;
};

TEST_F(SingletonTest, DeriverIsCreatedOnceAndSurvivesSceneLoads) {
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name(), "(anonymous namespace)::Manager (Singleton)");
    // The persistent scene is not the one a scene load replaces, which is why the instance
    // survives.
    EXPECT_EQ(m->gameObject().scene(), &t->scenes().persistentScene());
    EXPECT_EQ(Manager::Instance(), m);
}

TEST_F(SingletonTest, PlainComponentIsFoundNeverCreated) {
    engine::LogCapture logs;
    EXPECT_EQ(Singleton<PlainController>::Instance(), nullptr);
    EXPECT_TRUE(logs.Contains("PlainController"));
    // The failed lookup must not have added a component on the side.
    EXPECT_TRUE(engine::FindObjectsOfType<PlainController>().empty());
    auto* real = t.Create("ui")->AddComponent<PlainController>();
    EXPECT_EQ(Singleton<PlainController>::Instance(), real);
}

TEST_F(SingletonTest, ReloadedSceneComponentReplacesDestroyedOne) {
    // The callback runs on each load and builds a fresh component, so loading "Main" twice makes
    // two of them in turn.
    t->scenes().Register("Main", 1, [](engine::Scene&) { engine::GameObject::Create("c")->AddComponent<PlainController>(); });
    t->scenes().LoadSceneImmediate("Main");
    PlainController* first = Singleton<PlainController>::Instance();
    ASSERT_NE(first, nullptr);
    // Turns false once its target is destroyed. The raw pointer cannot show this, and a new
    // component might even get the same address; hence also the serial taken as a plain number
    // before the reload.
    const engine::Ref<PlainController> firstRef(first);
    const int firstSerial = first->serial;
    t->scenes().LoadSceneImmediate("Main");
    PlainController* second = Singleton<PlainController>::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(firstRef) << "the first scene's component went with its scene";
    EXPECT_TRUE(second->alive());
    EXPECT_EQ(second->serial, firstSerial + 1) << "the reloaded scene's own component, not a stale one";
    EXPECT_EQ(second, engine::FindObjectOfType<PlainController>());
}

TEST_F(SingletonTest, AfterQuitInstanceIsNullWithWarning) {
    // An instance has to exist before the quit, so that the later null is due to the quit and not
    // to a failed creation.
    Manager::Instance();
    t->SendApplicationQuit();
    engine::LogCapture logs;
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_TRUE(logs.Contains("already destroyed. Returning null."));
}

// The cache and the quit flag are the engine's: a new engine (a new run, a new test) finds
// or creates its own instance, whatever the one before went through.
TEST(SingletonEngineTest, EveryEngineStartsWithoutInstancesOrQuitFlag) {
    {
        // The inner scope ends this engine before the next is built. It goes through creation and
        // quit, the two kinds of state that must not carry over.
        tw::test::TestEngine first;
        ASSERT_NE(Manager::Instance(), nullptr);
        first->SendApplicationQuit();
        engine::Log::SetQuiet(true);
        ASSERT_EQ(Manager::Instance(), nullptr);
    }
    tw::test::TestEngine second;
    // Asked before Instance, which would create the object and hide an instance left from the
    // first engine.
    EXPECT_FALSE(Singleton<Manager>::Exists());
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->alive());
    EXPECT_EQ(m->gameObject().scene(), &second->scenes().persistentScene());
}

struct KeptManager : KeptInstance<KeptManager> {};

// The first woken copy is the instance and outlives scene loads; a later copy removes its
// object; the lookup never searches or creates, and forgets a destroyed instance.
TEST(KeptInstanceTest, FirstCopyStaysLaterCopiesGoLookupOnlyLooks) {
    tw::test::TestEngine t;
    EXPECT_EQ(KeptManager::Instance(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<KeptManager>().empty()) << "no copy made by the lookup";
    t->scenes().Register("Main", 1, [](engine::Scene&) { engine::GameObject::Create("m")->AddComponent<KeptManager>(); });
    t->scenes().LoadSceneImmediate("Main");
    KeptManager* first = KeptManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().scene(), &t->scenes().persistentScene());
    t->scenes().LoadSceneImmediate("Main");  // brings a second copy
    EXPECT_EQ(KeptManager::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<KeptManager>().size(), 1u);
    // Takes effect at once, so the lookup is checked without running a frame.
    engine::DestroyImmediate(&first->gameObject());
    EXPECT_EQ(KeptManager::Instance(), nullptr);
}

// Has no ResourcePath and no asset, so both kinds of lookup have nothing to load.
struct MissingSettings {
    int x = 0;
};
TW_FIELDS(MissingSettings, x)

TEST(ResourceAssetTest, WrongPathIsNullAndTriedAgain) {
    engine::Log::SetQuiet(true);
    ResourceAsset<MissingSettings> a("Ingame/DoesNotExist");
    EXPECT_EQ(a.Value(), nullptr);
    EXPECT_EQ(a.Value(), nullptr);
    engine::LogCapture logs;
    EXPECT_EQ(SingletonScriptableObject<MissingSettings>::Instance(), nullptr);
    EXPECT_EQ(SingletonScriptableObject<MissingSettings>::Instance(), nullptr);
    // Two lookups give two messages: a failure is not remembered, and the second call tries again.
    EXPECT_EQ(logs.Count("There are no objects of type"), 2);
}

struct KnobSettings {
    int x = 0;
    static constexpr const char* ResourcePath = "Test/Knob";
};
TW_FIELDS(KnobSettings, x)

// A small asset folder with one settings asset, "Test/Knob" = {"x": 3}.
class SettingsCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file must be on disk before the root is pointed at its folder. The path "Test/Knob"
        // becomes resources/Test/Knob.json under that root.
        std::filesystem::create_directories(root / "resources/Test");
        std::ofstream(root / "resources/Test/Knob.json") << R"({"x": 3})";
        engine::Assets::SetRoot(root.string());
    }
    void TearDown() override {
        // The root is global to the process, so it is put back before the folder is removed.
        engine::Assets::SetRoot("");
        std::filesystem::remove_all(root);
    }
    // The process id keeps test processes that run side by side out of each other's folder.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tw-settings-" + std::to_string(::getpid()));
};

// The game's change goes to its engine's copy: every reader of that run sees it, the
// shipped asset is never written, and the next run starts from the shipped value.
TEST_F(SettingsCopyTest, ChangesLiveInTheRunningEnginesCopy) {
    // Declared outside both runs, so the same object has to follow whichever engine is running.
    const ResourceAsset<KnobSettings> knob(KnobSettings::ResourcePath);
    {
        tw::test::TestEngine run;
        const KnobSettings* shipped = knob.Value();
        ASSERT_NE(shipped, nullptr);
        KnobSettings* mine = SingletonScriptableObject<KnobSettings>::Mutable();
        ASSERT_NE(mine, nullptr);
        EXPECT_NE(mine, shipped) << "a copy, not the cache";
        EXPECT_EQ(knob.Mutable(), mine) << "one copy per asset, whichever way it is reached";
        // The value now exists twice: 7 in this run's copy, read by both ways of access, and 3 in
        // the shipped asset.
        mine->x = 7;
        EXPECT_EQ(knob->x, 7);
        EXPECT_EQ(SingletonScriptableObject<KnobSettings>::Instance()->x, 7);
        EXPECT_EQ(shipped->x, 3);
        KnobSettings own{11};
        knob.Use(own);
        EXPECT_EQ(knob->x, 11);
        // Drops the earlier change as well as the replacement: the value goes from 11 to the
        // shipped 3, not back to 7.
        knob.UseShipped();
        EXPECT_EQ(knob->x, 3);
    }
    tw::test::TestEngine next;
    EXPECT_EQ(knob->x, 3);
    EXPECT_EQ(SingletonScriptableObject<KnobSettings>::Instance()->x, 3);
}

}  // namespace
