// Offscreen GL: the accessory, sticker and bath stations in the main scene with the real UI
// hub, played by scripted pointer input after the stub station has put a toy on the belt;
// each picture (station-<Name>.png) is written to $TW_WORKSHOP_SCREENSHOTS (default: the
// test temp folder). Skipped without an OpenGL context.
#include <gtest/gtest.h>

#include "engine/platform/AppHost.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/LevelPrefab.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/LevelsData.h"
#include "game/state/UnlockContentSettings.h"
#include "game/workshop/FlexibleAccessoriesHolder.h"
#include "game/workshop/GameController.h"
#include "game/workshop/Lever.h"
#include "game/workshop/WorkshopLevels.h"
#include "game/workshop/FlexibleStickersHolder.h"
#include "game/workshop/stations/ToyAccesoirer/ToyAccesoirer.h"
#include "game/workshop/stations/ToyStickerer/ToyStickerer.h"
#include "game/workshop/stations/ToyBathPainter/ToyBathPainter.h"
#include "game/workshop/stations/ToyFiller/ToyFiller.h"
#include "game/ui/Tutorial.h"
#include "tests/game/ui/HubFixture.h"
#include "tests/game/workshop/StubSpot.h"
#include "tests/game/workshop/FirstDaysContent.h"
#include "tests/harness/OffscreenShots.h"

namespace tw::test {
namespace {

using K = ContentKey;

// The game plays headless; the GL backend draws the order's picture as a level opens and the
// pictures taken.
class StationScreenshotTest : public OffscreenSuite<HubFixture> {
protected:
    StationScreenshotTest() : OffscreenSuite("TW_WORKSHOP_SCREENSHOTS", OffscreenDrawing::PicturesOnly) {}
    void SetUp() override {
        OffscreenSuite::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so it has
        // to be checked here before any more setup runs.
        if (IsSkipped() || HasFatalFailure()) return;
        WorkshopLevels::RegisterTemplates({"StubSpot", "StubSpot"});
        RegisterStubSpot();
    }

    // A level for `order` opened as the shop's play button opens it, the order's picture
    // drawn by the GL backend.
    void OpenLevel(const CustomersOrder& order) {
        // The order must be in place before LevelStarted. The host is attached only for that call
        // and the two frames after it, so the order's picture is drawn while the rest of the play
        // stays headless.
        LevelPrefabManager::Instance()->currentOrder = order;
        ui->HideShopPanel();
        ui->HideDayBar();
        AttachHost();
        GameManager::Instance()->LevelStarted(false);
        t->Frames(2);
        DetachHost();
    }

