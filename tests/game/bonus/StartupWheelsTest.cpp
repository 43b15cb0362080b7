// The first-start and returning wheels on their own canvas: the eased spin and its timing,
// spin and get acting once, the returning wheel's tiles, offsets and winning tile, and a
// prize paid before the wheel reports its end. Played by scripted taps on their buttons.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenTargets.h"
#include "game/bonus/FirstFortuneWheel.h"
#include "game/bonus/NotificationFortuneWheel.h"
#include "game/boot/GameBoot.h"
#include "game/state/PlayerStorage.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {
namespace {

using K = ContentKey;

// Runs the two start-up wheels alone on a canvas, without the main scene, on simulated frames of
// 0.02 seconds. Both follow the same path: Build, Initialize, a spin that eases the disc to its
// target, then the get button, whose GetPrize raises OnEnded. The returning wheel also fills its
// tiles from contents the player does not own, and the number of owned ones it met sets where it
// stops. Ownership therefore has to be stored before Initialize. The tests count the end calls to
// show that each wheel reports its end once.
class StartupWheelsTest : public PlayerStorageFixture {
protected:
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        t = std::make_unique<TestEngine>(0.02);
        RegisterGame(t->engine(), {});
        PlayerStorage::Initialize();
        t->Pointer().SetFinder([](const std::string& name) { return engine::ui::ScreenTargets::CentreOf(name); });
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        canvas = engine::ui::Canvas::Create("LoadingCanvas", 10);
    }
    void TearDown() override {
        // Undoes SetUp in reverse, so the engine and its objects go while the storage they use is
        // still there.
        t.reset();
        PlayerStorageFixture::TearDown();
    }
    void Tap(const char* name) {
        t->Pointer().TapNamed(name);
        t->PlayInput();
    }
    static float DiscAngle(const engine::Ref<engine::GameObject>& disc) {
        // Angles are compared after being brought into one turn, so a disc that has made a whole
        // turn reads as 0 and not 360.
        return WheelAngle360(disc->transform().localEulerAngles().z);
    }
    // A returning wheel of eight 45-degree tiles over ten toy contents.
    NotificationFortuneWheel* Returning() {
        NotificationFortuneWheel* w = NotificationFortuneWheel::Build(canvas->transform());
        EXPECT_EQ(w->wheelTiles.size(), 8u);
        EXPECT_EQ(w->wheelTileContents.size(), 10u);
        // Some tests build several wheels, so the count starts again with each one.
        ended = 0;
        w->OnEnded.Add([this] { ++ended; });
        return w;
    }
    std::vector<K> ContentKeys(const NotificationFortuneWheel& w) const {
        std::vector<K> keys;
        for (const auto& c : w.wheelTileContents) keys.push_back(c.contentKey);
        return keys;
    }

    std::vector<std::string> Events(const std::string& kind) {
        return t->engine().Service<engine::platform::PlatformServices>().events().Ids(kind);
    }

    std::unique_ptr<TestEngine> t;
    engine::GameObject* canvas = nullptr;
    int ended = 0;
    engine::LogCapture log;
};

TEST_F(StartupWheelsTest, FirstWheelTurnsOnceInFiveSecondsThenOffersItsPrize) {
    FirstFortuneWheel* w = FirstFortuneWheel::Build(canvas->transform());
    w->OnEnded.Add([this] { ++ended; });
    w->Initialize();
    t->Frames(1);
    ASSERT_TRUE(w->buttonSpin->activeInHierarchy());
    EXPECT_FALSE(w->buttonGet->activeInHierarchy());
    Tap("buttonSpin");
    EXPECT_FALSE(w->buttonSpin->activeInHierarchy());
    EXPECT_TRUE(w->isRotating);
    t->Seconds(2.5);  // half the time: 1 - (1 - 0.5)^2 = three quarters of the turn
    // At half time the disc still moves at 72 degrees a second, or 1.44 a frame, so 4 degrees
    // allow for a frame or two of difference.
    EXPECT_NEAR(DiscAngle(w->spinningObject), 270.0f, 4.0f);
    t->Seconds(2.4);
    EXPECT_FALSE(w->buttonGet->activeInHierarchy()) << "not before five seconds";
    // This brings the total to 5.05 seconds after a check at 4.9, so the get button must appear
    // between the two.
    t->Seconds(0.15);
    EXPECT_TRUE(w->buttonGet->activeInHierarchy());
    EXPECT_FALSE(w->isRotating);
    EXPECT_NEAR(DiscAngle(w->spinningObject), 0.0f, 0.01f) << "one whole turn, back where it started";
    w->Spin();  // a second spin does nothing
    EXPECT_FALSE(w->isRotating);
    Tap("buttonGet");
    // The tap has already taken the prize; this direct call is the second one that must not raise
    // OnEnded or send another event.
    w->GetPrize();
    EXPECT_EQ(ended, 1) << "get acts once";
    EXPECT_EQ(Events("progression"), std::vector<std::string>{"First_Fortune_Wheel"});
}

