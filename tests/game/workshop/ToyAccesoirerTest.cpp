// The accessory station played by pointer: drags and taps from the tray onto the toy, one
// accessory per slot (a second replaces the first), undo, the early end for an accessory the
// toy has no object for, and the record with its bonuses at the lever.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/framework/Hub.h"
#include "game/ui/UIController.h"
#include "game/workshop/DragController.h"
#include "game/workshop/FlexibleAccessoriesHolder.h"
#include "game/workshop/SpotBonusBars.h"
#include "game/workshop/SpotBonusProgressBarBase.h"
#include "game/workshop/stations/ToyAccesoirer/ToyAccesoirer.h"
#include "tests/game/workshop/StationDriver.h"

using namespace tw;
using K = ContentKey;

namespace {

// Start opens the level and subscribes to the station's completion, the tests then drag and tap,
// and Finish presses the lever and waits for the record. The checks read the toy, the station and
// the record separately, so a mismatch between them shows.
class ToyAccesoirerTest : public tw::test::StationDriver {
protected:
    // The bonus marks at 0.2, 0.4 and 1.2 are placed around the 0.6 that three fitted accessories
    // bring, so such a run earns the first two bonuses and not the third.
    void SetUp() override {
        StationDriver::SetUp();
        // The hub's accessory panel with its bar.
        SpotBonusProgressBarSettings::asset.Mutable()->AccesoiringSpotBonuses = {
            {0.2f, SpotBonus::BonusType::Money, 5}, {0.4f, SpotBonus::BonusType::Tickets, 1},
            {1.2f, SpotBonus::BonusType::Likes, 10}};
        engine::GameObject* panel = engine::ui::Canvas::Create("AccessoringUI", 20);
        panel->SetActive(false);
        ui->accessoringUI = panel;
        ui->accesoiringSpotProgressBar = SpotBonusBars::BuildBar(*panel, SpotBonusProgressBarSettings::BarKind::Accesoiring);
    }
    // A level at a stage with every slot open, these accessories on the tray (owned) and
    // these ordered.
    ToyAccesoirer* Start(std::vector<K> tray, std::vector<K> ordered = {}) {
        // The level index, tray and order are all set before StartAt, because the station is built
        // from them.
        PlayerStorage::SetCurrentLevelIndex(6);
        TrayHoldsOnly("Accesoir", tray);
        CustomersOrder order = ToyOrder();
        order.accsesoiresKeys = std::move(ordered);
        station = StartAt<ToyAccesoirer>({"ToyAccesoirer"}, order);
        if (station)
            station->OnSpotCompleted.Subscribe(*station, [this](InteractionSpot::Record r) {
                // A record of another type would leave `record` null, so Finish would time out
                // instead of reading the wrong data.
                record = std::dynamic_pointer_cast<AccuracyToyAccesoiringData>(r);
            });
        t->Seconds(0.3);  // the tray has snapped into place
        return station;
    }
    // The tray's item of the key.
    Accesoir* Item(K key) {
        for (auto& item : station->contentHolder->accesoirs)
            if (item && item->GetContentKey() == key) return item.get();
        ADD_FAILURE() << "no " << ContentKeyName(key) << " on the tray";
        return nullptr;
    }
    // Where the item is on screen, the tray scrolled by a sideways swipe until it is in view.
    engine::vec2 OnScreen(Accesoir* item) {
        return InView(*item);
    }
    // Drags the item onto the toy and waits out its flight.
    void DropOnToy(Accesoir* item) {
        // The wait covers the flight, since the toy wears the accessory only after it lands. A
        // test that needs the accessory still in the air calls Drag itself.
        Drag(OnScreen(item), ToyOnScreen());
        t->Seconds(0.8);
    }
    // Worn reads the toy's dictionary, while ToyShows looks at whether the toy's own object for
    // the key is active. The two are kept apart because an accessory could be entered without
    // being shown, or the other way round.
    bool Worn(K key) const { return TheToy()->accesoirDict.count(key) > 0; }
    bool ToyShows(K key) const {
        engine::GameObject* own = TheToy()->accesoirHolder->FindAccesoir(key);
        return own && own->activeSelf();
    }
    // Returns false if the station has not completed within 5 seconds of the press, so callers
    // assert on it before they read the record.
    bool Finish() {
        PressLever();
        return RunUntil([&] { return record != nullptr; }, 5.0);
    }

