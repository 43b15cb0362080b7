/*
 * Plays whole workshop levels through the game's own flow and checks what each one leaves behind.
 * A test sets the station list and an order, starts the level, then pulls the lever of each
 * station in turn and waits for the next station, the win or the following level to appear. Stub
 * stations stand in for the real ones and hand over whatever record the test gives them. Most
 * checks read state shared between levels: the progress bar, the toy kept by the manager and the
 * stage records, which outlast the controller that produced them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "engine/render/RenderSettings.h"
#include "engine/services/PlatformServices.h"
#include "game/framework/CameraEffectsHolder.h"
#include "game/framework/CameraTransition.h"
#include "game/shop/PromotionScreen.h"
#include "game/workshop/Conveyor.h"
#include "game/workshop/TableGlows.h"
#include "game/workshop/ToyAccuracy.h"
#include "game/workshop/WinningSpot.h"
#include "game/workshop/stations/ToyFiller/AccuracyToyInflateData.h"
#include "game/workshop/stations/ToyPainter/AccuracyToyPaintingData.h"
#include "tests/game/workshop/WorkshopFixture.h"

using namespace tw;
using tw::test::StubSpot;

namespace {

using R = ToyAccuracyReactionType;

// Adds a common level start to the workshop fixture, and a view of the moving conveyor.
class GameControllerTest : public tw::test::WorkshopFixture {
protected:
    // Starts a workshop level for an order of this type.
    void StartLevel(CustomersOrder::OrderType type = CustomersOrder::OrderType::ToyOrder) {
        // The order must be filled in before LevelStarted, which picks the workshop template by
        // its type. A failed assertion here leaves this helper but not the test that called it, so
        // the message names the live template.
        manager->currentOrder.orderType = type;
        manager->currentOrder.toyKey = ContentKey::Toy_Brumple;
        game->LevelStarted(false);
        ASSERT_NE(Controller(), nullptr) << LiveTemplate();
        // The first station has to bring the toy into the level; the later ones and the win work
        // on that same toy.
        Station(0)->placesToy = true;
    }
    // The rig's world x shows how far the line has moved: 12 units for each station passed.
    engine::Transform* ConveyorRig() const { return &Controller()->conveyor->transform(); }
};

// The whole turn: three stations from LevelStarted to OnLevelCompleted and back to the shop.
TEST_F(GameControllerTest, ThreeStationsFromStartToTheShop) {
    // The list names the stations after the first one, so two names make a level of three stations
    // and a bar of three spots.
    SetNewToyStations({"StubSpot", "StubSpot"});
    // Level index and games played are read before the start, since the end of the level raises
    // both by one.
    const int level = PlayerStorage::CurrentLevelIndex();
    const int gamesPlayed = PromotionScreen::GamesPlayed;
    StartLevel();
    EXPECT_EQ(LiveTemplate(), "WorkshopNewToyLevel");
    GameController* controller = Controller();
    EXPECT_TRUE(ui->IsToyReferenceShown());
    EXPECT_TRUE(ui->AreTableGlowsShown());
    EXPECT_TRUE(ui->IsProgressBarShown());
    EXPECT_EQ(ui->uiProgressBar->SpotsCount(), 3);
    EXPECT_TRUE(engine::render::RenderSettings::fog());
    EXPECT_FLOAT_EQ(engine::render::RenderSettings::fogStartDistance(), 9.2f);
    EXPECT_FLOAT_EQ(engine::render::RenderSettings::fogEndDistance(), 16.9f);
    EXPECT_FLOAT_EQ(engine::render::RenderSettings::fogColor().g, 0.1231057f);

    // Each stub records a different kind, all done carefully.
    Station(0)->makeRecord = [] {
        auto r = std::make_shared<AccuracyToyChooseData>();
        r->toyType = r->materialType = ToyAccuracyStageData::ItemType::Paid;
        return r;
    };
    int completed = 0;
    // The subscription is tied to ui, which is still in use after the workshop has given way to
    // the shop.
    controller->OnLevelCompleted.Subscribe(*ui, [&] { ++completed; });

    ASSERT_TRUE(PressLeverAt(0));
    EXPECT_EQ(ui->uiProgressBar->SpotState(0), UIProgressBar::Active);
    // The next station appears some time after the lever, so the test waits for it before it
    // touches Station(1).
    ASSERT_TRUE(RunUntil([&] { return Station(1) != nullptr; }));
    EXPECT_EQ(Station(1)->transform().localPosition(), engine::vec3(12, 0, 0))
        << "the k-th listed station at 12k";
    EXPECT_EQ(ui->uiProgressBar->SpotState(0), UIProgressBar::Done);
    Station(1)->makeRecord = [] {
        auto r = std::make_shared<AccuracyToyInflateData>();
        // A fill of 1.03 is close enough to be scored Good and pays 15; the reaction test further
        // down uses 3.0 for the opposite.
        r->inflateValue = 1.03f;
        return r;
    };
    ASSERT_TRUE(PressLeverAt(1));
    EXPECT_FALSE(Station(0)->gameObject().activeSelf()) << "a finished station is switched off once passed";
    // One move has been made at this point, from the first station to the second, so the rig
    // stands at 12.
    EXPECT_FLOAT_EQ(ConveyorRig()->position().x, 12.0f);
    ASSERT_TRUE(RunUntil([&] { return Station(2) != nullptr; }));
    EXPECT_EQ(Station(2)->transform().localPosition(), engine::vec3(24, 0, 0));
    Station(2)->makeRecord = [] {
        auto r = std::make_shared<AccuracyToyPaintingData>();
        r->hasCorrectColor = true;
        r->paintedPart = 0.85f;
        r->isUsedDefaultItem = true;
        return r;
    };
    ASSERT_TRUE(PressLeverAt(2));

    // The win sequence: the last station stays on, the toy spins and leaves facing 180.
    engine::Ref<Toy> toy = controller->selectedToy;
    ASSERT_TRUE(toy);
    ASSERT_TRUE(RunUntil(
        [&] { return controller->parrentForSpots->GetComponentInChildren<WinningSpot>() != nullptr; }));
    WinningSpot* spot = controller->parrentForSpots->GetComponentInChildren<WinningSpot>();
    // The winning spot takes the stop after the last station: three stations at 0, 12 and 24 put
    // it at 36.
    EXPECT_FLOAT_EQ(spot->transform().localPosition().x, 36.0f);
    EXPECT_TRUE(Station(2)->gameObject().activeSelf());
    EXPECT_FALSE(Station(1)->gameObject().activeSelf());
    EXPECT_NEAR(ConveyorRig()->position().x, 24.0f, 1.0f) << "two moves so far (the win move has just begun)";
    EXPECT_EQ(Station(2)->lastResult.reactionType, R::Good);
    ASSERT_TRUE(RunUntil([&] { return spot->levelCompletedEffects->activeSelf(); }));
    EXPECT_FLOAT_EQ(ConveyorRig()->position().x, 36.0f) << "the win move brings the winning spot in";
    EXPECT_TRUE(Station(2)->gameObject().activeSelf()) << "the last station is never switched off";

    ASSERT_TRUE(RunUntil([&] { return completed > 0; }));
    // RunUntil stops at the first completion; comparing with 1 also catches an event raised twice
    // on the way.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(LiveTemplate(), "ShopLevel");
    ASSERT_TRUE(toy) << "the toy outlives its level";
    EXPECT_EQ(toy->transform().parent(), nullptr);
    EXPECT_NEAR(toy->transform().eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(manager->bufferedToy.get(), toy.get());
    EXPECT_EQ(PlayerStorage::CurrentLevelIndex(), level + 1) << "the level was booked";
    EXPECT_EQ(PromotionScreen::GamesPlayed, gamesPlayed + 1);
    EXPECT_FALSE(ui->IsToyReferenceShown());

    // The records, in order, scored as the delivery scores them.
    const auto& records = manager->accuracyToyStagesData;
    ASSERT_EQ(records.size(), 3u);
    EXPECT_NE(dynamic_cast<AccuracyToyChooseData*>(records[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<AccuracyToyInflateData*>(records[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<AccuracyToyPaintingData*>(records[2].get()), nullptr);
    float money = 0.0f;
    for (const auto& r : records) {
        // Scoring the kept records again must give what the stations showed: Good each time, with
        // 30 + 15 + 5 = 50 in money.
        const ToyAccuracyStageResult result = ToyAccuracy::GetToyStageResult(r.get(), Day::Task::ToyOrder);
        EXPECT_EQ(result.reactionType, R::Good);
        money += result.money;
    }
    EXPECT_EQ(money, 30.0f + 15.0f + 5.0f) << "paid toy and material, a good fill, a default spray";
    for (int i = 0; i < ui->uiProgressBar->SpotsCount(); ++i) EXPECT_EQ(ui->uiProgressBar->SpotState(i), UIProgressBar::Done);
}

// With an empty list only the station built into the template runs, and the winning spot takes the
// very next stop at 12.
TEST_F(GameControllerTest, LevelWithoutListedStationsGoesStraightToTheWin) {
    SetNewToyStations({});
    StartLevel();
    GameController* controller = Controller();
    EXPECT_EQ(ui->uiProgressBar->SpotsCount(), 1);
    // Minus one means not reached yet; RunUntil below waits for endAt to leave it.
    double doneAt = -1.0, endAt = -1.0;
    float conveyorAtEnd = -1.0f;
    Station(0)->OnSpotCompleted.Subscribe(
        *ui, [&](InteractionSpot::Record) { doneAt = engine::Time::timeAsDouble(); });
    // The level is examined inside the handler, while its controller, winning spot and stations
    // are still there. Afterwards the next level takes their place.
    controller->OnLevelCompleted.Subscribe(*ui, [&] {
        endAt = engine::Time::timeAsDouble();
        conveyorAtEnd = ConveyorRig()->position().x;
        WinningSpot* spot = controller->parrentForSpots->GetComponentInChildren<WinningSpot>();
        ASSERT_NE(spot, nullptr);
        EXPECT_FLOAT_EQ(spot->transform().localPosition().x, 12.0f);
        EXPECT_TRUE(Station(0)->gameObject().activeSelf());
    });
    ASSERT_TRUE(PressLeverAt(0));
    ASSERT_TRUE(RunUntil([&] { return endAt >= 0.0; }));
    // Win alone: conveyor 1.5 s, spin 1.5 s, transition 1 s; no 0.3 s step or station move.
    EXPECT_NEAR(endAt - doneAt, 4.0, 0.1);
    EXPECT_FLOAT_EQ(conveyorAtEnd, 12.0f);
    EXPECT_EQ(manager->accuracyToyStagesData.size(), 1u);
}

// The effects have to be found wherever the winning spot hangs, here directly under the
// controller.
TEST_F(GameControllerTest, WinEffectsShowWhenTheWinningSpotHangsUnderTheController) {
    SetNewToyStations({});
    StartLevel();
    GameController* controller = Controller();
    // Cleared after the start, so the first station is already in place and just the winning spot
    // has to do without the parent.
    controller->parrentForSpots = nullptr;  // a template without a parent for its spots
    ASSERT_TRUE(PressLeverAt(0));
    ASSERT_TRUE(RunUntil([&] { return controller->gameObject().GetComponentInChildren<WinningSpot>() != nullptr; }));
    WinningSpot* spot = controller->gameObject().GetComponentInChildren<WinningSpot>();
    EXPECT_EQ(spot->transform().parent(), &controller->transform());
    EXPECT_TRUE(RunUntil([&] { return spot->levelCompletedEffects->activeSelf(); }));
}

TEST_F(GameControllerTest, ALevelReportsItsStartAndEachStageInOrder) {
    engine::platform::EventLog& log = t->engine().Service<engine::platform::PlatformServices>().events();
    SetNewToyStations({"StubSpot", "StubSpot"});
    // Read before the level is played, because the number moves on once the level has been booked.
    const int level = PlayerStorage::CurrentAnalyticsLevel() + 1;  // reported from one
    // Emptied just before the start, so that the level's own start event is the first one
    // recorded.
    log.Clear();
    StartLevel();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(RunUntil([&] { return Station(i) != nullptr; })) << i;
        ASSERT_TRUE(PressLeverAt(i)) << i;
    }
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "ShopLevel"; }));
    std::vector<std::string> sent;
    // Other kinds of event share the log, so the progression ones are picked out; each becomes one
    // line of status and id, in the order sent.
    for (const auto& e : log.Events())
        if (e.kind == "progression") sent.push_back(e.parameters["status"].get<std::string>() + " " + e.id);
    const std::string l = "Level_" + std::to_string(level);
    // Each stage is closed before the next one opens, and stages count from 1 like the level.
    EXPECT_EQ(sent, (std::vector<std::string>{"Start " + l, "Start " + l + ":Stage_1", "Complete " + l + ":Stage_1",
                                              "Start " + l + ":Stage_2", "Complete " + l + ":Stage_2",
                                              "Start " + l + ":Stage_3", "Complete " + l + ":Stage_3"}));
}

// Two things follow from the order type: toy and repair orders show the reference and lead to the
// shop, while auction and promotion orders hide it and lead to the trade level.
TEST_F(GameControllerTest, OrderTypeDecidesReferenceAndWhereTheLevelLeadsTo) {
    struct Case {
        CustomersOrder::OrderType type;
        bool reference;
        std::string next;
        std::string workshop;
    };
    const Case cases[] = {
        {CustomersOrder::OrderType::ToyOrder, true, "ShopLevel", "WorkshopNewToyLevel"},
        {CustomersOrder::OrderType::ToyRepair, true, "ShopLevel", "WorkshopRepairLevel"},
        {CustomersOrder::OrderType::AuctionInvite, false, "TradeLevel", "WorkshopNewToyLevel"},
        {CustomersOrder::OrderType::PromotionOrder, false, "TradeLevel", "WorkshopNewToyLevel"},
    };
    // All lists are emptied, because a repair order does not run the same workshop template as the
    // others.
    for (LevelData& list : levelsData->levelsData) list.spots.clear();  // the first station only
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The cases run one after another in the same game. Hiding the reference first keeps one
        // left over from the case before from passing for this one's.
        ui->HideToyReference();
        StartLevel(c.type);
        EXPECT_EQ(LiveTemplate(), c.workshop);
        EXPECT_EQ(ui->IsToyReferenceShown(), c.reference);
        ASSERT_TRUE(PressLeverAt(0));
        ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == c.next; }));
        // Two more frames show that the level reached stays and is not replaced by another
        // straight away.
        t->Frames(2);
        EXPECT_EQ(LiveTemplate(), c.next);
    }
}

// The station list may change while the level runs, but the bar keeps the number of spots it was
// built with, so its index has to stop at the end.
TEST_F(GameControllerTest, StationListSwitchedMidLevelNeverRunsPastTheProgressBar) {
    SetNewToyStations({"StubSpot"});
    StartLevel();
    EXPECT_EQ(ui->uiProgressBar->SpotsCount(), 2);
    // As the toy choice does for a multi-part toy: a longer list takes over.
    Station(0)->onLeverPressed = [&] { game->currentLevelData.spots = {"StubSpot", "StubSpot"}; };
    engine::LogCapture logs;
    for (size_t i = 0; i < 3; ++i) ASSERT_TRUE(PressLeverAt(i)) << i;
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "ShopLevel"; }));
    EXPECT_EQ(manager->accuracyToyStagesData.size(), 3u) << "every station of the new list ran";
    EXPECT_EQ(ui->uiProgressBar->SpotsCount(), 2) << "the bar is not rebuilt";
    // Two is the bar's full count. The third station must not push the index past it or cause the
    // log message checked next.
    EXPECT_EQ(ui->uiProgressBar->currentSpotID, 2);
    EXPECT_FALSE(logs.Contains("Progress bar has no spot"));
}

// A station list that names a station this build has no template for (one not built yet)
// skips it: the level plays on with the stations it has, the bar still fills, and the win
// follows the last station that ran.
TEST_F(GameControllerTest, MissingStationTemplateIsSkippedAndTheLevelPlaysOn) {
    // Unknown names come both before and after the one real station, so a skip is tested in the
    // middle of a level and just before the win.
    SetNewToyStations({"NoSuchStation", "StubSpot", "NotBuiltEither"});
    StartLevel();
    engine::LogCapture logs;
    ASSERT_TRUE(PressLeverAt(0));
    ASSERT_TRUE(RunUntil([&] { return Station(1) != nullptr; }));
    EXPECT_TRUE(logs.Contains("No station template named 'NoSuchStation'"));
    // Station(1) counts stations that were made, not names in the list. The skipped name uses up
    // no stop, so this one stands at one spacing rather than two.
    EXPECT_EQ(Station(1)->transform().localPosition().x, Conveyor::StationSpacing) << "at the next belt stop";
    ASSERT_TRUE(PressLeverAt(1));
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "ShopLevel"; }));
    EXPECT_TRUE(logs.Contains("No station template named 'NotBuiltEither'"));
    EXPECT_EQ(manager->accuracyToyStagesData.size(), 2u);
    // Although two names gave no station, the bar must end with its index at the full count.
    EXPECT_EQ(ui->uiProgressBar->currentSpotID, ui->uiProgressBar->SpotsCount()) << "every spot of the bar is done";
}

TEST_F(GameControllerTest, TemplateWhoseFirstStationIsNotRegisteredIsALevelWithoutStations) {
    // Registers the workshop templates again with a first station that has no template of its own.
    WorkshopLevels::RegisterTemplates({"NotYetBuiltStation", "StubSpot"});
    engine::LogCapture logs;
    // Shown beforehand, so that finding it hidden later proves the level did it.
    ui->ShowProgressBar();
    // StartLevel cannot be used here: it goes on to set a flag on Station(0), and this level has
    // none.
    manager->currentOrder.orderType = CustomersOrder::OrderType::ToyOrder;
    game->LevelStarted(false);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_TRUE(logs.Contains("No station template 'NotYetBuiltStation' for WorkshopNewToyLevel"));
    EXPECT_TRUE(Controller()->interactionSpots.empty());
    EXPECT_FALSE(ui->IsProgressBarShown());
    // Having no stations must not count as having finished them all: after two seconds the
    // workshop is still there and no win has run.
    t->Seconds(2.0);
    EXPECT_EQ(LiveTemplate(), "WorkshopNewToyLevel");
}

TEST_F(GameControllerTest, StationRecordsAndBonusesStartEmptyEachLevel) {
    // Leftovers as an earlier level would leave them; without the clearing they would be scored
    // and paid with the next toy.
    manager->accuracyToyStagesData.push_back(std::make_shared<AccuracyToyChooseData>());
    manager->bonusForSpots.push_back(SpotBonus{});
    StartLevel();
    EXPECT_TRUE(manager->accuracyToyStagesData.empty());
    EXPECT_TRUE(manager->bonusForSpots.empty());
}

TEST_F(GameControllerTest, ReactionEffectOfTheScoreIsShownForTwoSeconds) {
    SetNewToyStations({"StubSpot"});
    StartLevel();
    Station(0)->makeRecord = [] {
        auto r = std::make_shared<AccuracyToyInflateData>();
        // Three times the full measure is far beyond a good fill, so the reaction is Bad and the
        // good effects must stay off.
        r->inflateValue = 3.0f;  // overfilled
        return r;
    };
    CameraEffectsHolder* effects = CameraEffectsHolder::Instance();
    ASSERT_NE(effects, nullptr);
    ASSERT_TRUE(PressLeverAt(0));
    // The effect is looked for two frames after the lever; the 2.1 s below then run just past its
    // two seconds.
    t->Frames(2);
    EXPECT_TRUE(effects->particlesBad[0]->activeSelf());
    for (auto& g : effects->particlesGood) EXPECT_FALSE(g->activeSelf());
    t->Seconds(2.1);
    EXPECT_FALSE(effects->particlesBad[0]->activeSelf());
}

// A level without stations only takes over the kept toy; the collection room, told by its
// template, takes it out of play.
class LevelWithoutStationsTest : public tw::test::WorkshopFixture {
protected:
    // The third name differs from the first by a space, and the test uses it to tell a name from
    // the real template.
    static constexpr const char* kNames[] = {"StorageLevel", "ShopLevel", "Storage Level"};
    void SetUp() override {
        WorkshopFixture::SetUp();
        // Registered after the base fixture has set up the engine. Each template is a bare root
        // with a controller and no stations, and it records its own name, since the live object is
        // renamed to end in (Clone).
        for (const char* name : kNames)
            engine::Prefab::Register(name, [name](engine::GameObject& root) {
                root.AddComponent<LevelPrefab>()->templateName = name;
                root.AddComponent<GameController>();
            });
    }
};

TEST_F(LevelWithoutStationsTest, KeptToyIsTakenOverAndTheCollectionRoomDestroysIt) {
    // Held by a Ref, so that the test can ask later whether the toy still exists.
    engine::Ref<Toy> toy = StubSpot::MakeToy(nullptr);
    manager->bufferedToy = toy.get();
    // Bar and glows are switched on first; a level without stations has to turn both off.
    ui->ShowProgressBar();
    ui->ShowTableGlows();
    game->CurrentLevelStarted(game->shopLevel);
    EXPECT_EQ(Controller()->selectedToy.get(), toy.get());
    EXPECT_FALSE(ui->IsProgressBarShown());
    EXPECT_FALSE(ui->AreTableGlowsShown());
    // A frame passes before each look at the toy, so a destruction that is put off to the end of
    // the frame would show.
    t->Frames(1);
    ASSERT_TRUE(toy);

    // A root named like the collection room of old is not the collection room.
    game->CurrentLevelStarted("Storage Level");
    ASSERT_EQ(Controller()->gameObject().name(), "Storage Level(Clone)");
    t->Frames(1);
    EXPECT_TRUE(toy);

    game->CurrentLevelStarted(game->storageLevel);
    t->Frames(1);
    EXPECT_FALSE(toy) << "entering the collection room destroys the kept toy";
}

}  // namespace
