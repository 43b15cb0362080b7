// The tutorial's hints: a passed step comes back only to an idle player, the start-up grace,
// the hand stepping aside while the finger is down, hiding without storing, the listeners a
// step keeps on its station, and the off-screen swipe of the following hints.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/event/Event.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/boot/GameBoot.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/GameConfig.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialLayout.h"
#include "game/workshop/ColorHandler.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

class TutorialTest : public tw::test::PlayerStorageFixture {
protected:
    // The screen gets its size before the engine and the canvas are built, and the game is
    // registered and the save initialised before the tutorial is laid out on that canvas.
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        t = std::make_unique<tw::test::TestEngine>();
        RegisterGame(t->engine(), {});
        PlayerStorage::Initialize();
        canvas = engine::ui::Canvas::Create("UI", 100);
        tutorial = TutorialLayout::Build(*canvas);
    }
    // The engine goes first, while the screen still has the test's size and the storage fixture is
    // still set up. The size is global, so it is put back for the tests that follow.
    void TearDown() override {
        t.reset();
        engine::Screen::SetSize(w_, h_);
        PlayerStorageFixture::TearDown();
    }
    // The station side of a step: one event completes it, another hides it.
    Tutorial::StepListeners Listen() {
        Tutorial::StepListeners l;
        // The tutorial passes its own callback in here, and the subscription is kept in the
        // fixture's bag so that it outlasts this call. A test then plays the station by invoking
        // done or ended.
        l.completeOn = [this](std::function<void()> f) { subs.Add(done.Subscribe(std::move(f))); };
        l.hideOn = [this](std::function<void()> f) { subs.Add(ended.Subscribe(std::move(f))); };
        return l;
    }
    void PressAndRelease() {
        t->Pointer().Tap({30.0f, 30.0f});
        t->PlayInput();
    }
    // The extra 0.1 s puts the clock clearly past the grace, so that a press made afterwards
    // counts.
    void PastTheGrace() { t->Seconds(Tutorial::GraceSeconds + 0.1); }

    std::unique_ptr<tw::test::TestEngine> t;
    engine::GameObject* canvas = nullptr;
    Tutorial* tutorial = nullptr;
    engine::Event<> done, ended;
    // Declared after the two events, so it is destroyed before them and the subscriptions end
    // while their events still exist.
    engine::SubscriptionBag subs;
    // Read when the fixture is constructed, before SetUp changes the size, so these hold the
    // values TearDown restores.
    int w_ = engine::Screen::width(), h_ = engine::Screen::height();
};

// With nothing stored for the key the step shows without the 3 s wait. Completing it both takes
// the hand away and writes 1 under the step's key.
TEST_F(TutorialTest, AStepShowsTheHandAndIsStoredWhenDone) {
    PastTheGrace();
    tutorial->ShowTutorial(Tutorial::DragAccesoirOnToyKey, false, Listen());
    t->Seconds(0.5);
    EXPECT_TRUE(tutorial->IsHandShown());
    EXPECT_TRUE(tutorial->canDrag);
    done.Invoke();
    t->Seconds(0.4);
    EXPECT_FALSE(tutorial->IsHandShown());
    EXPECT_TRUE(Tutorial::IsPassed(Tutorial::DragAccesoirOnToyKey));
    EXPECT_EQ(engine::Prefs::GetInt(Tutorial::DragAccesoirOnToyKey), 1);
}

