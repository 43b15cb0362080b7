// The sticker station played by pointer: stickers dragged from the tray and let go over the
// toy are stamped into its paint (or, a 3D one, left on it as a copy), the panel's undo takes
// the last one back, and the record compares the applied stickers with the order.
#include <gtest/gtest.h>

#include "engine/paint/ScreenHitPainter.h"
#include "engine/ui/Canvas.h"
#include "game/framework/Hub.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIController.h"
#include "game/workshop/FlexibleStickersHolder.h"
#include "game/workshop/SpotBonusBars.h"
#include "game/workshop/SpotBonusProgressBarBase.h"
#include "game/workshop/stations/ToyStickerer/ToyStickerer.h"
#include "tests/game/workshop/StationDriver.h"

using namespace tw;
using K = ContentKey;

namespace {

// Plays the sticker station through a real drag and lets the tests read the results from the toy's
// paint, the station's fields and the final record. Start puts a level together and subscribes to
// the station's completion, StickOn drags one sticker per call, and Finish pulls the lever and
// waits for the record that the subscription stored. The station and the record are members shared
// by these helpers, so Start has to come before any of them, and a test that finishes twice must
// clear the record in between.
class ToyStickererTest : public tw::test::StationDriver {
protected:
    void SetUp() override {
        StationDriver::SetUp();
        SpotBonusProgressBarSettings::asset.Mutable()->StickeringSpotBonuses = {
            {0.3f, SpotBonus::BonusType::Money, 5}, {0.6f, SpotBonus::BonusType::Likes, 10}};
        engine::GameObject* panel = engine::ui::Canvas::Create("StickeringUI", 20);
        panel->SetActive(false);
        ui->stickeringUI = panel;
        ui->stickeringSpotBonusProgressBar = SpotBonusBars::BuildBar(*panel, SpotBonusProgressBarSettings::BarKind::Stickering);
        engine::GameObject* undo = engine::GameObject::Create("UndoButton", &panel->transform());
        ui->undoStickeringButton = undo->AddComponent<engine::ui::Button>();
        ui->toyReference = nullptr;
    }
    // A level with these stickers on the tray (owned) and these ordered.
    ToyStickerer* Start(std::vector<K> tray, std::vector<K> ordered = {}) {
        PlayerStorage::SetCurrentLevelIndex(6);
        TrayHoldsOnly("Sticker", tray);
        CustomersOrder order = ToyOrder();
        order.stickerKeys = std::move(ordered);
        // Null when the station could not be started, which is why callers assert on the result of
        // Start before dragging anything.
        station = StartAt<ToyStickerer>({"ToyStickerer"}, order);
        if (station)
            station->OnSpotCompleted.Subscribe(*station, [this](InteractionSpot::Record r) {
                // A record of another type casts to null, so Finish would then time out instead of
                // reading foreign data.
                record = std::dynamic_pointer_cast<AccuracyToyStickeringData>(r);
            });
        t->Seconds(0.3);
        return station;
    }
    StickerHandler* Sticker(K key) {
        // Empty slots are skipped. A missing key records a failure without ending the test, so the
        // null that follows has to be checked by the caller.
        for (auto& s : station->contentHolder->stickersTop)
            if (s && s->GetContentKey() == key) return s.get();
        ADD_FAILURE() << "no " << ContentKeyName(key) << " on the tray";
        return nullptr;
    }
    // Painted texels over every part of the toy.
    int64_t Painted() const {
        // Counts covered texels, not stickers: two stickers on the same spot count their shared
        // texels once. Tests that expect the number to grow therefore shift the later sticker
        // sideways.
        int64_t n = 0;
        for (const auto& p : TheToy()->partPaintings)
            for (const engine::Color32& c : p.layer->texture()->pixels())
                if (c.a > 0) ++n;
        return n;
    }
    // Drags the sticker up over the toy's belly (the finger below where it lands) and lets go.
    void StickOn(K key, float dx = 0.0f) {
        // Looked up again on every call, so one tray sticker can be applied several times. The
        // assert leaves this helper alone; the calling test carries on.
        StickerHandler* s = Sticker(key);
        ASSERT_NE(s, nullptr);
        const engine::vec2 target = ToyOnScreen() + engine::vec2(dx, -100.0f);
        Drag(InView(*s), target, 0.5);
        t->Seconds(0.2);
    }
    void PressUndo() { ui->undoStickeringButton->onClick.Invoke(); }
    float BarProgress() const {
        return dynamic_cast<SpotBonusProgressBarBase*>(ui->stickeringSpotBonusProgressBar.get())->currentProgress;
    }
    bool Finish() {
        // The wait ends at once if a record is already there, so a leftover from an earlier run
        // would pass for the new one.
        PressLever();
        return RunUntil([&] { return record != nullptr; }, 5.0);
    }

