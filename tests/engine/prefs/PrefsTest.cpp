// The static facade: defaults on missing or mistyped keys, and saving only when needed.
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks that the static Prefs calls act on the store last given to Use, and that a missing or
// mistyped key yields the caller's default. A memory store that counts its saves shows when the
// facade really saves. The facade's store outlives a single test, so the fixture installs a new
// one before each test and drops it again afterwards.
class CountingStore : public MemoryPrefsStore {
public:
    void Save() override {
        ++saves;
        MemoryPrefsStore::Save();
    }
    int saves = 0;
};

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Use(store); }
    void TearDown() override { Prefs::Use(nullptr); }
    // The test keeps its own reference, so it can still look into this store after the facade has
    // moved to another one.
    std::shared_ptr<CountingStore> store = std::make_shared<CountingStore>();
};

TEST_F(PrefsTest, MissingOrMistypedKeysGiveTheDefault) {
    Prefs::SetInt("money", 12);
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetString("name", "Toy");

    EXPECT_EQ(Prefs::GetInt("money"), 12);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Prefs::GetString("name"), "Toy");

    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetInt("missing", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("money", 7.5f), 7.5f);
    EXPECT_EQ(Prefs::GetString("money", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("volume", 4), 4);
    EXPECT_EQ(Prefs::GetString("volume"), "");
    EXPECT_EQ(Prefs::GetInt("name", 9), 9);
    EXPECT_EQ(Prefs::GetFloat("name"), 0.0f);
}

TEST_F(PrefsTest, SaveIfDirtySavesOnlyAfterAChange) {
    Prefs::SaveIfDirty();
    EXPECT_EQ(store->saves, 0);
    Prefs::SetInt("money", 1);
    Prefs::SaveIfDirty();
    // The first call left the store clean, so this one must not save again and the count stays at
    // 1.
    Prefs::SaveIfDirty();
    EXPECT_EQ(store->saves, 1);
    Prefs::DeleteKey("money");
    Prefs::SaveIfDirty();
    EXPECT_EQ(store->saves, 2);
    EXPECT_FALSE(Prefs::HasKey("money"));
}

TEST_F(PrefsTest, FacadeWorksOnTheStoreInUse) {
    Prefs::SetInt("a", 1);
    EXPECT_EQ(&Prefs::Store(), store.get());
    Prefs::DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));

    Prefs::Use(nullptr);  // back to a fresh in-memory store
    EXPECT_NE(&Prefs::Store(), store.get());
    Prefs::SetInt("b", 2);
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(Prefs::GetInt("b"), 2);
}

}  // namespace
}  // namespace engine