TEST_F(TutorialTest, APassedStepComesBackAfter3SecondsOnlyWithoutAPress) {
    // The stored 1 marks the step as passed, which turns the next ShowTutorial into a delayed one.
    engine::Prefs::SetInt(Tutorial::DropBombInWaterKey, 1);
    PastTheGrace();
    // With a press in between: never shown.
    tutorial->ShowTutorial(Tutorial::DropBombInWaterKey, false, Listen());
    t->Seconds(1.0);
    PressAndRelease();
    // The clock is now 4 s past the request, beyond the 3 s at which an idle player would have
    // seen the hint, so the press at 1 s is what cancelled it.
    t->Seconds(3.0);
    EXPECT_FALSE(tutorial->canDrag);
    EXPECT_FALSE(tutorial->IsHandShown());
    // Idle: shown 3 s later, and listening to its station again.
    tutorial->ShowTutorial(Tutorial::DropBombInWaterKey, false, Listen());
    t->Seconds(2.8);
    EXPECT_FALSE(tutorial->canDrag) << "not yet";
    // 2.8 s was still short of the delay; 3.6 s is past it and leaves time for the hand to appear.
    t->Seconds(0.8);
    EXPECT_TRUE(tutorial->canDrag);
    EXPECT_TRUE(tutorial->IsHandShown());
    ended.Invoke();
    t->Seconds(0.4);
    EXPECT_FALSE(tutorial->IsHandShown());
}

TEST_F(TutorialTest, ADelayedShowWhoseStationHasGoneDoesNothing) {
    engine::Prefs::SetInt(Tutorial::DragAccesoirOnToyKey, 1);
    PastTheGrace();
    bool stationThere = true;
    Tutorial::StepListeners listeners = Listen();
    // The flag is captured by reference, so the tutorial sees the station go when the test clears
    // it halfway through the wait. Asking at request time alone would not be enough, since the
    // station is still there then.
    listeners.stationAlive = [&] { return stationThere; };
    tutorial->ShowTutorial(Tutorial::DragAccesoirOnToyKey, false, listeners);
    t->Seconds(1.0);
    stationThere = false;  // the level went
    t->Seconds(2.5);
    EXPECT_FALSE(tutorial->canDrag);
    EXPECT_FALSE(tutorial->IsHandShown());
}

// PastTheGrace is left out on purpose: the press comes 0.5 s after the start, within the grace. At
// 3.5 s the delayed show has happened, which it would not have done had the press been counted.
TEST_F(TutorialTest, PressesInTheFirst2SecondsAreIgnored) {
    engine::Prefs::SetInt(Tutorial::InflateToyKey, 1);
    tutorial->ShowTutorial(Tutorial::InflateToyKey, false, Listen());
    t->Seconds(0.5);
    PressAndRelease();  // inside the grace: does not cancel the re-show
    t->Seconds(3.0);
    EXPECT_TRUE(tutorial->canDrag) << "shown, the press did not count";
}

TEST_F(TutorialTest, APressHidesTheHandWhichComesBack1SecondAfterTheRelease) {
    PastTheGrace();
    tutorial->ShowTutorial(Tutorial::DragStickerOnToyKey, false, Listen());
    t->Seconds(0.6);
    ASSERT_TRUE(tutorial->IsHandShown());
    // A press without a release keeps the finger down until the Release below is played, so the
    // hand must stay away for that whole time.
    t->Pointer().Press({30.0f, 30.0f});
    t->PlayInput();
    t->Seconds(0.4);
    EXPECT_FALSE(tutorial->IsHandShown()) << "stepped aside while the finger is down";
    t->Pointer().Release();
    t->PlayInput();
    t->Seconds(0.8);
    EXPECT_FALSE(tutorial->IsHandShown()) << "not back before 1 s";
    // The return is timed from the release: at 0.8 s the hand is still away, at 1.4 s it is back.
    t->Seconds(0.6);
    EXPECT_TRUE(tutorial->IsHandShown()) << "back after the release";

    // Completed while the finger is down: it stays away.
    t->Pointer().Press({30.0f, 30.0f});
    t->PlayInput();
    // The step ends while the hand is already stepped aside, so the release that follows must not
    // start the 1 s return. The 1.6 s wait is long enough for a wrong return to be seen.
    done.Invoke();
    t->Pointer().Release();
    t->PlayInput();
    t->Seconds(1.6);
    EXPECT_FALSE(tutorial->IsHandShown());
}