TEST_F(StartupWheelsTest, ASpinTimeOfZeroOrLessEndsAtOnce) {
    for (float time : {0.0f, -1.0f}) {
        SCOPED_TRACE(time);
        FirstFortuneWheel* w = FirstFortuneWheel::Build(canvas->transform());
        // With no time to spread the turn over, the disc must stand at its target after a single
        // frame, and the prize must be on offer.
        w->rotationTime = time;
        w->targetZAngle = 90.0f;
        w->Initialize();
        t->Frames(1);
        w->Spin();
        t->Frames(1);
        EXPECT_TRUE(w->buttonGet->activeInHierarchy());
        EXPECT_NEAR(DiscAngle(w->spinningObject), 90.0f, 0.01f);
        // Removes the wheel at once, so the next round does not share the canvas and its button
        // names with this one.
        engine::DestroyImmediate(&w->gameObject());
    }
}

TEST_F(StartupWheelsTest, ReturningWheelFillsItsTilesFromWhatThePlayerDoesNotOwn) {
    NotificationFortuneWheel* w = Returning();
    const std::vector<K> keys = ContentKeys(*w);
    // Own all but the third and fifth: two to offer, the first fills the rest.
    std::vector<K> owned;
    // Indexes 2 and 4 stay open, so eight of the ten contents are owned and the walk finds only
    // two for eight tiles.
    for (size_t i = 0; i < keys.size(); ++i)
        if (i != 2 && i != 4) owned.push_back(keys[i]);
    PlayerStorage::ObtainContent(owned);
    ASSERT_TRUE(w->HasContentToShow());
    w->Initialize();
    EXPECT_TRUE(w->gameObject().activeSelf());
    std::vector<K> shown;
    for (const auto& tile : w->wheelTiles) shown.push_back(tile.tileContent->contentKey);
    const K a = keys[2], b = keys[4];
    // The open contents take the first tiles in walk order, and the six tiles left over repeat the
    // first one.
    EXPECT_EQ(shown, (std::vector<K>{a, b, a, a, a, a, a, a}));
    EXPECT_EQ(w->unlockedContentCount, 8) << "every owned one met on the walk";
}

TEST_F(StartupWheelsTest, TheWalkStopsOnceEveryTileHasContent) {
    NotificationFortuneWheel* w = Returning();
    const std::vector<K> keys = ContentKeys(*w);
    PlayerStorage::ObtainContent({keys[8], keys[9]});  // the last two, after eight open ones
    w->Initialize();
    // The first eight contents fill all eight tiles, so the walk ends before it meets the two
    // owned ones and they are not counted.
    EXPECT_EQ(w->unlockedContentCount, 0);
}