    ToyAccesoirer* station = nullptr;
    // Stays null until the station completes, and so doubles as the signal that it has.
    std::shared_ptr<AccuracyToyAccesoiringData> record;
};

TEST_F(ToyAccesoirerTest, PlayedByDragAndTapToTheLeverWithItsRecordAndBonuses) {
    // The order names Hat_1 but the tray holds only Hat_2, so at most one of the two ordered
    // accessories can be matched.
    ASSERT_NE(Start({K::Accesoir_Eyes_1, K::Accesoir_Hat_2, K::Accesoir_Mouth_1}, {K::Accesoir_Eyes_1, K::Accesoir_Hat_1}), nullptr);
    int freeSlots = 0;
    // The event is counted as one for each accessory that lands in a free slot. The replacement
    // test below shows that a second hat does not raise it again.
    station->OnDragAccesoir.Subscribe(*station, [&] { ++freeSlots; });
    int sounds = 0;
    auto sfx = Hub::PlaySFXAccesory.Subscribe([&] { ++sounds; });
    Accesoir* eyes = Item(K::Accesoir_Eyes_1);
    Accesoir* hat = Item(K::Accesoir_Hat_2);
    Accesoir* mouth = Item(K::Accesoir_Mouth_1);

    DropOnToy(eyes);
    EXPECT_TRUE(Worn(K::Accesoir_Eyes_1));
    EXPECT_TRUE(ToyShows(K::Accesoir_Eyes_1));
    EXPECT_FALSE(eyes->transform().GetChild(0)->gameObject().activeSelf()) << "the tray item hides its model";
    Tap(OnScreen(hat));  // a tap fits it too
    t->Seconds(0.8);
    EXPECT_TRUE(Worn(K::Accesoir_Hat_2));
    DropOnToy(mouth);
    EXPECT_EQ(freeSlots, 3);
    EXPECT_EQ(sounds, 3);
    // The bar stands at 0.6 after three accessories, past the marks at 0.2 and 0.4 and short of
    // 1.2, which is why two bonuses are expected below.
    EXPECT_FLOAT_EQ(dynamic_cast<SpotBonusProgressBarBase*>(ui->accesoiringSpotProgressBar.get())->currentProgress,
                    0.6f);

    ASSERT_TRUE(Finish());
    EXPECT_EQ(record->correctRequiredCount, 2);
    EXPECT_EQ(record->correctAppliedCount, 1) << "the eyes, not the hat the order named";
    EXPECT_EQ(record->totalAppliedCount, 3);
    // The entries follow the order of fitting, so index 0 is the eyes, 1 the hat and 2 the mouth.
    ASSERT_EQ(record->accesoirsData.size(), 3u);
    EXPECT_EQ(record->accesoirsData[0].accesoirLocation, AccesoirLocation::Eyes);
    EXPECT_EQ(record->accesoirsData[1].accesoirType, ToyAccuracyStageData::ItemType::Paid) << "Hat_2 is priced";
    EXPECT_EQ(record->accesoirsData[2].accesoirContentKey, K::Accesoir_Mouth_1);
    ASSERT_EQ(manager->bonusForSpots.size(), 2u) << "0.6 reaches the 0.2 and 0.4 marks";
    EXPECT_EQ(manager->bonusForSpots[1].bonusType, SpotBonus::BonusType::Tickets);
    EXPECT_FALSE(ui->accessoringUI->activeSelf());
    EXPECT_FALSE(Controller()->GetComponentInChildren<DragController>()->isTrackingTap);
}

TEST_F(ToyAccesoirerTest, ATakenSlotIsReplacedAndTheOldItemGoesHome) {
    ASSERT_NE(Start({K::Accesoir_Hat_1, K::Accesoir_Hat_12}), nullptr);
    int freeSlots = 0;
    station->OnDragAccesoir.Subscribe(*station, [&] { ++freeSlots; });
    Accesoir* first = Item(K::Accesoir_Hat_1);
    Accesoir* second = Item(K::Accesoir_Hat_12);  // offered for a video
    OnScreen(first);  // in view
    // The home position is read after the tray has been scrolled and before the drag, so the later
    // comparison is with the place the item was picked up from.
    const engine::vec3 home = first->transform().localPosition();
    DropOnToy(first);
    DropOnToy(second);
    EXPECT_EQ(freeSlots, 1) << "the second took a taken slot";
    EXPECT_FALSE(Worn(K::Accesoir_Hat_1));
    EXPECT_FALSE(ToyShows(K::Accesoir_Hat_1));
    EXPECT_TRUE(ToyShows(K::Accesoir_Hat_12));
    // The station's own dictionary must lose the old key too, not only the toy's, or the replaced
    // hat would still count as fitted.
    EXPECT_EQ(station->accesoirsDict.count(K::Accesoir_Hat_1), 0u);
    EXPECT_LT(glm::distance(first->transform().localPosition(), home), 1e-4f) << "back in its place on the tray";
    EXPECT_TRUE(first->transform().GetChild(0)->gameObject().activeSelf()) << "and shown again";
    // Replacing leaves a single entry for the slot, so the replaced hat is not counted in the
    // record.
    ASSERT_EQ(station->accesoirsData.size(), 1u);
    EXPECT_EQ(station->accesoirsData[0].accesoirContentKey, K::Accesoir_Hat_12);
    EXPECT_EQ(station->accesoirsData[0].accesoirType, ToyAccuracyStageData::ItemType::RewardedVideo);
}

TEST_F(ToyAccesoirerTest, UndoTakesEverythingOffAndCallsOffAFlight) {
    ASSERT_NE(Start({K::Accesoir_Eyes_1, K::Accesoir_Hat_1}, {K::Accesoir_Eyes_1}), nullptr);
    Accesoir* eyes = Item(K::Accesoir_Eyes_1);
    Accesoir* hat = Item(K::Accesoir_Hat_1);
    DropOnToy(eyes);
    // Drag is used without the usual wait, and three frames later the hat is still on its way.
    Drag(OnScreen(hat), ToyOnScreen());  // the hat is in the air...
    t->Frames(3);
    UIController::OnShouldUndoAccessoring.Invoke();  // ...when the player presses undo
    // This wait is as long as the one for a normal flight, so a hat that was not called off would
    // have landed before the checks below.
    t->Seconds(0.8);
    EXPECT_TRUE(TheToy()->accesoirDict.empty());
    EXPECT_FALSE(ToyShows(K::Accesoir_Eyes_1));
    EXPECT_FALSE(ToyShows(K::Accesoir_Hat_1)) << "the flight was called off";
    EXPECT_TRUE(station->accesoirsDict.empty());
    EXPECT_TRUE(station->accesoirsData.empty());
    EXPECT_TRUE(hat->transform().GetChild(0)->gameObject().activeSelf()) << "the hat is back on the tray";
    EXPECT_TRUE(eyes->transform().GetChild(0)->gameObject().activeSelf());

    // The lever still works after an undo, and the empty station yields a full record with zero
    // counts. No bonus is earned, so the bar is back below its first mark of 0.2.
    ASSERT_TRUE(Finish());
    EXPECT_EQ(record->totalAppliedCount, 0);
    EXPECT_EQ(record->correctAppliedCount, 0);
    EXPECT_TRUE(record->accesoirsData.empty());
    EXPECT_TRUE(manager->bonusForSpots.empty());
}

TEST_F(ToyAccesoirerTest, AKeyOrderedTwiceCountsTwiceWhenWorn) {
    ASSERT_NE(Start({K::Accesoir_Eyes_1}, {K::Accesoir_Eyes_1, K::Accesoir_Eyes_1}), nullptr);
    DropOnToy(Item(K::Accesoir_Eyes_1));
    ASSERT_TRUE(Finish());
    // Correct accessories are counted per entry of the order, not per item worn. One pair of eyes
    // therefore answers both entries, and correctAppliedCount (2) can be larger than
    // totalAppliedCount (1).
    EXPECT_EQ(record->correctRequiredCount, 2);
    EXPECT_EQ(record->correctAppliedCount, 2);
    EXPECT_EQ(record->totalAppliedCount, 1);
}

TEST_F(ToyAccesoirerTest, AnAccessoryTheToyHasNoObjectForEndsTheStationCleanly) {
    ASSERT_NE(Start({K::Accesoir_Hat_1}, {K::Accesoir_Eyes_1}), nullptr);
    Accesoir* hat = Item(K::Accesoir_Hat_1);
    // This toy lost its object for the hat.
    engine::GameObject* own = TheToy()->accesoirHolder->FindAccesoir(K::Accesoir_Hat_1);
    // Makes sure the object was there to begin with, so that the erase below really takes
    // something away.
    ASSERT_NE(own, nullptr);
    auto& data = TheToy()->accesoirHolder->data;
    data.erase(std::remove_if(data.begin(), data.end(), [](const auto& d) { return d.key == K::Accesoir_Hat_1; }),
               data.end());
    engine::LogCapture log;
    Drag(OnScreen(hat), ToyOnScreen());
    // No lever is pressed here. The station has to end by itself, and the record must arrive
    // within 2 seconds of the drop.
    ASSERT_TRUE(RunUntil([&] { return record != nullptr; }, 2.0));
    EXPECT_TRUE(log.Contains("Error occured. No data for toy index Accesoir_Hat_1"));
    EXPECT_EQ(record->totalAppliedCount, 0);
    EXPECT_TRUE(record->accesoirsData.empty());
    // The lever-time clean-up ran first.
    EXPECT_FALSE(ui->accessoringUI->activeSelf());
    auto* drag = Controller()->GetComponentInChildren<DragController>();
    EXPECT_FALSE(drag->isDragging);
    EXPECT_FALSE(drag->isTrackingTap);
    // With no handler left on the lever, a later press cannot reach a station that has already
    // completed.
    EXPECT_EQ(lever->OnLevelPressed.HandlerCount(), 0u);
}

}  // namespace
