// The content checks on a small sound fixture, each case breaking one rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/state/ContentChecks.h"
#include "game/state/ContentKeysData.h"
#include "game/state/ContentPlan.h"
#include "game/state/ContentTemplates.h"
#include "game/state/GiftSettings.h"
#include "game/state/LikeBarSettings.h"
#include "game/state/SpotBonusProgressBarSettings.h"
#include "game/state/StorageSettings.h"
#include "game/state/UnlockContentSettings.h"
#include "game/state/VipContentSettings.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

using K = ContentKey;

// Just enough data to pass the checks, with entries that depend on one another: a key that is
// offered needs its template in storage and its name in names. When adding a key, add it in those
// places too, or the sound test fails and the broken cases no longer break one rule alone.
struct Fixture {
    StorageSettings storage;
    UnlockContentSettings unlock;
    ContentKeysData names;
    GiftSettings gifts;
    VipContentSettings vip;
    LikeBarSettings likes;

    // Red and pink both come with the paint can of the same colour, as the catalogue check
    // demands. The cans get no entry in names, and the fixture must still count as sound.
    Fixture() {
        storage.allToysData = {{K::Toy_Cow, "Toy_Cow", 1, {}, engine::vec3(1.0f), {}}};
        storage.allPainters = {{K::Color_Red, {}, {}}, {K::Color_Pink, {}, {}}};
        storage.allCanPainters = {{K::PaintingCan_Red, {}}, {K::PaintingCan_Pink, {}}};
        storage.allBathBombs = {{K::BathBomb_1, {}}};
        storage.allAccesoirer = {{K::Accesoir_Hat_1, AccesoirLocation::TopHead, {ModelPart{}}, {}}};
        storage.allSticker = {{K::Sticker_53, {}}, {K::Sticker_3, {}}, {K::Sticker_4, {}}, {K::Sticker_5, {}}, {K::Sticker_6, {}}};
        for (K k : {K::Toy_Cow, K::Color_Red, K::Color_Pink, K::BathBomb_1, K::Accesoir_Hat_1, K::Sticker_53, K::Sticker_3,
                    K::Sticker_4, K::Sticker_5, K::Sticker_6})
            names.data.push_back({k, ContentKeyName(k), ContentKeyName(k)});
        // The lockers hold template names, not objects. They are resolved against the templates
        // registered in the running engine, so ContentTemplates::Register has to come before
        // All().
        for (std::string* t : {&unlock.paidToyLocker, &unlock.paidMaterialLocker, &unlock.paidPainterLocker,
                               &unlock.paidAccesoirLocker, &unlock.paidStickerLocker})
            *t = ContentTemplates::PriceTag;
        for (std::string* t : {&unlock.rewardedVideoContentToy, &unlock.rewardedVideoContentMaterial,
                               &unlock.rewardedVideoContentAccesoir, &unlock.rewardedVideoContentPainter,
                               &unlock.rewardedVideoContentPaintingCan, &unlock.rewardedVideoContentSticker})
            *t = ContentTemplates::VideoLock;
        unlock.MarkerNew = ContentTemplates::NewMarker;
        // The keys cover the ways content is had: owned from the start, priced (pink at 150) and
        // locked behind a video (the hat). The last two also need a day in data on which they
        // arrive.
        unlock.initialUnlockedContentKeys = {K::Toy_Cow, K::Color_Red, K::BathBomb_1};
        unlock.lockedPaidContentKeys = {{K::Color_Pink, 150}};
        unlock.rewardedVideoTrayContentKeys = {K::Accesoir_Hat_1};
        unlock.data = {{K::Color_Pink, 1, 0}, {K::Accesoir_Hat_1, 2, 0}};
        // Days 1 and 2 have their content above; the rest get one sticker a day by counting up
        // from Sticker_3, so day 3 brings Sticker_3 and day 6 Sticker_6. This relies on
        // consecutive enum values, and on those stickers being listed in storage and names: a
        // larger CheckedDays needs more of them.
        for (int day = 3; day < ContentChecks::CheckedDays; ++day)
            unlock.data.push_back({static_cast<K>(static_cast<int>(K::Sticker_3) + day - 3), day, 0});
        vip.contentKeys = {K::Sticker_53};
        // The second bar begins at 50, where the first one ends; bars have to join without a gap.
        likes.likeBarsSettings = {{0, 50, {}, 0.1f}, {50, 120, {}, 0.1f}};
    }
    // Joins the results of the four checks into one list, so a case need not know which check
    // reports its problem. An empty list means sound.
    ContentChecks::Problems All() const {
        auto p = ContentChecks::Catalogue(storage);
        for (auto& q : ContentChecks::Offers(unlock, storage, names, &gifts, &vip)) p.push_back(q);
        for (auto& q : ContentChecks::Gifts(gifts)) p.push_back(q);
        for (auto& q : ContentChecks::LikeBars(likes)) p.push_back(q);
        return p;
    }
};

// The change is applied to a fresh fixture, and problem is a part of the expected message, not the
// whole of it.
struct BreakCase {
    const char* name;
    std::function<void(Fixture&)> breakIt;
    const char* problem;
};

// The tag, lock and marker templates live in the running engine.
class ContentChecksTest : public ::testing::TestWithParam<BreakCase> {
protected:
    // The engine member is constructed before SetUp runs, so there is a running engine to register
    // in.
    void SetUp() override { ContentTemplates::Register(); }
    tw::test::TestEngine t;
};

TEST(ContentChecksSoundTest, TheFixtureIsSound) {
    tw::test::TestEngine t;
    ContentTemplates::Register();
    std::string all;
    // All returns its list by value, so the loop may go on using it after the temporary Fixture is
    // gone.
    for (const auto& p : Fixture().All()) all += p + "\n";
    EXPECT_TRUE(all.empty()) << all;
}

