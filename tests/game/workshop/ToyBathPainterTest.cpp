// The bath station played by pointer as the first station of a repair order: the customer's
// broken toy is built on the belt, a bomb dropped in the tub colours the water, the toy is
// pulled (or tapped) into the water and held there until the timer is full, and comes back
// up dyed, its broken look and accessories washed off, with the lever at its second place.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/ui/UIController.h"
#include "game/workshop/DragController.h"
#include "game/workshop/stations/ToyBathPainter/BathTub.h"
#include "game/workshop/stations/ToyBathPainter/BrokenLook.h"
#include "game/workshop/stations/ToyBathPainter/ToyBathPainter.h"
#include "tests/game/workshop/StationDriver.h"

using namespace tw;
using K = ContentKey;

namespace {

// Fixture for a level whose only station is the bath. Start builds the level and fills station, so
// it has to come before the other helpers, which read station or the toy on the belt. Gestures are
// scripted on the test pointer and take effect when PlayInput runs.
class ToyBathPainterTest : public tw::test::StationDriver {
protected:
    void SetUp() override {
        StationDriver::SetUp();
        WorkshopLevels::RegisterTemplates({"StubSpot", "ToyBathPainter"});
        for (LevelData& list : levelsData->levelsData) list.spots.clear();  // the bath alone
        // Two places for the lever, so that a test can tell the second one from the default.
        ui->nextButtonPositions = {engine::GameObject::Create("Default"), engine::GameObject::Create("Alternative")};
    }
    // Returns null when the level has no controller, no spot, or a first spot of another type. The
    // tests assert on the result before they use station.
    ToyBathPainter* Start() {
        CustomersOrder order = ToyOrder();
        order.orderType = CustomersOrder::OrderType::ToyRepair;
        order.toyRepairInitTexture = "Broken/Scuffed";
        order.toyRepairInitAccsesoiresKeys = {K::Accesoir_Hat_1};
        // The order goes to the manager before LevelStarted, so the level starts with this
        // customer's toy, look and accessory.
        manager->currentOrder = order;
        game->LevelStarted(false);
        if (!Controller() || Controller()->interactionSpots.empty()) return nullptr;
        station = dynamic_cast<ToyBathPainter*>(Controller()->interactionSpots[0].get());
        if (!station) return nullptr;
        // The cast leaves record null if the station hands over another type, so waiting for a
        // non-null record checks its type as well.
        station->OnSpotCompleted.Subscribe(*station, [this](InteractionSpot::Record r) {
            record = std::dynamic_pointer_cast<AccuracyToyBathPaintingData>(r);
        });
        RunUntil([&] { return station->isRunningCycle; });
        t->Seconds(0.5);  // the bombs have started bouncing
        return station;
    }
    // Bombs are numbered in the order the component search finds them under the station. An index
    // past the last bomb gives null; i must not be negative.
    BathBombColorHandler* Bomb(int i) {
        std::vector<BathBombColorHandler*> bombs = station->gameObject().GetComponentsInChildren<BathBombColorHandler>();
        return i < static_cast<int>(bombs.size()) ? bombs[static_cast<size_t>(i)] : nullptr;
    }
    engine::vec2 Water() const { return ScreenOf(station->paintedWaterPlane->transform().position()); }
    // A failed ASSERT here ends only this helper, and the calling test runs on with the failure
    // recorded.
    void DropBomb(int i) {
        BathBombColorHandler* bomb = Bomb(i);
        ASSERT_NE(bomb, nullptr);
        Drag(ScreenOf(bomb->dragCollider->bounds().center), Water(), 0.4);
        t->Seconds(2.0);  // the bomb's splash and the water's colour
    }
    // A finger on the toy pulling `pixels` down, then lifted.
    void Pull(float pixels) {
        // The start point is read once, because the toy itself moves during the pull. Screen y
        // grows upwards, so the steps subtract: Pull(160) goes down in ten moves of 16 pixels.
        const engine::vec2 at = ToyOnScreen();
        t->Pointer().Press(at);
        for (int i = 1; i <= 10; ++i) t->Pointer().MoveTo(at - engine::vec2(0.0f, pixels * i / 10.0f));
        t->Pointer().Release();
        t->PlayInput();
    }
    // Sinking takes time after the finger has lifted, so this runs the level until the toy
    // arrives, for at most 3 seconds.
    void WaitInWater() { ASSERT_TRUE(RunUntil([&] { return station->isToyInWater; }, 3.0)); }
    // Presses a fixed screen point that is not taken from the toy's position: once the toy is in
    // the water, the hold counts without a finger aimed at it.
    void Hold(double seconds) {
        t->Pointer().Press({60.0f, 60.0f});
        t->Pointer().WaitSeconds(seconds);
        t->Pointer().Release();
        t->PlayInput();
    }
    // Counts the texels with any opacity over the paint layers of all parts, so 0 means that no
    // part carries dye at all.
    int64_t Painted() const {
        int64_t n = 0;
        for (const auto& p : TheToy()->partPaintings)
            for (const engine::Color32& c : p.layer->texture()->pixels())
                if (c.a > 0) ++n;
        return n;
    }
    bool LeverShown() const { return ui->IsNextStageButtonShown(); }