    // Starts a level of the stub and `station` and plays the stub; station 1 once its lever
    // is armed.
    template <class T>
    T* Play(const std::string& station, const CustomersOrder& order) {
        // This edits the shared LevelsData asset, so it has to come before OpenLevel. The level
        // then holds the stub as spot 0 and the named station as spot 1.
        LevelsData* lists = ResourceAsset<LevelsData>(GameManager::LevelsDataPath).Mutable();
        lists->levelsData[LevelsData::NewToy].spots = {station};
        LevelPrefabManager* manager = LevelPrefabManager::Instance();
        OpenLevel(order);
        GameController* level = nullptr;
        // Looks the spot up afresh on each call and gives null while no level is live or the index
        // is past the end. It also refreshes `level` as a side effect, which the conditions below
        // rely on.
        auto spot = [&](size_t i) -> InteractionSpot* {
            LevelPrefab* live = manager->CurrentLevelPrefab();
            level = live ? live->gameObject().GetComponent<GameController>() : nullptr;
            return level && level->interactionSpots.size() > i ? level->interactionSpots[i].get() : nullptr;
        };
        if (!RunUntil([&] { return spot(0) != nullptr; })) return nullptr;
        // The stub reads placesToy once, at the start of its cycle, so the flag is set as soon as
        // the spot exists. Without it no toy would be selected and the next wait would time out.
        static_cast<StubSpot*>(spot(0))->placesToy = true;
        // The call to spot(0) on the left updates `level` before selectedToy is read on the right,
        // so the order of the two operands matters.
        if (!RunUntil([&] { return spot(0)->IsLeverArmed() && level->selectedToy; })) return nullptr;
        level->selectedToy->ActivatePainting();  // as the toy choice does
        // The stub's cycle waits for this press. It then scores its record, waits its finalWait of
        // 0.5 seconds and completes, which lets the level go on to spot 1.
        ui->nextButton->Press();
        T* s = nullptr;
        // The cast gives null while spot 1 is missing or of another type, and the tests assert on
        // that null.
        RunUntil([&] { return (s = dynamic_cast<T*>(spot(1))) && s->IsLeverArmed(); });
        t->Seconds(0.5);
        return s;
    }
    bool RunUntil(const std::function<bool()>& condition, double seconds = 20.0) {
        // Each pass runs one frame and counts it as 0.02 seconds, so the default limit of 20
        // seconds is about 1000 frames. The condition is tested before the first frame, so one
        // that already holds costs no game time.
        for (double waited = 0.0; !condition(); waited += 0.02) {
            if (waited > seconds) return false;
            t->Frames(1);
        }
        return true;
    }
    static engine::vec2 ScreenOf(engine::vec3 world) {
        const engine::vec3 p = GameController::MainCamera()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The middle of the item's pick collider on screen, its tray scrolled until it is in view.
    engine::vec2 InView(const ToyCreateItem& item) {
        auto centre = [&] { return ScreenOf(item.dragCollider->bounds().center); };
        // An item counts as in view when its x lies between 80 and 460. After each swipe the
        // centre is projected again, since the tray has moved, and after 12 swipes the last
        // position is returned as it is.
        for (int i = 0; i < 12; ++i) {
            const engine::vec2 at = centre();
            if (at.x > 80.0f && at.x < 460.0f) return at;
            // The swipe covers the distance to x = 270, at most 160 pixels at a time. An item at x
            // = 700 gives -430, clamped to -160, so the pointer goes from 350 to 190 and pulls the
            // tray left.
            const float step = std::clamp(270.0f - at.x, -160.0f, 160.0f);
            t->Pointer().DragOver({270.0f - 0.5f * step, at.y}, {270.0f + 0.5f * step, at.y}, 0.3);
            t->PlayInput();
            t->Seconds(0.6);
        }
        return centre();
    }
    void DragUpTo(engine::vec2 from, engine::vec2 to) {
        // The pointer first goes 30 pixels straight up, so the gesture does not begin as the
        // sideways swipe that scrolls the tray.
        t->Pointer().Press(from).MoveTo(from + engine::vec2(0.0f, 30.0f));
        // The 30 pixel lift stays in each of the 20 steps, so the release comes 30 pixels above
        // `to`, not on it. Callers that need an exact drop point must allow for this.
        for (int i = 1; i <= 20; ++i) t->Pointer().MoveTo(from + engine::vec2(0.0f, 30.0f) + (to - from) * (i / 20.0f));
        t->Pointer().Release();
        t->PlayInput();
    }
};

TEST_F(StationScreenshotTest, AccessoryStationWithTheToyDressed) {
    PlayerStorage::SetCurrentLevelIndex(6);
    const std::vector<K> worn = {K::Accesoir_Eyes_1, K::Accesoir_Body_1, K::Accesoir_Hat_1};
    PlayAFewDays();
    PlayerStorage::UnlockContent(worn);
    PlayerStorage::ObtainContent(worn);
    CustomersOrder order;
    order.orderType = CustomersOrder::OrderType::ToyOrder;
    order.toyKey = K::Toy_Flurrow;
    order.referenceImage = "Reference/Order_GreenFlurrow";
    // Only the body and eyes accessories are ordered. The hat is put on as well, to show that the
    // station takes accessories the order does not name.
    order.accsesoiresKeys = {K::Accesoir_Body_1, K::Accesoir_Eyes_1};
    auto* station = Play<ToyAccesoirer>("ToyAccesoirer", order);
    ASSERT_NE(station, nullptr);
    Toy* toy = GameController::Instance()->selectedToy.get();
    ASSERT_NE(toy, nullptr);
    for (K key : worn) {
        Accesoir* item = nullptr;
        for (auto& a : station->contentHolder->accesoirs)
            if (a && a->GetContentKey() == key) item = a.get();
        ASSERT_NE(item, nullptr) << ContentKeyName(key);
        const engine::vec2 from = InView(*item);
        // The target is 0.8 units above the toy's origin, and the wait after it gives the
        // accessory time to land before the toy's dictionary is checked.
        DragUpTo(from, ScreenOf(toy->transform().position() + engine::vec3(0.0f, 0.8f, 0.0f)));
        t->Seconds(0.8);
        EXPECT_EQ(toy->accesoirDict.count(key), 1u) << ContentKeyName(key);
    }
    t->Seconds(0.5);
    const engine::render::Image shot = Shot("station-ToyAccesoirer.png");
    // The pointer positions in this file are pixels of a picture 540 wide, with 270 as its middle.
    EXPECT_EQ(shot.width, 540);
}

TEST_F(StationScreenshotTest, StickerStationWithStickersOnTheToy) {
    PlayerStorage::SetCurrentLevelIndex(6);
    const std::vector<K> stuck = {K::Sticker_1, K::Sticker_6, K::Sticker_11};
    PlayAFewDays();
    PlayerStorage::UnlockContent(stuck);
    PlayerStorage::ObtainContent(stuck);
    CustomersOrder order;
    order.orderType = CustomersOrder::OrderType::ToyOrder;
    order.toyKey = K::Toy_Flurrow;
    order.referenceImage = "Reference/Order_GreenFlurrow";
    // The ordered sticker is none of the three that get stuck on, yet the station's count below
    // must still reach 3.
    order.stickerKeys = {K::Sticker_2};
    auto* station = Play<ToyStickerer>("ToyStickerer", order);
    ASSERT_NE(station, nullptr);
    Toy* toy = GameController::Instance()->selectedToy.get();
    const float offsets[] = {0.0f, -70.0f, 70.0f};
    for (size_t i = 0; i < stuck.size(); ++i) {
        StickerHandler* sticker = nullptr;
        for (auto& s : station->contentHolder->stickersTop)
            if (s && s->GetContentKey() == stuck[i]) sticker = s.get();
        ASSERT_NE(sticker, nullptr) << ContentKeyName(stuck[i]);
        // The height alternates between 0.7 and 0.95 units above the toy's origin, and the offsets
        // spread the stickers sideways. With -100 here and the +30 that DragUpTo adds, each
        // release is 70 pixels below the projected point.
        const engine::vec2 at = ScreenOf(toy->transform().position() + engine::vec3(0.0f, 0.7f + 0.25f * (i % 2), 0.0f));
        DragUpTo(InView(*sticker), at + engine::vec2(offsets[i], -100.0f));
        t->Seconds(0.4);
    }
    EXPECT_EQ(station->allStickers, 3);
    t->Seconds(0.6);
    const engine::render::Image shot = Shot("station-ToyStickerer.png");
    EXPECT_EQ(shot.width, 540);
}

TEST_F(StationScreenshotTest, BathStationWithTheToyInTheWater) {
    // Replaces the pair registered in SetUp, so that the repair order below opens on the bath
    // station.
    WorkshopLevels::RegisterTemplates({"StubSpot", "ToyBathPainter"});
    LevelsData* lists = ResourceAsset<LevelsData>(GameManager::LevelsDataPath).Mutable();
    // With the spot lists emptied, no listed station joins the level, and the bath is expected as
    // spot 0.
    for (LevelData& list : lists->levelsData) list.spots.clear();
    CustomersOrder order;
    order.orderType = CustomersOrder::OrderType::ToyRepair;
    order.toyKey = K::Toy_Flurrow;
    order.referenceImage = "Reference/Repair_Flurrow";
    order.toyRepairInitTexture = "Broken/Muddy";
    order.toyRepairInitAccsesoiresKeys = {K::Accesoir_Hat_1};
    OpenLevel(order);
    ToyBathPainter* station = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        // The station is looked up on each pass because the level may not exist yet. Waiting for
        // isRunningCycle as well keeps the input from arriving before the station's cycle has
        // begun.
        GameController* level = GameController::Instance();
        station = level && !level->interactionSpots.empty()
                      ? dynamic_cast<ToyBathPainter*>(level->interactionSpots[0].get())
                      : nullptr;
        return station && station->isRunningCycle;
    }));
    t->Seconds(0.6);
    BathBombColorHandler* bomb = station->gameObject().GetComponentInChildren<BathBombColorHandler>();
    ASSERT_NE(bomb, nullptr);
    DragUpTo(ScreenOf(bomb->dragCollider->bounds().center), ScreenOf(station->paintedWaterPlane->transform().position()));
    t->Seconds(2.0);
    // The tap below is meant to dip the toy into coloured water, so the test stops here if the
    // bomb did not land.
    ASSERT_TRUE(station->isBombInWater);
    Toy* toy = GameController::Instance()->selectedToy.get();
    t->Pointer().Tap(ScreenOf(toy->transform().position() + engine::vec3(0.0f, 0.8f, 0.0f)));
    t->PlayInput();
    ASSERT_TRUE(RunUntil([&] { return station->isToyInWater; }, 3.0));
    // The press is played without a release, so the pointer stays down through the 0.9 second wait
    // and while the picture is taken.
    t->Pointer().Press({270.0f, 120.0f});
    t->Pointer().WaitSeconds(0.9);
    t->PlayInput();
    EXPECT_TRUE(station->isToyInWater) << "still holding";
    const engine::render::Image shot = Shot("station-ToyBathPainter.png");
    EXPECT_EQ(shot.width, 540);
    // The release waits until the picture is taken, because letting go earlier would end the hold
    // that the picture is meant to show.
    t->Pointer().Release();
    t->PlayInput();
}

TEST_F(StationScreenshotTest, InflatingStationWithTheTutorialHand) {
    // Unlike the accessory and sticker tests, this one sets no level index and plays no days
    // beforehand, and it expects the tutorial to ask for its inflating step.
    CustomersOrder order;
    order.orderType = CustomersOrder::OrderType::ToyOrder;
    order.toyKey = K::Toy_Flurrow;
    order.referenceImage = "Reference/Order_GreenFlurrow";
    auto* station = Play<ToyFiller>("ToyFiller", order);
    ASSERT_NE(station, nullptr);
    Tutorial* tutorial = engine::FindObjectOfType<Tutorial>();
    ASSERT_NE(tutorial, nullptr);
    // The step is requested by the time the station's lever is armed, while the hand is checked
    // only after another half second.
    EXPECT_EQ(tutorial->lastRequestedStep, Tutorial::InflateToyKey);
    t->Seconds(0.5);
    EXPECT_TRUE(tutorial->IsHandShown());
    const engine::render::Image shot = Shot("tutorial-InflateToy.png");
    EXPECT_EQ(shot.width, 540);
}

}  // namespace
}  // namespace tw::test