TEST_P(ContentChecksTest, FindsTheBrokenRule) {
    Fixture f;
    GetParam().breakIt(f);
    std::string all;
    for (const auto& p : f.All()) all += p + "\n";
    // Looks for one message among those reported, since a single change may break further rules.
    // The joined list is printed on failure to show what was found instead.
    EXPECT_NE(all.find(GetParam().problem), std::string::npos) << all;
}

// Indices in the messages follow from the fixture's sizes: it has two painters, so a third one
// pushed is allPainters[2], and a second bath bomb is allBathBombs[1]. Likewise, erasing the first
// name hits Toy_Cow, and dropping the last data entry leaves day 6 empty. Changing the fixture's
// order or counts therefore means adjusting these texts. The case name becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, ContentChecksTest,
    ::testing::Values(
        BreakCase{"ColourWithoutItsCan", [](Fixture& f) { f.storage.allCanPainters.pop_back(); },
                  "Color_Pink has no paint can PaintingCan_Pink"},
        BreakCase{"KeyOfAnotherKind", [](Fixture& f) { f.storage.allPainters.push_back({K::PaintingCan_Red, {}, {}}); },
                  "allPainters[2].contentKey: PaintingCan_Red is no spray colour"},
        BreakCase{"KeyListedTwice", [](Fixture& f) { f.storage.allBathBombs.push_back({K::BathBomb_1, {}}); },
                  "allBathBombs[1].contentKey: BathBomb_1 is listed twice"},
        BreakCase{"UnknownPattern",
                  [](Fixture& f) { f.storage.allPainters[0].look = {"pattern", {}, {}, "polka"}; },
                  "allPainters[0].look.pattern: unknown 'polka'"},
        BreakCase{"OfferedWithoutTemplate", [](Fixture& f) { f.unlock.initialUnlockedContentKeys.push_back(K::Toy_Lion); },
                  "Toy_Lion has no template in StorageSettings"},
        BreakCase{"OfferedWithoutName", [](Fixture& f) { f.names.data.erase(f.names.data.begin()); },
                  "Toy_Cow has no name in ContentKeysData"},
        BreakCase{"GiftWithoutTemplate", [](Fixture& f) { f.gifts.SequenceRewardContents = {RewardContent({K::Accesoir_Hat_2})}; },
                  "Accesoir_Hat_2 has no template"},
        BreakCase{"GiftOfAKindWithoutView", [](Fixture& f) { f.gifts.RandomRewardContents = {RewardContent({K::Sticker_53})}; },
                  "Sticker_53 is no accessory or spray colour"},
        BreakCase{"PricedBathBomb", [](Fixture& f) { f.unlock.lockedPaidContentKeys.push_back({K::BathBomb_1, 150}); },
                  "bath bomb BathBomb_1 cannot be priced"},
        BreakCase{"VideoBathBomb", [](Fixture& f) { f.unlock.rewardedVideoTrayContentKeys.push_back(K::BathBomb_1); },
                  "bath bomb BathBomb_1 cannot be video-locked"},
        BreakCase{"MissingTemplate", [](Fixture& f) { f.unlock.paidStickerLocker = "Nothing"; },
                  "paidStickerLocker: no template named 'Nothing'"},
        BreakCase{"FirstWeekDayWithNothing", [](Fixture& f) { f.unlock.data.pop_back(); }, "day 6 brings nothing new"},
        BreakCase{"LikeBarsWithAGap", [](Fixture& f) { f.likes.likeBarsSettings[1].minLikesAmount = 60; },
                  "does not continue the previous bar's 50"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ContentPlanTest, DaysBringTheirKeysAndBuyTheCheapestAffordablePrice) {
    Fixture f;
    // The hat is cheaper than the pink colour but arrives a day later, so the purchases show that
    // a price counts only from the day its key is there.
    f.unlock.lockedPaidContentKeys = {{K::Color_Pink, 150}, {K::Accesoir_Hat_1, 100}};
    f.unlock.bindContentData = {{K::Color_Pink, {K::Sticker_53}}};
    f.storage.firstDay.dayTasks = {Day::Task::ToyOrder, Day::Task::ToyOrder, Day::Task::ToyRepair};
    f.storage.repetativeDay.dayTasks = {Day::Task::ToyOrder, Day::Task::ToyRepair, Day::Task::AuctionInvite};
    // Plans three days at 60 per toy level: day 0 has three toy tasks and earns 180, day 1 has two
    // and earns 120. No engine is needed, as no templates are looked up.
    const auto days = ContentPlan::Days(f.unlock, f.storage, 3, 60.0f);
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].newKeys, (std::vector<K>{K::Toy_Cow, K::Color_Red, K::BathBomb_1}));
    EXPECT_EQ(days[1].newKeys, (std::vector<K>{K::Color_Pink, K::Sticker_53})) << "bound content comes along";
    EXPECT_EQ(days[0].toyLevels, 3);
    EXPECT_EQ(days[1].toyLevels, 2) << "the auction stage builds no toy";
    EXPECT_FLOAT_EQ(days[1].estimatedPay, 120.0f);
    // 180 by the end of day 0, nothing priced yet; day 1 buys the pink colour (150) at once.
    EXPECT_TRUE(days[0].bought.empty());
    // Day 1 has 180 + 120 = 300 to spend; the pink colour leaves 150, which already covers the
    // hat's 100 the day after.
    EXPECT_EQ(days[1].bought, std::vector<K>{K::Color_Pink});
    EXPECT_EQ(days[2].bought, std::vector<K>{K::Accesoir_Hat_1}) << "the day 2 hat at 100 is bought on day 2";
    EXPECT_TRUE(days[2].openPrices.empty());
}

}  // namespace
