// The paint-can station in a workshop level, played by the scripted pointer: cans picked from
// the tray by a tap or dragged onto the toy, parts flooded by a quick tap, the idle blink, the
// lever past four fifths of the toy painted, and the record it leaves.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"
#include "game/ui/UIHubBuilder.h"
#include "game/workshop/FlexiblePaintingCansHolder.h"
#include "game/workshop/PainterCanDragController.h"
#include "game/workshop/stations/ToyCanPainter/ToyCanPainter.h"
#include "tests/game/workshop/StationDriver.h"

namespace tw::test {
namespace {

using engine::vec2;
using engine::vec3;
using K = ContentKey;

// Fixture that puts the can station second in the level, behind a stub station that places the
// toy. SetUp swaps in a lever that can be tapped on screen, Start plays through to the running can
// station, and the remaining helpers turn cans and parts into screen points for the pointer.
class ToyCanPainterTest : public StationDriver {
protected:
    using GameObject = engine::GameObject;
    void SetUp() override {
        StationDriver::SetUp();
        // Set before the canvas is made; TearDown puts the former size back, since the screen size
        // is shared by all tests.
        engine::Screen::SetSize(540, 960);
        // The lever as a real button of the UI, so the player's tap presses it.
        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        GameObject* canvas = engine::ui::Canvas::Create("LeverCanvas", 20);
        GameObject* next = UIHubBuilder::MakeButton("NextStageButton", &canvas->transform(), {0.5f, 0.1f}, {0, 0},
                                                    {300, 150}, engine::Color(0.5f, 0.85f, 0.5f), "NEXT", 48);
        // Hidden from the start, so a lever seen later was shown by the game.
        next->SetActive(false);
        lever = next->AddComponent<Lever>();
        ui->nextButton = lever;
        ui->nextStageButton = next;
        // The three cans the tests pick from the tray, obtained before any level starts.
        PlayerStorage::ObtainContent({K::PaintingCan_Red, K::PaintingCan_Blue_Light, K::PaintingCan_Yellow});
    }
    void TearDown() override {
        engine::Screen::SetSize(w_, h_);
        StationDriver::TearDown();
    }
    // Returns null if the stub station or its lever fails. In that case station keeps its earlier
    // value, so tests go by the result.
    ToyCanPainter* Start(CustomersOrder order = ToyOrder()) {
        SetNewToyStations({ToyCanPainter::TemplateName});
        manager->currentOrder = order;
        game->LevelStarted(false);
        if (!Controller() || !Station(0)) return nullptr;
        // Set before the lever is pressed, so the stub has placed the toy by the time the level
        // moves on to the cans.
        Station(0)->placesToy = true;
        if (!PressLeverAt(0)) return nullptr;
        // Looks the station up afresh on every step and ends once its cycle has started. A spot of
        // another type gives null through the cast.
        RunUntil([&] {
            GameController* c = Controller();
            station = c && c->interactionSpots.size() > 1 ? dynamic_cast<ToyCanPainter*>(c->interactionSpots[1].get()) : nullptr;
            return station && station->isCycleStarted;
        });
        if (station)
            recordSubscription = station->OnSpotCompleted.Subscribe([this](InteractionSpot::Record r) { record = std::move(r); });
        t->Seconds(0.4);  // the tray has settled
        return station;
    }
    // Searches both rows of the tray and skips empty places; null means that the key is not on the
    // tray.
    ColorCanHandler* Can(K key) const {
        for (auto* row : {&station->contentHolder->paintersTop, &station->contentHolder->paintersBot})
            for (auto& can : *row)
                if (can && can->GetContentKey() == key) return can.get();
        return nullptr;
    }
    vec2 CanOnScreen(K key) const {
        // A missing can gives (-1, -1), a point off the screen, so a tap there picks nothing.
        ColorCanHandler* can = Can(key);
        // The upper half of the can, which stands clear of the row in front.
        return can ? ScreenOf(can->transform().position() + vec3(0.0f, 0.28f, 0.0f)) : vec2(-1.0f);
    }
    // A screen point whose ray meets part i first, found on a grid over the toy.
    vec2 PartOnScreen(size_t i) const {
        // Searches outwards from the toy's centre in rings 6 pixels apart, up to 156 pixels, with
        // 24 directions 15 degrees apart. The ray reports its nearest hit, so a point where
        // another part lies in front is passed over. If no point fits, the test is marked failed
        // but runs on with the centre.
        Toy* toy = TheToy();
        const vec2 c = ToyOnScreen();
        for (float r = 0.0f; r < 160.0f; r += 6.0f)
            for (int a = 0; a < 24; ++a) {
                const float ang = 6.2831853f * a / 24.0f;
                const vec2 p = c + r * vec2(std::cos(ang), std::sin(ang));
                const auto hit = engine::physics::Physics::Raycast(GameController::MainCamera()->ScreenPointToRay(vec3(p, 0.0f)));
                if (hit && hit->collider == toy->meshRenderersWithColliders[i].paintingCollider.get()) return p;
                // At radius 0 all 24 directions give the same point, so one ray is enough.
                if (r == 0.0f) break;
            }
        ADD_FAILURE() << "part " << i << " is nowhere on screen";
        return c;
    }
    // Press on one part, release on another (or the same) after `frames` frames.
    void TapParts(size_t press, size_t release, int frames = 1) {
        // Both points are worked out before PlayInput moves anything. Press and release lie
        // `frames` frames apart: 8 frames give Wait(7), or 0.16 s at 0.02 s a frame.
        t->Pointer().Press(PartOnScreen(press)).Wait(frames - 1).MoveTo(PartOnScreen(release)).Release();
        t->PlayInput();
    }
    // On a scale of 0 to 100, unlike the station's coverage, which runs from 0 to 1.
    double Painted(size_t part) const { return TheToy()->PartPercent(part); }
    void TapLever() {
        ASSERT_TRUE(ui->IsNextStageButtonShown());
        // The rectangle is read straight after this, so the layout has to be up to date for the
        // tap to land on the button.
        engine::ui::UiService::Get().UpdateLayouts();
        Tap(lever->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect().center());
    }