    ToyStickerer* station = nullptr;
    std::shared_ptr<AccuracyToyStickeringData> record;
};

TEST_F(ToyStickererTest, StickersLandInTheToysPaintAndAreCountedAgainstTheOrder) {
    ASSERT_NE(Start({K::Sticker_1, K::Sticker_2}, {K::Sticker_1, K::Sticker_1, K::Sticker_2}), nullptr);
    EXPECT_TRUE(engine::paint::ScreenHitPainter::isNeededTouchOffset);
    int sounds = 0, sticked = 0;
    auto sfx = Hub::PlaySFXSticker.Subscribe([&] { ++sounds; });
    station->OnStickerSticked.Subscribe(*station, [&] { ++sticked; });
    StickOn(K::Sticker_1);
    const int64_t one = Painted();
    EXPECT_GT(one, 200) << "the sticker's picture is in the toy's paint";
    // Shifted 40 to either side so that fresh texels are covered; on the same spot the painted
    // count need not rise.
    StickOn(K::Sticker_1, 40.0f);
    StickOn(K::Sticker_1, -40.0f);
    EXPECT_GT(Painted(), one);
    EXPECT_EQ(sticked, 3);
    EXPECT_EQ(sounds, 3);
    // Three stickers fill the bar: one alone gives 1/3, as the undo test shows.
    EXPECT_FLOAT_EQ(BarProgress(), 1.0f);

    ASSERT_TRUE(Finish());
    EXPECT_EQ(record->correctRequiredCount, 3);
    // Matched per kind: min(2 ordered, 3 applied) for Sticker_1 plus min(1, 0) for Sticker_2 makes
    // 2.
    EXPECT_EQ(record->correctAppliedCount, 2) << "two of the two asked Sticker_1, none of Sticker_2";
    EXPECT_EQ(record->totalAppliedCount, 3);
    EXPECT_EQ(record->defaultStickersCount, 3);
    // Full progress has passed both thresholds set up by the fixture, 0.3 and 0.6, so both bonuses
    // are earned.
    ASSERT_EQ(manager->bonusForSpots.size(), 2u);
    EXPECT_FALSE(engine::paint::ScreenHitPainter::isNeededTouchOffset) << "cleared when the station ends";
}

TEST_F(ToyStickererTest, CorrectCountsTakeTheSmallerOfOrderedAndApplied) {
    struct Case {
        const char* name;
        std::vector<K> ordered;
        int applied;  // of Sticker_1
        int correct;
    };
    // The two cases put the smaller number on opposite sides: min(2, 1) = 1 and min(1, 3) = 1.
    for (const Case& c : {Case{"two ordered, one applied", {K::Sticker_1, K::Sticker_1}, 1, 1},
                          Case{"one ordered, three applied", {K::Sticker_1}, 3, 1}}) {
        SCOPED_TRACE(c.name);
        // Without this the second case would be judged by the first one's record.
        record.reset();
        ASSERT_NE(Start({K::Sticker_1}, c.ordered), nullptr);
        for (int i = 0; i < c.applied; ++i) StickOn(K::Sticker_1, 30.0f * static_cast<float>(i));
        ASSERT_TRUE(Finish());
        EXPECT_EQ(record->correctAppliedCount, c.correct);
        EXPECT_EQ(record->totalAppliedCount, c.applied);
        // The next case starts a new level, so the shop has to be back before the loop goes round.
        ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "ShopLevel"; }));
    }
}

TEST_F(ToyStickererTest, UndoTakesTheLastStickerBackButKeepsItsKind) {
    ASSERT_NE(Start({K::Sticker_1, K::Sticker_2}), nullptr);
    PressUndo();  // nothing applied yet: nothing changes
    EXPECT_EQ(station->allStickers, 0);
    EXPECT_TRUE(station->appliedStickers.empty());

    StickOn(K::Sticker_1);
    const int64_t one = Painted();
    StickOn(K::Sticker_2, 40.0f);
    ASSERT_GT(Painted(), one);
    PressUndo();
    // Exact equality holds because undo brings the paint back to its state before the second
    // sticker, including texels where the two overlap.
    EXPECT_EQ(Painted(), one) << "the second sticker's paint is gone, the first's kept";
    EXPECT_FLOAT_EQ(BarProgress(), 1.0f / 3.0f);
    EXPECT_EQ(station->appliedStickers, std::vector<K>{K::Sticker_1});

    ASSERT_TRUE(Finish());
    EXPECT_EQ(record->totalAppliedCount, 1);
    // This count does not go down on undo: two were stuck and one taken back, so it stays 2 while
    // the applied total is 1.
    EXPECT_EQ(record->defaultStickersCount, 2) << "both still count for the kinds";
}