TEST_F(TutorialTest, HidingStoresNothingSoTheStepShowsAfreshNextTime) {
    PastTheGrace();
    tutorial->ShowTutorial(Tutorial::HoldToyInWaterKey, false, Listen());
    t->Seconds(0.5);
    // The capture starts before the event, because the message is logged while the step is being
    // hidden.
    engine::LogCapture log;
    ended.Invoke();
    EXPECT_TRUE(log.Contains("Tutorial step is not completed"));
    // Asks for the key itself instead of its value, so that even a stored 0 would fail.
    EXPECT_FALSE(engine::Prefs::HasKey(Tutorial::HoldToyInWaterKey));
    tutorial->ShowTutorial(Tutorial::HoldToyInWaterKey, false, Listen());
    // 0.6 s is well under the 3 s wait of a passed step, so a hint by now means the hide did not
    // count as passing it.
    t->Seconds(0.6);
    EXPECT_TRUE(tutorial->canDrag) << "shown at once, not delayed";
}

TEST_F(TutorialTest, NothingIsShownWhileTheTutorialIsOff) {
    // The switch is changed in the loaded config before the request, since ShowTutorial is
    // expected to do nothing at all while it is off.
    ResourceAsset<GameConfig>(GameConfig::ResourcePath).Mutable()->TutorialSettings.isTutorialEnabled = false;
    PastTheGrace();
    tutorial->ShowTutorial(Tutorial::DragAccesoirOnToyKey, false, Listen());
    t->Seconds(0.6);
    EXPECT_FALSE(tutorial->canDrag);
    EXPECT_FALSE(tutorial->IsHandShown());
}

TEST_F(TutorialTest, TheSprayHintSwipesWhenTheItemIsOffEitherEdge) {
    engine::GameObject* cam = t->Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
    cam->AddComponent<engine::render::Camera>();
    auto* brush = t->Create("Brush")->AddComponent<ColorHandler>();
    brush->contentKey = ContentKey::Color_Red;
    LevelPrefabManager* levels = t->Create("Levels")->AddComponent<LevelPrefabManager>();
    levels->currentOrder.orderType = CustomersOrder::OrderType::ToyOrder;
    // The order wants the same colour the brush carries, which makes this brush the item the hint
    // is about.
    levels->currentOrder.correctColor = ContentKey::Color_Red;
    PastTheGrace();
    const auto& swipe = tutorial->stagesPoints[7].points;
    auto handAt = [&] { return tutorial->hand->transform().position(); };
    struct Case {
        float x;
        const char* side;
        engine::vec3 from, to;
    };
    // With the camera at x = 0, an item at -40 or 40 is off the screen. The two swipe points are
    // the same for both sides and only their order changes: left runs from point 0 to point 1,
    // right from 1 to 0.
    for (const Case& c : {Case{-40.0f, "left", swipe[0]->transform().position(), swipe[1]->transform().position()},
                          Case{40.0f, "right", swipe[1]->transform().position(), swipe[0]->transform().position()}}) {
        SCOPED_TRACE(c.side);
        brush->transform().SetPosition({c.x, 0.0f, 0.0f});
        tutorial->ShowTutorial(Tutorial::DragPaintingSprayOnToyKey, true, Listen());
        t->Seconds(1.3);  // the first pass saw the item where it was; the next one swipes
        t->Seconds(0.15);
        EXPECT_LT(glm::distance(handAt(), c.from), 1.0f);
        // The hand is near the start of the swipe at 1.45 s and near its end at 2.2 s. Two samples
        // are needed, as one alone would not tell the direction.
        t->Seconds(0.75);
        EXPECT_LT(glm::distance(handAt(), c.to), 1.0f);
        // Completes the step so that the right-hand case begins with its own show and not in the
        // middle of the left-hand swipe.
        done.Invoke();
    }
}

}  // namespace
