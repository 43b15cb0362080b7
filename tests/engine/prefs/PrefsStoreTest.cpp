// Behaviour both stores share, run against each.
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace engine {
namespace {

// Runs one set of expectations against the in-memory store and the SQLite store, so that both must
// agree on types, deletion, dirty tracking and dumps. Each parameter pairs a label with a factory.
// The fixture calls the factory with a temporary folder before each test, and the tests then work
// only through the PrefsStore interface.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PrefsStore>(const std::string& dir)> make;
};

// gtest finds this overload by argument-dependent lookup and shows the label in its messages;
// without it the parameter would be printed as raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* os) {
    *os << kind.name;
}

class PrefsStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store = GetParam().make(dir.path()); }
    // Declared before store and therefore destroyed after it, so a store that has a file in the
    // folder is gone before the folder is removed.
    test::TempDir dir;
    std::unique_ptr<PrefsStore> store;
};

TEST_P(PrefsStoreTest, ReadingAsAnotherTypeGivesNothing) {
    store->SetInt("money", 250);
    store->SetFloat("volume", 0.75f);
    store->SetString("name", "Toy");

    EXPECT_EQ(store->GetInt("money"), 250);
    // Numbers are not converted between types: the integer 250 must read as nothing here, not as
    // 250.0.
    EXPECT_EQ(store->GetFloat("money"), std::nullopt);
    EXPECT_EQ(store->GetString("money"), std::nullopt);
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
    EXPECT_EQ(store->GetInt("volume"), std::nullopt);
    EXPECT_EQ(store->GetString("volume"), std::nullopt);
    EXPECT_EQ(store->GetString("name"), "Toy");
    EXPECT_EQ(store->GetInt("name"), std::nullopt);
    EXPECT_EQ(store->GetFloat("name"), std::nullopt);
    EXPECT_EQ(store->GetInt("missing"), std::nullopt);
}

TEST_P(PrefsStoreTest, SettingAnotherTypeReplacesTheValue) {
    store->SetInt("level", 3);
    store->SetString("level", "three");
    EXPECT_EQ(store->GetInt("level"), std::nullopt);
    EXPECT_EQ(store->GetString("level"), "three");
    store->SetFloat("level", 3.5f);
    EXPECT_EQ(store->GetString("level"), std::nullopt);
    EXPECT_EQ(store->GetFloat("level"), 3.5f);
}

TEST_P(PrefsStoreTest, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "3");
    store->DeleteKey("b");
    // Deleting a key that was never set must leave the others alone, which the checks on a and c
    // confirm.
    store->DeleteKey("never-set");
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("c"));

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->Dump(), nlohmann::json::object());

    store->SetInt("a", 5);  // usable after DeleteAll
    EXPECT_EQ(store->GetInt("a"), 5);
}

TEST_P(PrefsStoreTest, DirtyUntilSavedAndOnlyByRealChanges) {
    EXPECT_FALSE(store->IsDirty());
    store->SetInt("money", 10);
    EXPECT_TRUE(store->IsDirty());
    store->Save();
    EXPECT_FALSE(store->IsDirty());

    store->SetInt("money", 10);  // same value: nothing to save
    store->DeleteKey("missing");
    EXPECT_FALSE(store->IsDirty());

    store->SetFloat("money", 10.0f);  // same number, other type: a change
    EXPECT_TRUE(store->IsDirty());
    store->Save();
    store->DeleteKey("money");
    EXPECT_TRUE(store->IsDirty());
}

TEST_P(PrefsStoreTest, NonFiniteFloatsAreRefused) {
    LogCapture log;
    store->SetFloat("speed", 2.0f);
    // Saving first clears the dirty flag, so if it is set at the end, only the refused calls can
    // have set it.
    store->Save();
    store->SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("speed", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetFloat("speed"), 2.0f);
    EXPECT_FALSE(store->IsDirty());
    // One line for the NaN and one for the infinity.
    EXPECT_EQ(log.Count("non-finite"), 2);
}

TEST_P(PrefsStoreTest, DumpIsOneSortedObjectWithTypedValues) {
    store->SetString("zeta", "last");
    store->SetInt("alpha", -7);
    store->SetFloat("mid", 0.1f);
    store->SetFloat("whole", 3.0f);
    store->SetString("quote", "say \"hi\"\n");

    const nlohmann::json dump = store->Dump();
    // The keys come out sorted although zeta was set first. The float 0.1f must print as 0.1,
    // where a plain widening to double would print 0.10000000149011612, and 3.0 keeps its decimal
    // point so that it still reads as a float.
    EXPECT_EQ(dump.dump(), R"({"alpha":-7,"mid":0.1,"quote":"say \"hi\"\n","whole":3.0,"zeta":"last"})");
    EXPECT_TRUE(dump["alpha"].is_number_integer());
    EXPECT_TRUE(dump["whole"].is_number_float());
    EXPECT_EQ(dump["mid"].get<float>(), 0.1f);
}

// The whole suite runs once per kind. The last lambda turns the label into the test name suffix,
// so labels must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsStoreTest,
    ::testing::Values(StoreKind{"Memory",
                                [](const std::string&) { return std::make_unique<MemoryPrefsStore>(); }},
                      StoreKind{"Sqlite",
                                [](const std::string& dir) {
                                    return std::make_unique<SqlitePrefsStore>(dir + "/prefs.db");
                                }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace engine