TEST_F(StartupWheelsTest, OwnedCountSetsTheEndAndTheTileRangesTheWinner) {
    struct Case {
        int owned;
        float offset;
        int tile;  // of the eight 45-degree tiles
    };
    // The wheel's target is a number of whole turns, so the offset alone picks the tile: 173 lies
    // in 135 to 180, tile 3, and -19 becomes 341, which lies in 315 to 360, tile 7.
    for (const Case& c : {Case{0, 173.0f, 3}, Case{1, 15.0f, 0}, Case{2, 60.0f, 1}, Case{3, -19.0f, 7}}) {
        SCOPED_TRACE(c.owned);
        EXPECT_FLOAT_EQ(NotificationFortuneWheel::Offset(c.owned), c.offset);
        NotificationFortuneWheel* w = Returning();
        EXPECT_EQ(w->ResultTileFor(w->targetZAngle + c.offset), c.tile);
        engine::DestroyImmediate(&w->gameObject());
    }
    // These counts have no single expected offset, so the call is repeated and only its range is
    // checked.
    for (int owned : {4, 7})
        for (int i = 0; i < 20; ++i) {
            const float r = NotificationFortuneWheel::Offset(owned);
            EXPECT_GE(r, 0.0f);
            EXPECT_LE(r, 360.0f);
        }
    // Ranges: both ends included, the first tile in list order wins a shared end; angles are
    // taken into [0, 360) first, negative ones too; outside every range the first tile wins.
    NotificationFortuneWheel* w = Returning();
    // Tile 7 is narrowed to 340 to 360. An angle of 2501 is six turns and 341 and so hits it,
    // while 45 is an end shared by tiles 0 and 1 and goes to tile 0.
    w->wheelTiles[7].startRotation = 340.0f;
    w->wheelTiles[7].endRotation = 360.0f;
    EXPECT_EQ(w->ResultTileFor(341.0f), 7);
    EXPECT_EQ(w->ResultTileFor(2501.0f), 7);
    EXPECT_EQ(w->ResultTileFor(45.0f), 0);
    EXPECT_EQ(w->ResultTileFor(-19.0f), 7);
    EXPECT_EQ(w->ResultTileFor(-315.0f), 0);
    // No angle within one turn reaches 500, so tile 3 can no longer win and 150 is left without a
    // range.
    w->wheelTiles[3].startRotation = w->wheelTiles[3].endRotation = 500.0f;  // a hole
    EXPECT_EQ(w->ResultTileFor(150.0f), 0);
}

TEST_F(StartupWheelsTest, ThePrizeIsPaidBeforeTheWheelSaysItEnded) {
    NotificationFortuneWheel* w = Returning();
    const K first = w->wheelTileContents.front().contentKey;
    bool paidWhenEnded = false;
    // The state is recorded inside the callback, because a check made after the tap could not tell
    // whether the payment came before or after the end.
    w->OnEnded.Add([&] {
        paidWhenEnded = PlayerStorage::IsContentObtained(w->wheelTiles[3].tileContent->contentKey) &&
                        NotificationFortuneWheel::order.has_value();
    });
    w->Initialize();
    t->Frames(1);
    Tap("buttonSpin");
    EXPECT_EQ(Events("design"), std::vector<std::string>{"Notification_Fortune_Wheel_Spin"});
    t->Seconds(5.1);
    EXPECT_NEAR(DiscAngle(w->spinningObject), 173.0f, 0.05f) << "2693 degrees: seven turns and 173";
    EXPECT_EQ(w->resultTile, 3);
    Tap("buttonGet");
    // A second call after the tap; the end count must stay at one.
    w->GetPrize();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(paidWhenEnded);
    const K won = w->wheelTiles[3].tileContent->contentKey;
    EXPECT_TRUE(PlayerStorage::IsContentUnlocked(won));
    ASSERT_TRUE(NotificationFortuneWheel::order);
    EXPECT_EQ(NotificationFortuneWheel::order->toyKey, won);
    EXPECT_NE(won, first) << "owning none, the fourth tile's content wins";
    // The order is static and outlives the wheel, so it is cleared here to keep it out of the
    // tests that follow.
    NotificationFortuneWheel::order.reset();
}

TEST_F(StartupWheelsTest, NothingLeftToOfferShowsNoWheel) {
    NotificationFortuneWheel* w = Returning();
    PlayerStorage::ObtainContent(ContentKeys(*w));
    EXPECT_FALSE(w->HasContentToShow());
    // With every content owned, Initialize switches the wheel off and raises OnEnded itself, so
    // whoever waits for the end is not left waiting for a spin.
    w->Initialize();
    EXPECT_FALSE(w->gameObject().activeSelf());
    EXPECT_EQ(ended, 1) << "the start-up goes on at once";
}

}  // namespace
}  // namespace tw::test
