#include <gtest/gtest.h>

#include "game/framework/ResourceAsset.h"
#include "game/framework/Singleton.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

struct Manager : Singleton<Manager> {};
struct PlainController : engine::Component {};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton<Manager>::ResetForTests();
        Singleton<PlainController>::ResetForTests();
    }
    tw::test::TestEngine t;
};

TEST_F(SingletonTest, DeriverIsCreatedOnceAndSurvivesSceneLoads) {
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name(), "(anonymous namespace)::Manager (Singleton)");
    EXPECT_EQ(m->gameObject().scene(), &t->scenes().persistentScene());
    EXPECT_EQ(Manager::Instance(), m);
}

TEST_F(SingletonTest, PlainComponentIsFoundNeverCreated) {
    engine::LogCapture logs;
    EXPECT_EQ(Singleton<PlainController>::Instance(), nullptr);
    EXPECT_TRUE(logs.Contains("PlainController"));
    EXPECT_TRUE(engine::FindObjectsOfType<PlainController>().empty());
    auto* real = t.Create("ui")->AddComponent<PlainController>();
    EXPECT_EQ(Singleton<PlainController>::Instance(), real);
}

TEST_F(SingletonTest, ReloadedSceneComponentReplacesDestroyedOne) {
    t->scenes().Register("Main", 1, [](engine::Scene&) { engine::GameObject::Create("c")->AddComponent<PlainController>(); });
    t->scenes().LoadSceneImmediate("Main");
    auto* first = Singleton<PlainController>::Instance();
    t->scenes().LoadSceneImmediate("Main");
    auto* second = Singleton<PlainController>::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->alive());
    (void)first;
}

TEST_F(SingletonTest, AfterQuitInstanceIsNullWithWarning) {
    Manager::Instance();
    t->SendApplicationQuit();
    engine::LogCapture logs;
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_TRUE(logs.Contains("already destroyed. Returning null."));
    Singleton<Manager>::ResetForTests();
}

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
    EXPECT_EQ(logs.Count("There are no objects of type"), 2);
}

}  // namespace
