/*
 * Checks how a station's record is turned into a reaction and an amount of money under the order,
 * repair and auction tasks. Small builders make records, Score passes them to
 * ToyAccuracy::GetToyStageResult with a task and a set of settings, and tables of cases pin the
 * thresholds, caps and rounding. Most tests use fixed settings made here, so their numbers do not
 * depend on the shipped asset. The last tests load that asset, which is cached for the whole
 * process, so the failing-load test must forget it first and restore the asset root afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/framework/NotImplementedException.h"
#include "game/workshop/ToyAccuracy.h"

using namespace tw;

namespace {

using ItemType = ToyAccuracyStageData::ItemType;
using R = ToyAccuracyReactionType;
// Zero is none of the named kinds. It stands for an item that was not used, and it pays nothing.
constexpr ItemType kNone = static_cast<ItemType>(0);

// Every value distinct, so a rule reading the wrong field shows.
ToyAccuracySettings Settings() {
    ToyAccuracySettings s;
    s.moneyForDefaultToy = 10;
    s.moneyForPaidToy = 20;
    s.moneyForRVToy = 30;
    s.moneyForDefaultMaterial = 1;
    s.moneyForPaidMaterial = 2;
    s.moneyForRVMaterial = 3;
    // The cap lies between two sums used below: a paid toy with a rewarded material gives 23 and
    // is paid in full, while a rewarded toy with a paid material gives 32 and is cut to 25.
    s.maxMoneyForChoosinStage = 25;
    s.minGoodInfalteValue = 0.9f;
    s.maxGoodInfalteValue = 1.2f;
    s.moneyForInflatingStage = 17;
    // This is the least painted part that earns spray money. The reaction has limits of its own,
    // at 0.3 and 0.6, so a change here moves the pay and not the reaction.
    s.colorPartGood = 0.5f;
    s.moneyForDefaultPainter = 4;
    s.moneyForPaidPainter = 8;
    s.moneyForRVPainter = 16;
    // Default and paid paint together give 12, under the cap, while all three kinds give 28 and
    // are cut to 20.
    s.maxMoneyForPaintingStage = 20;
    s.moneyForDefaultAccesoir = 5;
    s.moneyForPaidAccesoir = 11;
    s.moneyForRVAccesoir = 13;
    s.maxMoneyForAccesoiringStage = 30;
    s.moneyForDefaultSticker = 2;
    s.moneyForPaidSticker = 7;
    s.moneyForRVSticker = 9;
    // Set below the price of any sticker, so a rule that did apply it would change every non-zero
    // sticker sum.
    s.maxMoneyForStickeringStage = 1;  // not a cap
    s.moneyForDefaultBathBomb = 6;
    s.moneyForPaidBathBomb = 12;
    s.moneyForRVBathBomb = 18;
    s.maxMoneyForCanPaintingStage = 5;
    return s;
}

// Defaults to the order task and the fixed settings above, so a test names only what it changes.
ToyAccuracyStageResult Score(const ToyAccuracyStageData& record, Day::Task task = Day::Task::ToyOrder,
                             const ToyAccuracySettings& s = Settings()) {
    return ToyAccuracy::GetToyStageResult(&record, task, s);
}

// The default painter is marked as used unless told otherwise, so Spray(false, 0.9f) still earns
// its 4.
std::unique_ptr<AccuracyToyPaintingData> Spray(bool correct, float part, bool def = true, bool paid = false,
                                               bool rv = false) {
    auto d = std::make_unique<AccuracyToyPaintingData>();
    d->hasCorrectColor = correct;
    d->paintedPart = part;
    d->isUsedDefaultItem = def;
    d->isUsedPaidItem = paid;
    d->isUsedRVItem = rv;
    return d;
}

AccuracyToyCanPaintingData Cans(bool correct, float percent) {
    AccuracyToyCanPaintingData d;
    d.hasCorrectColor = correct;
    d.paintedPercent = percent;
    return d;
}

// The counts by kind are separate from the applied counts: the reaction is judged from the first
// three arguments and the money from the last three, so a test may fill in only one group.
AccuracyToyStickeringData Stickers(int required, int correct, int total, int def = 0, int paid = 0,
                                   int rv = 0) {
    AccuracyToyStickeringData d;
    d.correctRequiredCount = required;
    d.correctAppliedCount = correct;
    d.totalAppliedCount = total;
    d.defaultStickersCount = def;
    d.paidStickersCount = paid;
    d.rvStickersCount = rv;
    return d;
}

// Money is taken from `kinds` and the reaction from the three counts, and nothing here makes them
// agree. The location and key are fixed because these tests do not vary them.
AccuracyToyAccesoiringData Accessories(int required, int correct, int total,
                                       std::vector<ItemType> kinds = {}) {
    AccuracyToyAccesoiringData d;
    d.correctRequiredCount = required;
    d.correctAppliedCount = correct;
    d.totalAppliedCount = total;
    for (ItemType k : kinds) d.accesoirsData.emplace_back(Accesoir::AccesoirLocation::Body, k, ContentKey{});
    return d;
}

// Adds no Score of its own, so it falls through to the handling for records without rules.
struct UnknownRecord : ToyAccuracyStageData {};

// A station added later: its record brings its own rules and reads its own value.
struct WrappingRecord : ToyAccuracyStageData {
    int bows = 0;
    // Without bows the rules decide between Neutral at an auction and Bad elsewhere, which proves
    // that the task reaches the record. Two bows give 2 x 10 = 20 with the fixed settings.
    ToyAccuracyStageResult Score(const ToyAccuracySettings& settings, ScoringRules rules) const override {
        const R reaction = bows > 0 ? R::Good : (rules == ScoringRules::Auction ? R::Neutral : R::Bad);
        return {reaction, static_cast<float>(bows * settings.moneyForDefaultToy)};
    }
};

// Both limits belong to the lower side: exactly 0.3 is still Bad and exactly 0.6 still Neutral. A
// wrong colour is Bad however much is painted.
TEST(ToyAccuracyTest, SprayAndCanReactionsByPaintedPart) {
    struct Case {
        bool correct;
        float part;
        R expected;
    };
    const Case cases[] = {
        {true, 0.0f, R::Bad},     {true, 0.3f, R::Bad},     {true, 0.3001f, R::Neutral},
        {true, 0.6f, R::Neutral}, {true, 0.6001f, R::Good}, {true, 1.0f, R::Good},
        {false, 1.0f, R::Bad},    {false, 0.45f, R::Bad},
    };
    // Sprays and cans share one table, and cans are also scored as a repair, so these rules must
    // be changed together or the table split.
    for (const Case& c : cases) {
        EXPECT_EQ(Score(*Spray(c.correct, c.part)).reactionType, c.expected)
            << "spray " << c.part << " " << c.correct;
        EXPECT_EQ(Score(Cans(c.correct, c.part)).reactionType, c.expected)
            << "cans " << c.part << " " << c.correct;
        EXPECT_EQ(Score(Cans(c.correct, c.part), Day::Task::ToyRepair).reactionType, c.expected) << "repair";
    }
}

// Pay and reaction are decided apart. A part of 0.5 earns the default 4 here although its reaction
// is only Neutral, and the kinds are added once each, as in 4 + 8 = 12.
TEST(ToyAccuracyTest, SprayMoneyNeedsTheGoodPartAndSumsTheKindsUpToTheCap) {
    struct Case {
        float part;
        bool def, paid, rv;
        float money;
    };
    const Case cases[] = {
        {0.49f, true, true, true, 0},   // below colorPartGood
        {0.5f, true, false, false, 4},  // exactly colorPartGood pays
        {0.9f, false, true, false, 8},  {0.9f, true, true, false, 12},
        {0.9f, true, true, true, 20},  // 28 capped at 20
        {0.9f, false, false, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Score(*Spray(true, c.part, c.def, c.paid, c.rv)).money, c.money) << c.part;
    // The colour does not decide the money.
    EXPECT_EQ(Score(*Spray(false, 0.9f)).money, 4.0f);
}

TEST(ToyAccuracyTest, CanMoneyRoundsHalfToEven) {
    ToyAccuracySettings s = Settings();
    struct Case {
        float percent;
        int max;
        float money;
    };
    // The pay is the percent times the maximum, and a half goes to the even neighbour: 2.5 gives
    // 2, 3.5 gives 4 and 1.5 gives 2. Plain rounding half up would give 3 in the first case.
    const Case cases[] = {{0.5f, 5, 2}, {0.5f, 7, 4}, {0.5f, 3, 2}, {0.3f, 5, 2}, {0.0f, 5, 0}, {1.0f, 5, 5}};
    for (const Case& c : cases) {
        // For cans the setting is the amount that is scaled, not a cap on a sum, so each case sets
        // it anew in the local copy.
        s.maxMoneyForCanPaintingStage = c.max;
        EXPECT_EQ(Score(Cans(true, c.percent), Day::Task::ToyOrder, s).money, c.money)
            << c.percent << " x " << c.max;
    }
}

TEST(ToyAccuracyTest, InflateRangeIsOpenAtBothEnds) {
    struct Case {
        float value;
        R reaction;
        float money;
    };
    // The limits 0.9f and 1.2f are the same float literals as in Settings, so the comparison meets
    // them exactly, and both must count as outside the range.
    const Case cases[] = {{0.9f, R::Bad, 0},       {0.90001f, R::Good, 17}, {1.0f, R::Good, 17},
                          {1.19999f, R::Good, 17}, {1.2f, R::Bad, 0},       {2.0f, R::Bad, 0},
                          {0.0f, R::Bad, 0}};
    // The order and auction tasks must agree, since inflating is judged the same way under both.
    for (const Case& c : cases)
        for (Day::Task task : {Day::Task::ToyOrder, Day::Task::AuctionInvite}) {
            AccuracyToyInflateData d;
            d.inflateValue = c.value;
            const auto r = Score(d, task);
            EXPECT_EQ(r.reactionType, c.reaction) << c.value;
            EXPECT_EQ(r.money, c.money) << c.value;
        }
}

TEST(ToyAccuracyTest, ChooseIsGoodAndPaysToyAndMaterialUpToTheCap) {
    struct Case {
        ItemType toy, material;
        float money;
    };
    // The sums are 10 + 1 = 11, 20 + 3 = 23 and 30 + 2 = 32, the last cut to 25. A material of no
    // kind adds nothing, and the reaction stays Good even when neither kind is set.
    const Case cases[] = {{ItemType::Default, ItemType::Default, 11},
                          {ItemType::Paid, ItemType::RewardedVideo, 23},
                          {ItemType::RewardedVideo, ItemType::Paid, 25},  // 32 capped
                          {ItemType::Default, kNone, 10},
                          {kNone, kNone, 0}};
    for (const Case& c : cases) {
        AccuracyToyChooseData d;
        d.toyType = c.toy;
        d.materialType = c.material;
        const auto r = Score(d);
        EXPECT_EQ(r.reactionType, R::Good);
        EXPECT_EQ(r.money, c.money);
    }
    // The capture starts after the loop, whose kNone cases also have unknown kinds, so the message
    // found here comes from the single score below.
    engine::LogCapture logs;
    AccuracyToyChooseData none;
    none.toyType = ItemType::Default;
    Score(none);
    EXPECT_TRUE(logs.Contains("ItemType is not expected")) << "a material of no kind is logged";
}

TEST(ToyAccuracyTest, StickerOrderRules) {
    struct Case {
        int required, correct;
        R expected;
    };
    // Two correct stickers are enough for Good even when three were asked for, and one of three is
    // Neutral. Unlike with accessories, an order that asks for none does not make an empty result
    // Good.
    const Case cases[] = {{3, 2, R::Good}, {3, 1, R::Neutral}, {3, 0, R::Bad}, {1, 1, R::Bad},
                          {2, 2, R::Good}, {0, 0, R::Bad},     {1, 3, R::Good}};
    for (const Case& c : cases)
        EXPECT_EQ(Score(Stickers(c.required, c.correct, c.correct)).reactionType, c.expected)
            << c.correct << " of " << c.required;
    // Money: per applied sticker by kind, no cap.
    EXPECT_EQ(Score(Stickers(3, 3, 6, 2, 3, 1)).money, 2 * 2 + 3 * 7 + 1 * 9.0f);
    // The sum before this is 4 + 21 + 9 = 34, far above the stage maximum of 1, which shows that
    // no cap is applied to stickers.
    EXPECT_EQ(Score(Stickers(0, 0, 0)).money, 0.0f);
}

TEST(ToyAccuracyTest, AccessoryOrderRules) {
    struct Case {
        int required, correct;
        R expected;
    };
    // An order that asks for no accessories is Good whatever is worn. Otherwise all of them give
    // Good, some give Neutral and none gives Bad.
    const Case cases[] = {
        {0, 0, R::Good}, {0, 2, R::Good}, {2, 2, R::Good}, {3, 1, R::Neutral}, {3, 0, R::Bad}};
    for (const Case& c : cases)
        EXPECT_EQ(Score(Accessories(c.required, c.correct, c.correct)).reactionType, c.expected)
            << c.correct << " of " << c.required;
    // A count of -1 matches none of the regular cases, so it reaches the fallback, which answers
    // Neutral and logs the record.
    engine::LogCapture logs;
    EXPECT_EQ(Score(Accessories(2, -1, 0)).reactionType, R::Neutral);
    EXPECT_TRUE(logs.Contains("No Logic for reaction type. stageData = "));
    // Money: each worn accessory by kind (no kind pays nothing), capped.
    EXPECT_EQ(Score(Accessories(2, 2, 3, {ItemType::Default, ItemType::Paid, kNone})).money, 16.0f);
    // The three kinds add up to 13 + 13 + 11 = 37, which the cap cuts to 30. The sum before it, 5
    // + 11 + 0 = 16, stays below the cap.
    EXPECT_EQ(
        Score(Accessories(2, 2, 3, {ItemType::RewardedVideo, ItemType::RewardedVideo, ItemType::Paid})).money,
        30.0f);
}

TEST(ToyAccuracyTest, BathRules) {
    struct Case {
        ItemType bomb;
        bool painted;
        R reaction;
        float money;
    };
    // The reaction depends on isPainted alone and the money on the bomb alone. A paid bomb with an
    // unpainted toy is Bad yet brings 12, and an unknown kind with a painted toy is Good yet
    // brings 0.
    const Case cases[] = {{kNone, false, R::Bad, 0},
                          {ItemType::Default, true, R::Good, 6},
                          {ItemType::Paid, false, R::Bad, 12},
                          {ItemType::RewardedVideo, true, R::Good, 18},
                          {static_cast<ItemType>(7), true, R::Good, 0}};
    for (const Case& c : cases)
        for (Day::Task task : {Day::Task::ToyRepair, Day::Task::AuctionInvite}) {
            AccuracyToyBathPaintingData d;
            d.bathBombType = c.bomb;
            d.isPainted = c.painted;
            const auto r = Score(d, task);
            EXPECT_EQ(r.reactionType, c.reaction);
            EXPECT_EQ(r.money, c.money);
        }
}

TEST(ToyAccuracyTest, AuctionRulesJudgeTheAmountOfWorkOnly) {
    const Day::Task auction = Day::Task::AuctionInvite;
    // Spray: the colour is not judged.
    EXPECT_EQ(Score(*Spray(false, 0.9f), auction).reactionType, R::Good);
    // The part keeps the same limits as under an order, so 0.6 is still Neutral and 0.3 still Bad.
    // Only the colour check is dropped.
    EXPECT_EQ(Score(*Spray(false, 0.6f), auction).reactionType, R::Neutral);
    EXPECT_EQ(Score(*Spray(true, 0.3f), auction).reactionType, R::Bad);
    // Stickers and accessories by the total applied, whatever the order asked for.
    struct Case {
        int total;
        R expected;
    };
    // The limits are on the total applied: none is Bad, one or two are Neutral, and three or more
    // are Good.
    const Case cases[] = {{0, R::Bad}, {1, R::Neutral}, {2, R::Neutral}, {3, R::Good}, {8, R::Good}};
    for (const Case& c : cases) {
        // None of these stickers is correct although five were asked for, so a rule that still
        // looked at the order would not reach Good.
        EXPECT_EQ(Score(Stickers(5, 0, c.total), auction).reactionType, c.expected) << c.total;
        // An order that asks for nothing is Good under the order rules even with nothing worn, so
        // the Bad expected here for a total of 0 shows that the auction rules were used.
        EXPECT_EQ(Score(Accessories(0, 0, c.total), auction).reactionType, c.expected) << c.total;
    }
    // Paint cans keep the colour rule.
    EXPECT_EQ(Score(Cans(false, 0.9f), auction).reactionType, R::Bad);
}

TEST(ToyAccuracyTest, UnknownRecordsScoreNeutralWithTheirRulesMoney) {
    UnknownRecord unknown;
    {
        // The capture has its own block, so the messages of this score do not mix with those of
        // the scores below.
        engine::LogCapture logs;
        const auto r = Score(unknown, Day::Task::ToyOrder);
        EXPECT_EQ(r.reactionType, R::Neutral);
        EXPECT_EQ(r.money, 100.0f);
        EXPECT_TRUE(logs.Contains("No Logic for type ")) << "the record is named in the log";
        EXPECT_TRUE(logs.Contains("UnknownRecord"));
    }
    {
        const auto r = Score(unknown, Day::Task::AuctionInvite);
        EXPECT_EQ(r.reactionType, R::Neutral);
        // Under the auction rules an unknown record is Neutral too but pays nothing, where the
        // order rules pay 100.
        EXPECT_EQ(r.money, 0.0f);
    }
    engine::LogCapture logs;
    // Called directly because the Score helper takes a reference and cannot pass null. A null
    // record is scored like an unknown one and logged as "null".
    const auto none = ToyAccuracy::GetToyStageResult(nullptr, Day::Task::ToyRepair, Settings());
    EXPECT_EQ(none.reactionType, R::Neutral);
    EXPECT_EQ(none.money, 100.0f);
    EXPECT_TRUE(logs.Contains("No Logic for type null"));
}

TEST(ToyAccuracyTest, ANewRecordKindScoresByItsOwnRulesUnderEachTask) {
    WrappingRecord none, two;
    two.bows = 2;
    struct Case {
        Day::Task task;
        const WrappingRecord* record;
        R reaction;
        float money;
    };
    // The record without bows is scored under all three tasks, and only the auction turns Bad into
    // Neutral.
    for (const Case& c :
         {Case{Day::Task::ToyOrder, &none, R::Bad, 0.0f}, Case{Day::Task::ToyRepair, &none, R::Bad, 0.0f},
          Case{Day::Task::AuctionInvite, &none, R::Neutral, 0.0f},
          Case{Day::Task::ToyOrder, &two, R::Good, 20.0f}}) {
        // A new capture for each case ties a stray "No Logic" message to the task that caused it.
        engine::LogCapture logs;
        const auto r = Score(*c.record, c.task);
        EXPECT_EQ(r.reactionType, c.reaction) << static_cast<int>(c.task);
        EXPECT_EQ(r.money, c.money);
        EXPECT_FALSE(logs.Contains("No Logic for type")) << "a kind with rules is no unknown kind";
    }
}

TEST(ToyAccuracyTest, UnknownTaskThrows) {
    AccuracyToyChooseData d;
    // The exception is caught by hand because its text is checked as well. If nothing is thrown
    // FAIL reports it, and an exception of another type leaves the test as a failure.
    try {
        ToyAccuracy::GetToyStageResult(&d, static_cast<Day::Task>(3), Settings());
        FAIL() << "no error";
    } catch (const NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "task = 3");
    }
}

TEST(ToyAccuracyTest, MoneyPerKindOutsideTheKindsIsZero) {
    const ToyAccuracySettings s = Settings();
    // Both values are none of the named kinds, and each getter must answer 0 for them instead of
    // failing.
    for (ItemType bad : {kNone, static_cast<ItemType>(4)}) {
        engine::LogCapture logs;
        EXPECT_EQ(s.GetMoneyForToy(bad), 0);
        EXPECT_EQ(s.GetMoneyForMaterial(bad), 0);
        // The toy and material getters log once each, which makes two.
        EXPECT_EQ(logs.Count("ItemType is not expected"), 2);
        // Cleared so that the check below covers only the three getters that answer 0 without
        // logging.
        logs.Clear();
        EXPECT_EQ(s.GetMoneyForAccesoirType(bad), 0);
        EXPECT_EQ(s.GetMoneyForStickerType(bad), 0);
        EXPECT_EQ(s.GetMoneyForBathBomb(bad), 0);
        EXPECT_TRUE(logs.lines().empty());
    }
    EXPECT_EQ(s.GetMoneyForToy(ItemType::RewardedVideo), 30);
    EXPECT_EQ(s.GetMoneyForStickerType(ItemType::Paid), 7);
}

TEST(ToyAccuracyTest, SettingsAreLoadedOnceFromTheShippedAsset) {
    engine::Log::SetQuiet(true);
    const ToyAccuracySettings& first = ToyAccuracy::Settings();
    // Compares addresses, not values: both calls must return the same object, so callers may keep
    // the reference.
    EXPECT_EQ(&first, &ToyAccuracy::Settings());
    EXPECT_LT(first.minGoodInfalteValue, first.maxGoodInfalteValue) << "the shipped asset, not the defaults";
}

// What the designers' values promise: a careful player earns Good at every station and
// money for it, a careless one Bad.
TEST(ToyAccuracyTest, ShippedValuesRewardCarefulWork) {
    engine::Log::SetQuiet(true);
    const ToyAccuracySettings& s = ToyAccuracy::Settings();
    AccuracyToyInflateData fullFill, overFill;
    // 1.04 has to lie inside the shipped inflating range and 1.35 above it. Moving that range past
    // either value breaks this test.
    fullFill.inflateValue = 1.04f;
    overFill.inflateValue = 1.35f;
    AccuracyToyBathPaintingData dipped, notDipped;
    dipped.bathBombType = ItemType::Default;
    dipped.isPainted = true;
    // Both sprays use the right colour, so only the painted part, 0.92 against 0.2, separates
    // careful from careless work.
    const auto carefulSpray = Spray(true, 0.92f);
    const auto carelessSpray = Spray(true, 0.2f);
    const ToyAccuracyStageData* careful[] = {&fullFill, carefulSpray.get(), &dipped};
    const ToyAccuracyStageData* careless[] = {&overFill, carelessSpray.get(), &notDipped};
    const auto goodCans = Cans(true, 0.95f), badCans = Cans(true, 0.15f);
    const auto goodStickers = Stickers(3, 3, 3, 3), badStickers = Stickers(3, 0, 0);
    const auto goodAcc = Accessories(2, 2, 2, {ItemType::Default, ItemType::Default}),
               badAcc = Accessories(2, 0, 0);
    // Only orders and repairs are covered, because the auction rules judge stickers, accessories
    // and spray colour differently.
    for (Day::Task task : {Day::Task::ToyOrder, Day::Task::ToyRepair}) {
        for (const ToyAccuracyStageData* r : careful) {
            // Passes the shipped settings explicitly, since the Score helper would use the fixed
            // ones.
            const auto result = ToyAccuracy::GetToyStageResult(r, task, s);
            EXPECT_EQ(result.reactionType, R::Good);
            EXPECT_GT(result.money, 0.0f);
        }
        for (const ToyAccuracyStageData* r : careless)
            EXPECT_EQ(ToyAccuracy::GetToyStageResult(r, task, s).reactionType, R::Bad);
        EXPECT_EQ(ToyAccuracy::GetToyStageResult(&goodCans, task, s).reactionType, R::Good);
        EXPECT_GT(ToyAccuracy::GetToyStageResult(&goodCans, task, s).money, 0.0f);
        EXPECT_EQ(ToyAccuracy::GetToyStageResult(&badCans, task, s).reactionType, R::Bad);
        EXPECT_EQ(ToyAccuracy::GetToyStageResult(&goodStickers, task, s).reactionType, R::Good);
        EXPECT_GT(ToyAccuracy::GetToyStageResult(&goodStickers, task, s).money, 0.0f);
        EXPECT_EQ(ToyAccuracy::GetToyStageResult(&badStickers, task, s).reactionType, R::Bad);
        EXPECT_EQ(ToyAccuracy::GetToyStageResult(&goodAcc, task, s).reactionType, R::Good);
        EXPECT_GT(ToyAccuracy::GetToyStageResult(&goodAcc, task, s).money, 0.0f);
        EXPECT_EQ(ToyAccuracy::GetToyStageResult(&badAcc, task, s).reactionType, R::Bad);
    }
}

}  // namespace

// A first load that fails is an error, not a run of zero pay: the next look tries again.
TEST(ToyAccuracySettingsLoadTest, AnUnreadableAssetFailsAndALaterGoodLoadIsKept) {
    // The process id in the name keeps test processes that run at the same time from sharing the
    // folder.
    const auto empty = std::filesystem::temp_directory_path() / ("tw-no-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    const std::string root = engine::Assets::Root();
    // An earlier test in this process may already have loaded the settings, and then the call
    // below would return them without touching the disk.
    ToyAccuracy::ForgetSettingsForTests();
    // The asset cache is cleared as well, or the asset could still be served from memory after the
    // root has changed.
    engine::Assets::ClearCache();
    engine::Assets::SetRoot(empty.string());
    // An EXPECT, not an ASSERT, so the test goes on and restores the asset root even if nothing is
    // thrown.
    EXPECT_THROW(ToyAccuracy::Settings(), engine::AssetError);
    engine::Assets::SetRoot(root);
    // Clears what the attempt under the empty root may have left behind, so the next load reads
    // from the restored root.
    engine::Assets::ClearCache();
    const ToyAccuracySettings& settings = ToyAccuracy::Settings();
    // A price above zero shows that real values were loaded on the second try and that the failed
    // one was not remembered.
    EXPECT_GT(settings.GetMoneyForToy(ToyAccuracyStageData::ItemType::Paid), 0);
    // With the asset cache emptied again, an unchanged address proves that the settings are held
    // apart from that cache.
    engine::Assets::ClearCache();
    EXPECT_EQ(&ToyAccuracy::Settings(), &settings) << "kept for the run";
    std::filesystem::remove_all(empty);
}