TEST_F(ToyStickererTest, UndoAfterA3DStickerRemovesItsCopyAndLeavesThePaint) {
    ASSERT_NE(Start({K::Sticker_1, K::Sticker_53}), nullptr);
    StickOn(K::Sticker_1);
    const int64_t painted = Painted();
    StickOn(K::Sticker_53, 30.0f);
    // A 3D sticker leaves an object instead of paint, and this static reference is how the test
    // gets hold of it.
    ASSERT_TRUE(StickerHandler::lastVipCopy);
    engine::GameObject* copy = StickerHandler::lastVipCopy.get();
    EXPECT_EQ(copy->transform().parent(), &TheToy()->transform()) << "the copy sits on the toy";
    EXPECT_EQ(station->allStickers, 2);
    PressUndo();
    // A frame runs before the reference is read, so a removal put off until the frame's end is
    // seen too.
    t->Frames(1);
    EXPECT_FALSE(StickerHandler::lastVipCopy) << "the copy is removed";
    EXPECT_EQ(Painted(), painted) << "the painted sticker before it stays";
    EXPECT_EQ(station->appliedStickers, std::vector<K>{K::Sticker_1});
    // The second undo reaches past the removed copy to the painted sticker, which shows that both
    // sorts share one undo order.
    PressUndo();
    EXPECT_EQ(Painted(), 0);
    EXPECT_TRUE(station->appliedStickers.empty());
}

TEST_F(ToyStickererTest, SwitchingStickersMovesTheSubscriptionSoAReleaseCountsOnce) {
    ASSERT_NE(Start({K::Sticker_1, K::Sticker_2}), nullptr);
    StickOn(K::Sticker_1);
    StickOn(K::Sticker_2, 40.0f);
    EXPECT_EQ(station->allStickers, 2);
    // The station listens to one sticker at a time. Had the first kept its handler, a release
    // could be counted twice and the total above would exceed 2.
    EXPECT_EQ(Sticker(K::Sticker_1)->hitScreenSticker.OnStickerUsed.HandlerCount(), 0u);
    EXPECT_EQ(Sticker(K::Sticker_2)->hitScreenSticker.OnStickerUsed.HandlerCount(), 1u);
}

TEST_F(ToyStickererTest, TheTouchOffsetIsClearedWhenTheStationGoesEarly) {
    ASSERT_NE(Start({K::Sticker_1}), nullptr);
    EXPECT_TRUE(engine::paint::ScreenHitPainter::isNeededTouchOffset);
    // The lever is never pulled here, so the flag has to be cleared by the station's teardown and
    // not by its normal finish. It is static and would otherwise carry over into whatever runs
    // next.
    game->CurrentLevelStarted(game->shopLevel);  // the level goes mid-station
    t->Frames(2);
    EXPECT_FALSE(engine::paint::ScreenHitPainter::isNeededTouchOffset);
}

TEST_F(ToyStickererTest, TheTutorialStepIsAskedOutsideAPlainToyOrder) {
    // Created before the station, because the step is requested while the station starts.
    auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<Tutorial>();
    ASSERT_NE(Start({K::Sticker_1}), nullptr);  // level 6: a toy order
    EXPECT_NE(tutorial->lastRequestedStep, ToyStickerer::TutorialStep);
    ASSERT_TRUE(Finish());
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "ShopLevel"; }));
    PlayerStorage::SetCurrentLevelIndex(7);  // the day's second stage: a repair or an auction
    record.reset();
    // The order is again a toy order, so the changed level index is what makes the station ask for
    // the step.
    CustomersOrder order = ToyOrder();
    // Started directly and not through Start, so nothing is subscribed and no record arrives; the
    // test ends before one is needed.
    station = StartAt<ToyStickerer>({"ToyStickerer"}, order);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(tutorial->lastRequestedStep, ToyStickerer::TutorialStep);
}

}  // namespace