    // Not owned: it points into the controller's interactionSpots and is null until Start has
    // found the bath.
    ToyBathPainter* station = nullptr;
    std::shared_ptr<AccuracyToyBathPaintingData> record;
};

TEST_F(ToyBathPainterTest, TheRepairToyIsBathedCleanAndDyedByPointerToTheLever) {
    ASSERT_NE(Start(), nullptr);
    Toy* toy = TheToy();
    ASSERT_NE(toy, nullptr) << "the repair toy is built on the belt";
    EXPECT_EQ(toy->accesoirDict.count(K::Accesoir_Hat_1), 1u) << "it arrives with its accessory";
    EXPECT_EQ(toy->materialPropertyBlock.GetTexture("_MainTex"), BrokenLook::Texture("Broken/Scuffed"));
    EXPECT_FALSE(LeverShown());
    // Counters rather than flags, so an event raised twice for one dip fails the test too. They
    // are subscribed before the first gesture.
    int inWater = 0, onConveyor = 0, bombs = 0;
    station->OnToyInWater.Subscribe(*station, [&] { ++inWater; });
    station->OnToyOnConveyor.Subscribe(*station, [&] { ++onConveyor; });
    station->OnBombInWater.Subscribe(*station, [&] { ++bombs; });

    DropBomb(0);
    EXPECT_EQ(bombs, 1);
    EXPECT_TRUE(station->isBombInWater);
    Pull(160.0f);
    WaitInWater();
    EXPECT_EQ(inWater, 1);
    EXPECT_FALSE(LeverShown()) << "hidden while the toy is in the water";
    Hold(1.7);
    // The hold ends the dip, but the toy still has to travel back up, so the lever is waited for
    // rather than expected at once.
    ASSERT_TRUE(RunUntil([&] { return LeverShown(); }, 3.0));
    EXPECT_EQ(onConveyor, 1);
    EXPECT_FALSE(ui->IsNextStageButtonAtDefault()) << "the lever at its second place";
    // pathDistance runs from 0 at the belt to the length of pathToBath in the water.
    EXPECT_LT(station->pathDistance, 1e-3f) << "back on the belt";
    EXPECT_TRUE(toy->accesoirDict.empty()) << "the accessory washed off";
    EXPECT_EQ(toy->materialPropertyBlock.GetTexture("_MainTex"), nullptr) << "the broken look washed off";
    EXPECT_GT(Painted(), 1000) << "dyed under the water line";

    // The record is delivered only once the lever has been pressed, so record is still null up to
    // here.
    lever->Press();
    ASSERT_TRUE(RunUntil([&] { return record != nullptr; }, 3.0));
    EXPECT_TRUE(record->isPainted);
    EXPECT_EQ(record->bathBombType, ToyAccuracyStageData::ItemType::Default);
    EXPECT_EQ(station->selectedBathBomb, Bomb(0)->GetContentKey());
}

// Tells the two gestures apart: a 15 pixel pull does not commit the toy and it returns by itself,
// while a tap with no movement sends it all the way down.
TEST_F(ToyBathPainterTest, AQuickTapSinksTheToyAndAShortPullBringsItBack) {
    ASSERT_NE(Start(), nullptr);
    Pull(15.0f);  // a short pull, held longer than a tap
    t->Seconds(1.0);
    EXPECT_FALSE(station->isToyInWater);
    EXPECT_LT(station->pathDistance, 1e-3f) << "came back up";
    EXPECT_FALSE(LeverShown()) << "not dyed yet: no lever";

    t->Pointer().Tap(ToyOnScreen());
    t->PlayInput();
    WaitInWater();
    EXPECT_NEAR(station->pathDistance, station->pathToBath.length(), 1e-3f);
}

TEST_F(ToyBathPainterTest, HoldingWithoutABombDoesNothingUntilOneIsDropped) {
    ASSERT_NE(Start(), nullptr);
    t->Pointer().Tap(ToyOnScreen());
    t->PlayInput();
    WaitInWater();
    Hold(2.0);
    EXPECT_TRUE(station->isToyInWater) << "no bomb: the hold does not count";
    // The timer must stay at exactly 0, so the 2 seconds held here give no head start to the hold
    // that follows the bomb.
    EXPECT_EQ(station->currentTimeInWater, 0.0f);
    EXPECT_EQ(Painted(), 0);
    // The bomb may also come second: it is dropped while the toy is already in the water, and the
    // next hold counts in full.
    DropBomb(1);
    Hold(1.7);
    EXPECT_FALSE(station->isToyInWater);
    ASSERT_TRUE(RunUntil([&] { return LeverShown(); }, 3.0));
    EXPECT_EQ(station->selectedBathBomb, Bomb(1)->GetContentKey());
}

// The station keeps two things apart: bathBombColorHandler follows the bomb last picked up,
// selectedBathBomb the one that coloured the water. The record has to use the second.
TEST_F(ToyBathPainterTest, TheRecordNamesTheBombInTheWaterNotOnePickedUpLater) {
    ASSERT_NE(Start(), nullptr);
    DropBomb(0);
    // Another bomb is picked up and let go on the stand, not in the water.
    BathBombColorHandler* other = Bomb(1);
    const engine::vec2 at = ScreenOf(other->dragCollider->bounds().center);
    Drag(at, at + engine::vec2(0.0f, 20.0f), 0.3);
    t->Seconds(0.5);
    // Makes sure the second bomb really was picked up; without that, the last check would pass for
    // no reason.
    EXPECT_EQ(station->bathBombColorHandler.get(), other);
    t->Pointer().Tap(ToyOnScreen());
    t->PlayInput();
    WaitInWater();
    Hold(1.7);
    ASSERT_TRUE(RunUntil([&] { return LeverShown(); }, 3.0));
    EXPECT_EQ(station->selectedBathBomb, Bomb(0)->GetContentKey());
}

TEST_F(ToyBathPainterTest, OnAShortPathTheLeverWaitsForTheDipsOwnStep) {
    ASSERT_NE(Start(), nullptr);
    DropBomb(0);
    // A tub right under the belt: the way up is over before the dip's 0.65 s step.
    const engine::vec3 from = TheToy()->transform().position();
    // Replaced before the tap, so the dip runs on the short path both ways. Its ends are about
    // 0.42 units apart, the root of 0.09 + 0.09.
    station->pathToBath = engine::path::BezierPath({from, from + engine::vec3(0.0f, -0.3f, -0.3f)});
    t->Pointer().Tap(ToyOnScreen());
    t->PlayInput();
    WaitInWater();
    Hold(1.7);
    ASSERT_TRUE(RunUntil([&] { return station->pathDistance < 1e-4f; }, 1.0));
    // Fatal on purpose: the lever check below means something only in the gap where the toy is
    // already up but canDragToy is still false.
    ASSERT_FALSE(station->canDragToy) << "the dip's step has not run yet";
    EXPECT_FALSE(LeverShown()) << "so no lever yet";
    ASSERT_TRUE(RunUntil([&] { return LeverShown(); }, 1.0));
    EXPECT_TRUE(station->canDragToy);
    EXPECT_TRUE(station->isPainted) << "recorded before the lever shows";
}

// Needs no level: CheckRepairOrders works on the orders and the storage alone and returns one
// message for each problem.
TEST_F(ToyBathPainterTest, RepairOrdersNamingWhatTheCatalogueLacksFailTheCheck) {
    const StorageSettings* storage = engine::Assets::TryLoad<StorageSettings>(StorageSettings::ResourcePath);
    ASSERT_NE(storage, nullptr);
    // A copy, so the zero scale put into one toy's row does not reach the loaded asset that the
    // first check uses.
    StorageSettings zeroScale = *storage;
    for (auto& row : zeroScale.allToysData)
        if (row.key == K::Toy_Flurrow) row.chooseSpotScale = {1.0f, 0.0f, 1.0f};
    CustomersOrder good = ToyOrder();
    good.orderType = CustomersOrder::OrderType::ToyRepair;
    good.toyKey = K::Toy_Brumple;
    good.toyRepairInitAccsesoiresKeys = {K::Accesoir_Hat_1};
    good.toyRepairInitTexture = "Broken/Muddy";
    // Each bad order differs from the good one in a single field, so each message can be traced to
    // one cause.
    CustomersOrder noToy = good, noAccessory = good, noLook = good, zero = good;
    noToy.toyKey = K::Accesoir_Hat_1;
    noAccessory.toyRepairInitAccsesoiresKeys = {K::Sticker_1};
    noLook.toyRepairInitTexture = "Broken/Shiny";
    zero.toyKey = K::Toy_Flurrow;
    EXPECT_TRUE(ToyBathPainter::CheckRepairOrders({good}, *storage).empty());
    // The good order stays at index 0 and its toy keeps its scale, so five orders give four
    // problems, and the first message names repairOrders[1].
    const auto problems = ToyBathPainter::CheckRepairOrders({good, noToy, noAccessory, noLook, zero}, zeroScale);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("repairOrders[1].toyKey"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("repairOrders[2].toyRepairInitAccsesoiresKeys"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("repairOrders[3].toyRepairInitTexture"), std::string::npos) << problems[2];
    EXPECT_NE(problems[3].find("has a 0"), std::string::npos) << problems[3];

}

}  // namespace
