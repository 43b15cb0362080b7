/*
 * Checks which content a player has unlocked and which he owns, first under small rules set by the
 * fixture and then with the shipped assets. PlayerStorage::Initialize combines the initial list,
 * bound content, progress content and the VIP keys, and UnlockContentManager handles later
 * unlocks, gains and the return of lent items. Unlocked and owned are separate states: priced and
 * video content can be offered without being owned. The asset tests at the end run the registered
 * checks on the shipped files and on a deliberately bad set in a temporary folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/framework/AssetChecks.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/ContentTemplates.h"
#include "game/state/GameExtensions.h"
#include "game/state/StateAssets.h"
#include "game/state/UnlockContentManager.h"
#include "game/state/UnlockContentSettings.h"
#include "game/state/VipContentSettings.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

using Keys = std::vector<ContentKey>;

// Unlock rules set by the test; the VIP content comes from the shipped asset.
class InitializeTest : public tw::test::PlayerStorageFixture {
protected:
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        // Toy_Lion and Sticker_4 are in the initial list but also have a price and a video entry
        // below, so they start out unlocked without being owned.
        settings.initialUnlockedContentKeys = {ContentKey::Toy_Brumple, ContentKey::Color_Red,
                                               ContentKey::Toy_Lion, ContentKey::Sticker_4};
        settings.initialUnlockedContentKeysForReview = {ContentKey::Toy_Trokk};
        settings.lockedPaidContentKeys = {{ContentKey::Toy_Lion, 900}, {ContentKey::Color_Pink, 300}};
        settings.rewardedVideoTrayContentKeys = {ContentKey::Sticker_4};
        // Unlocking Toy_Brumple brings these two accessories with it.
        settings.bindContentData = {
            {ContentKey::Toy_Brumple, {ContentKey::Accesoir_Eyes_1, ContentKey::Accesoir_Hat_2}}};
        // Each entry is a key, a day and a stage, both counted from 0. Only Toy_Quindle is due at
        // the very start; Toy_Deer waits for a stage and Toy_Cow for a day.
        settings.data = {
            {ContentKey::Toy_Quindle, 0, 0}, {ContentKey::Toy_Deer, 0, 1}, {ContentKey::Toy_Cow, 1, 0}};
        UnlockContentSettings::asset.Use(settings);
        // The engine member already exists by the time SetUp runs, so the shipped asset can be
        // loaded here.
        vip = SingletonScriptableObject<VipContentSettings>::Instance();
        ASSERT_NE(vip, nullptr);
    }
    static bool Unlocked(ContentKey k) { return PlayerStorage::IsContentUnlocked(k); }
    static bool Owned(ContentKey k) { return PlayerStorage::IsContentObtained(k); }

    UnlockContentSettings settings;
    tw::test::TestEngine t;  // holds the rules in use; goes first
    const VipContentSettings* vip = nullptr;
};

// Each key in the first list arrives by its own route: Toy_Brumple and Color_Red from the initial
// list, the accessories through their binding, PaintingCan_Red as the pair of its colour and
// Toy_Quindle through progress.
TEST_F(InitializeTest, UnlocksInitialAndDayZeroContentOwnsWhatIsFree) {
    PlayerStorage::Initialize();
    for (ContentKey k : {ContentKey::Toy_Brumple, ContentKey::Accesoir_Eyes_1, ContentKey::Accesoir_Hat_2,
                         ContentKey::Color_Red, ContentKey::PaintingCan_Red, ContentKey::Toy_Quindle}) {
        EXPECT_TRUE(Unlocked(k)) << ContentKeyName(k);
        EXPECT_TRUE(Owned(k)) << ContentKeyName(k);
    }
    for (ContentKey k : {ContentKey::Toy_Lion, ContentKey::Sticker_4}) {  // priced, video
        EXPECT_TRUE(Unlocked(k)) << ContentKeyName(k);
        EXPECT_FALSE(Owned(k)) << ContentKeyName(k);
    }
    // Toy_Deer needs stage 1, Toy_Cow needs day 1, and Toy_Trokk is only in the review list.
    for (ContentKey k : {ContentKey::Toy_Deer, ContentKey::Toy_Cow, ContentKey::Toy_Trokk}) {
        EXPECT_FALSE(Unlocked(k)) << ContentKeyName(k);
    }
    for (ContentKey k : vip->contentKeys) {
        EXPECT_TRUE(Unlocked(k)) << ContentKeyName(k);
        EXPECT_TRUE(Owned(k)) << ContentKeyName(k);
    }
}

TEST_F(InitializeTest, RunningAgainAddsNothingTwice) {
    PlayerStorage::Initialize();
    // Copies, so the second run cannot change what it is compared with. Whole lists are compared,
    // which catches repeats and changes of order alike.
    const Keys unlocked = PlayerStorage::UnlockContentKeys();
    const Keys owned = PlayerStorage::LoadedData().obtainedContentKeys;
    PlayerStorage::Initialize();
    EXPECT_EQ(PlayerStorage::UnlockContentKeys(), unlocked);
    EXPECT_EQ(PlayerStorage::LoadedData().obtainedContentKeys, owned);
}

TEST_F(InitializeTest, ReviewPhaseUsesTheReviewList) {
    // The list is chosen before Initialize reads it. The review list replaces the initial one
    // instead of adding to it, so Toy_Brumple stays locked.
    settings.InitializeConfig(true);
    PlayerStorage::Initialize();
    EXPECT_TRUE(Owned(ContentKey::Toy_Trokk));
    EXPECT_FALSE(Unlocked(ContentKey::Toy_Brumple));
    EXPECT_TRUE(Owned(ContentKey::Toy_Quindle));  // progress content of day 0, stage 0 still comes
}

TEST_F(InitializeTest, ColoursAndPaintCansAreOwnedInPairs) {
    // Collects the key list of every event, to show that the paired colour is announced as well as
    // the can.
    std::vector<Keys> raised;
    auto sub = PlayerStorage::OnContentObtained.Subscribe([&](const Keys& keys) { raised.push_back(keys); });
    UnlockContentManager::ObtainContent({ContentKey::PaintingCan_Blue_Dark});
    EXPECT_TRUE(Owned(ContentKey::PaintingCan_Blue_Dark));
    EXPECT_TRUE(Owned(ContentKey::Color_Blue_Dark));
    EXPECT_TRUE(Unlocked(ContentKey::Color_Blue_Dark));
    // Looks for an event that carries the colour and nothing else.
    EXPECT_NE(std::find(raised.begin(), raised.end(), Keys{ContentKey::Color_Blue_Dark}), raised.end());

    // The pair follows ownership, not the offer: a priced colour that is only unlocked does not
    // bring its can.
    UnlockContentManager::UnlockContent({ContentKey::Color_Pink});  // priced: offered, not owned
    EXPECT_TRUE(Unlocked(ContentKey::Color_Pink));
    EXPECT_FALSE(Owned(ContentKey::Color_Pink));
    EXPECT_FALSE(Unlocked(ContentKey::PaintingCan_Pink));

    // The reward box is a colour by kind but has no can, and 297 + 2700 = 2997 must not enter the
    // lists as a key.
    UnlockContentManager::ObtainContent({ContentKey::Color_RewardBox});
    EXPECT_FALSE(Unlocked(static_cast<ContentKey>(297 + 2700)));
}

TEST_F(InitializeTest, MissingUnlockRulesStillOwnTheVipContent) {
    engine::LogCapture logs;
    // Points the asset at a file that does not exist. The VIP content must not depend on the
    // unlock rules being loaded.
    UnlockContentSettings::asset.path = "Ingame/NoSuchUnlockSettings";
    PlayerStorage::Initialize();
    // The asset object is static and outlives this test, so the path is put back straight after
    // the call.
    UnlockContentSettings::asset.path = UnlockContentSettings::ResourcePath;
    for (ContentKey k : vip->contentKeys) EXPECT_TRUE(Owned(k)) << ContentKeyName(k);
    EXPECT_FALSE(Unlocked(ContentKey::Toy_Brumple));
}

// An entry is due when the day has reached its day and the stage has reached its stage, each
// compared alone. At (2, 0) the entry (1, 1) is not due although day 2 is later, since stage 0 is
// below 1. Results keep the order of the data list.
TEST_F(InitializeTest, ProgressContentComesByDayAndStageTestedApart) {
    settings.data = {{ContentKey::Toy_Pelgrin, 0, 2},
                     {ContentKey::Toy_Giraffe, 1, 2},
                     {ContentKey::Toy_Lion, 1, 1},
                     {ContentKey::Toy_Cow, 1, 0}};
    struct Case {
        int day, stage;
        Keys due;
    };
    const Case cases[] = {
        {0, 1, {}},
        {0, 2, {ContentKey::Toy_Pelgrin}},
        {1, 0, {ContentKey::Toy_Cow}},
        {2, 0, {ContentKey::Toy_Cow}},  // a (1, 1) or (1, 2) entry waits for a later stage
        {2, 1, {ContentKey::Toy_Lion, ContentKey::Toy_Cow}},
        {2, 2, {ContentKey::Toy_Pelgrin, ContentKey::Toy_Giraffe, ContentKey::Toy_Lion, ContentKey::Toy_Cow}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnlockContentManager::GetUnlockedContentByProgress(c.day, c.stage), c.due)
            << c.day << "/" << c.stage;
    // Being unlocked is enough to drop a key from the result, as Toy_Lion shows; Toy_Cow is
    // dropped as owned.
    PlayerStorage::UnlockContent({ContentKey::Toy_Lion});
    PlayerStorage::ObtainContent({ContentKey::Toy_Cow});
    EXPECT_EQ(UnlockContentManager::GetUnlockedContentByProgress(2, 2),
              (Keys{ContentKey::Toy_Pelgrin, ContentKey::Toy_Giraffe}));
}

// Both toys are owned, but only Toy_Star is entered as lent. LockContent takes back its ownership,
// leaves it unlocked and empties the list of lent keys.
TEST_F(InitializeTest, LockContentTakesBackOnlyTheLentContent) {
    UnlockContentManager::ObtainContent({ContentKey::Toy_Deer, ContentKey::Toy_Star});
    PlayerStorage::BufferContent({ContentKey::Toy_Star});
    UnlockContentManager::LockContent();
    EXPECT_TRUE(Owned(ContentKey::Toy_Deer));
    EXPECT_FALSE(Owned(ContentKey::Toy_Star));
    EXPECT_TRUE(Unlocked(ContentKey::Toy_Star));
    EXPECT_TRUE(PlayerStorage::BufferContentKeys().empty());
}

// ---- the shipped assets ----

std::vector<std::string> ProblemsOf(const std::vector<std::string>& all, const std::string& path) {
    // RunAll reports on every registered asset, so only the lines that mention this path are kept.
    std::vector<std::string> mine;
    for (const auto& p : all)
        if (p.find(path) != std::string::npos) mine.push_back(p);
    return mine;
}

TEST(StateAssetsTest, ShippedUnlockAndVipAssetsPassTheirChecks) {
    engine::Log::SetQuiet(true);
    tw::test::TestEngine t;
    ContentTemplates::Register();  // the tags and locks the unlock rules name
    StateAssets::RegisterChecks();
    // An asset without a check reports no problems either, so its registration is confirmed before
    // an empty result counts as a pass.
    const auto registered = AssetChecks::RegisteredPaths();
    for (const char* path : {UnlockContentSettings::ResourcePath, VipContentSettings::ResourcePath}) {
        EXPECT_NE(std::find(registered.begin(), registered.end(), path), registered.end()) << path;
        const auto problems = ProblemsOf(AssetChecks::RunAll(), path);
        std::string all;
        for (const auto& p : problems) all += p + "\n";
        EXPECT_TRUE(problems.empty()) << all;
    }
}

TEST(StateAssetsTest, ChecksNameBadKeysAndStages) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::string dir = ::testing::TempDir() + "tw_state_assets_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir + "/resources/Ingame");
    {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the checks read it. Among the entries are an unnamed key, a stage index of 3 and
        // a negative price.
        std::ofstream(dir + "/resources/Ingame/UnlockContentSettings.json")
            << R"({"initialUnlockedContentKeys": [100, 999], "data": [{"key": "Toy_Lion", "unlockLevelIndex": 3}],
                  "lockedPaidContentKeys": [{"key": "Toy_Deer", "price": -5}]})";
        std::ofstream(dir + "/resources/Ingame/VipContentSettings.json") << R"({"contentKeys": [12345]})";
    }
    engine::Log::SetQuiet(true);
    engine::Assets::SetRoot(dir);
    StateAssets::RegisterChecks();
    const auto problems = AssetChecks::RunAll();
    // Cleaning up comes before the expectations, so a failed one leaves neither the root nor the
    // folder behind.
    engine::Assets::SetRoot("");
    std::filesystem::remove_all(dir);
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    // Messages give the place as well as the value: 100 at index 0 is a named key, so the
    // complaint must be about index 1.
    EXPECT_NE(all.find("initialUnlockedContentKeys[1]: 999"), std::string::npos) << all;
    EXPECT_NE(all.find("data[0].unlockLevelIndex"), std::string::npos) << all;
    EXPECT_NE(all.find("lockedPaidContentKeys[0].price"), std::string::npos) << all;
    EXPECT_NE(all.find("contentKeys[0]: 12345"), std::string::npos) << all;
}

TEST_F(InitializeTest, ShippedRulesGiveAPlayableFirstDay) {
    // Replaces the fixture's rules for this test; the remaining steps see what a new player would
    // get.
    UnlockContentSettings::asset.UseShipped();
    const UnlockContentSettings* shipped = UnlockContentSettings::asset.Value();
    ASSERT_NE(shipped, nullptr);
    PlayerStorage::Initialize();
    const Keys owned = PlayerStorage::LoadedData().obtainedContentKeys;
    // Counts the owned keys of one kind. The limits below are minimums, so the shipped list can
    // grow without changes here.
    auto count = [&](bool (*kind)(ContentKey)) { return std::count_if(owned.begin(), owned.end(), kind); };
    EXPECT_GE(count(GameExtensions::IsToy), 3);
    EXPECT_GE(count(GameExtensions::IsTexture), 2);
    EXPECT_GE(count(GameExtensions::IsColorPainter), 3);
    EXPECT_GE(count(GameExtensions::IsCanColorPainter), 3);
    EXPECT_GE(count(GameExtensions::IsSticker), 2);
    EXPECT_GE(count(GameExtensions::IsAccesoir), 3);
    for (ContentKey k : owned) {
        if (GameExtensions::IsColorPainter(k) && k != ContentKey::Color_RewardBox) {
            // The pair rule on real data: owning Color_Red, 306, means owning PaintingCan_Red,
            // 3006.
            EXPECT_TRUE(Owned(static_cast<ContentKey>(static_cast<int>(k) + 2700))) << ContentKeyName(k);
        }
    }
    // Something is left to unlock later, and the first days bring new content.
    EXPECT_GT(shipped->data.size(), 5u);
    // At least one entry has to come on the first day after its opening stage, so progress brings
    // something before day 1.
    EXPECT_TRUE(std::any_of(shipped->data.begin(), shipped->data.end(),
                            [](const auto& d) { return d.unlockDayIndex == 0 && d.unlockLevelIndex > 0; }));
}

}  // namespace