    ToyCanPainter* station = nullptr;
    InteractionSpot::Record record;
    // Kept in the fixture so the subscription lasts as long as the test; a second Start replaces
    // it with one on the new station.
    engine::Subscription recordSubscription;
    // Read when the fixture is constructed, before SetUp changes the screen size.
    int w_ = engine::Screen::width(), h_ = engine::Screen::height();
};

TEST_F(ToyCanPainterTest, APartIsFloodedOnlyByAPressAndReleaseOnItWithinASeventhOfASecond) {
    struct Case {
        const char* name;
        bool canFirst;
        size_t press, release;
        int frames;  // 0.02 s of real time each
        float timeScale;
        bool floods;
    };
    // The limit is a seventh of a second, about 0.143 s: 6 frames, or 0.12 s, still flood the
    // part, while 8 frames, or 0.16 s, do not.
    const Case cases[] = {
        {"a quick tap", true, 0, 0, 1, 1.0f, true},
        {"released on another part", true, 0, 1, 1, 1.0f, false},
        {"held 0.16 s", true, 0, 0, 8, 1.0f, false},
        {"0.12 s of real time in slow motion", true, 0, 0, 6, 0.25f, true},
        {"no can picked yet", false, 0, 0, 1, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Start(), nullptr);
        if (c.canFirst) Tap(CanOnScreen(K::PaintingCan_Red));
        EXPECT_EQ(station->selectedCan.get(), c.canFirst ? Can(K::PaintingCan_Red) : nullptr);
        // Slowed only for the tap itself; the wait for the flood below runs at normal speed again.
        engine::Time::SetTimeScale(c.timeScale);
        TapParts(c.press, c.release, c.frames);
        engine::Time::SetTimeScale(1.0f);
        t->Seconds(0.7);
        EXPECT_EQ(station->usedColors.size(), c.floods ? 1u : 0u);
        EXPECT_EQ(Painted(c.press) > 99.0, c.floods);
        // Part 1 is never pressed, so it stays bare even in the case where the finger is released
        // on it.
        EXPECT_EQ(Painted(1), 0.0);
        game->LevelStarted(false);  // the next case in a new level
        t->Frames(2);
    }
}

TEST_F(ToyCanPainterTest, ADroppedCanFloodsThePartAndTheLastCanOnAPartIsTheOneRecorded) {
    ASSERT_NE(Start(), nullptr);
    Tap(CanOnScreen(K::PaintingCan_Red));
    TapParts(0, 0);
    t->Seconds(0.7);
    // Compared as a whole list, so the red flood must have left exactly one entry, for part 0.
    ASSERT_EQ(station->usedColors, (std::vector<std::pair<size_t, K>>{{0, K::PaintingCan_Red}}));
    // Taken before the drag, to compare with where the can stands afterwards.
    const vec2 home = CanOnScreen(K::PaintingCan_Blue_Light);
    Drag(home, PartOnScreen(0));
    EXPECT_EQ(station->selectedCan.get(), Can(K::PaintingCan_Blue_Light)) << "a drop picks the can too";
    t->Seconds(0.7);
    // The blue entry replaces the red one instead of joining it: a part has a single entry,
    // holding its last can.
    EXPECT_EQ(station->usedColors, (std::vector<std::pair<size_t, K>>{{0, K::PaintingCan_Blue_Light}}));
    EXPECT_NEAR(glm::distance(CanOnScreen(K::PaintingCan_Blue_Light), home), 0.0f, 2.0f) << "back on the tray";
    // The part shows the second can's paint.
    const engine::paint::PaintLayer& layer = *TheToy()->partPaintings[0].layer;
    const engine::Color32 blue = engine::Color32::From(ColorCanHandler::FillOf(K::PaintingCan_Blue_Light).color);
    int blueTexels = 0, inside = 0;
    // Samples every eighth texel both ways, about 1 in 64, and counts only those inside the part's
    // own area.
    for (int y = 0; y < layer.height(); y += 8)
        for (int x = 0; x < layer.width(); x += 8)
            if (layer.IsInside(x, y)) {
                ++inside;
                const engine::Color32 p = layer.texture()->pixels()[static_cast<size_t>(y) * layer.width() + x];
                // The differences of the three channels are added up, which leaves room for
                // rounding: 2 + 2 + 1 passes, 2 + 2 + 2 does not.
                blueTexels += std::abs(p.r - blue.r) + std::abs(p.g - blue.g) + std::abs(p.b - blue.b) < 6;
            }
    // Over nine tenths of the samples must be blue. With no sample inside the part, 0 > 0 is
    // false, so an empty layer fails as well.
    EXPECT_GT(blueTexels, inside * 9 / 10);
}

TEST_F(ToyCanPainterTest, PlayedByThePointerTheLeverShowsPastFourFifthsStaysAndTheRecordFollowsTheOrder) {
    struct Case {
        const char* name;
        CustomersOrder::OrderType type;
        bool correct;
    };
    for (const Case& c : {Case{"toy order, its colour not used", CustomersOrder::OrderType::ToyOrder, false},
                          Case{"auction: colours are not compared", CustomersOrder::OrderType::AuctionInvite, true}}) {
        SCOPED_TRACE(c.name);
        CustomersOrder order = ToyOrder();
        order.orderType = c.type;
        // Yellow is asked for but only red and blue are used, so the toy order must come out
        // wrong, while the auction still counts as correct.
        order.correctCanColor = K::PaintingCan_Yellow;
        // Cleared so that the wait for the record below cannot be met by the one from the previous
        // case.
        record.reset();
        ASSERT_NE(Start(order), nullptr);
        Toy* toy = TheToy();
        ASSERT_GE(toy->partPaintings.size(), 3u);
        Tap(CanOnScreen(K::PaintingCan_Red));
        std::vector<float> coverageAfter;
        for (size_t part = 0; part < toy->partPaintings.size(); ++part) {
            TapParts(part, part);
            t->Seconds(0.7);
            coverageAfter.push_back(station->coverage);
            // The lever is compared with the coverage after each part, so showing it too early
            // fails just like showing it too late.
            const bool past = station->coverage > ToyCanPainter::LeverCoverage;
            EXPECT_EQ(ui->IsNextStageButtonShown(), past) << "after part " << part;
        }
        EXPECT_GT(coverageAfter.back(), 0.99f);
        // Together with the check above, this proves that the loop saw both sides of the limit:
        // one part is not enough, all of them are.
        EXPECT_LT(coverageAfter.front(), ToyCanPainter::LeverCoverage);
        // Painted again with another can: the lever stays.
        Drag(CanOnScreen(K::PaintingCan_Blue_Light), PartOnScreen(1));
        t->Seconds(0.7);
        EXPECT_TRUE(ui->IsNextStageButtonShown());
        TapLever();
        ASSERT_TRUE(RunUntil([&] { return record != nullptr; }, 3.0));
        auto* cans = dynamic_cast<AccuracyToyCanPaintingData*>(record.get());
        ASSERT_NE(cans, nullptr);
        // paintedPercent is a fraction from 0 to 1 here. Painting part 1 a second time must not
        // change it, as the part was already covered.
        EXPECT_NEAR(cans->paintedPercent, coverageAfter.back(), 1e-3f);
        EXPECT_EQ(cans->hasCorrectColor, c.correct);
        // One colour for each part, however many floods it had. The parts were painted in index
        // order, so entry 1 belongs to part 1, now blue.
        ASSERT_EQ(cans->usedColors.size(), toy->partPaintings.size());
        EXPECT_EQ(cans->usedColors[0], K::PaintingCan_Red);
        EXPECT_EQ(cans->usedColors[1], K::PaintingCan_Blue_Light);
        EXPECT_FALSE(station->isCycleStarted);
        game->LevelStarted(false);
        t->Frames(2);
    }
}

// The blink comes after 3 seconds without a flood. Start has already let 0.4 s pass, so the first
// look is at about 2.4 s and the second at about 3.6 s.
TEST_F(ToyCanPainterTest, TheIdleBlinkCountsFromTheCycleAndEveryFloodStartsItAgain) {
    // The station stood in the level long before the toy came to it.
    ASSERT_NE(Start(), nullptr);
    Toy* toy = TheToy();
    EXPECT_FALSE(station->isHighlightTriggered) << "no blink the moment the toy arrives";
    t->Seconds(2.0);
    EXPECT_FALSE(toy->materialHighlightingCoroutine.IsRunning());
    t->Seconds(1.2);
    EXPECT_TRUE(station->isHighlightTriggered);
    EXPECT_TRUE(toy->materialHighlightingCoroutine.IsRunning());
    Tap(CanOnScreen(K::PaintingCan_Yellow));
    TapParts(0, 0);
    EXPECT_FALSE(toy->materialHighlightingCoroutine.IsRunning()) << "a flood stops the blink";
    // The count began again with the flood: 2.5 s is still short of 3, and the further 0.7 s
    // brings it to 3.2.
    t->Seconds(2.5);
    EXPECT_FALSE(station->isHighlightTriggered);
    t->Seconds(0.7);
    EXPECT_TRUE(station->isHighlightTriggered) << "3 s after the flood";
}

}  // namespace
}  // namespace tw::test
