// Offscreen GL: each of the four growing station trays in a workshop level, filled with the
// content a player has unlocked a few days in, as its station shows it (tray on its path
// at rest). The pictures tray-Painters.png, tray-Cans.png, tray-Stickers.png and
// tray-Accessories.png go to $TW_WORKSHOP_SCREENSHOTS, with the paint-can station at work
// (station-ToyCanPainter.png). Skipped without an OpenGL context.
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "game/state/UnlockContentSettings.h"
#include "game/workshop/FlexibleHolderTrays.h"
#include "engine/physics/Physics.h"
#include "game/workshop/FlexiblePaintingCansHolder.h"
#include "game/workshop/stations/ToyCanPainter/ToyCanPainter.h"
#include "tests/game/workshop/StationDriver.h"
#include "tests/game/workshop/FirstDaysContent.h"
#include "tests/harness/OffscreenShots.h"

namespace tw::test {
namespace {

class TrayScreenshotTest : public OffscreenSuite<StationDriver> {
protected:
    TrayScreenshotTest() : OffscreenSuite("TW_WORKSHOP_SCREENSHOTS") {}
};

TEST_F(TrayScreenshotTest, EachTrayFilledWithTheUnlockedContentInAWorkshopLevel) {
    struct Case {
        const char* tray;
        const char* word;
        const char* picture;
    };
    const Case cases[] = {{FlexibleHolderTrays::Painters, "Color", "tray-Painters.png"},
                          {FlexibleHolderTrays::Cans, "PaintingCan", "tray-Cans.png"},
                          {FlexibleHolderTrays::Stickers, "Sticker", "tray-Stickers.png"},
                          {FlexibleHolderTrays::Accessories, "Accesoir", "tray-Accessories.png"}};
    ASSERT_TRUE(StartToyOrderLevel({"StubSpot"}));
    ASSERT_TRUE(RunUntilTheToyIsPlaced());
    PlayAFewDays();
    engine::Transform* station = &Station(0)->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        FlexibleHolderTrays::Tray tray = FlexibleHolderTrays::Create(c.tray, station);
        ASSERT_NE(tray.holder, nullptr);
        const std::vector<ContentKey> keys = InteractionSpot::TrayContentKeys(c.word);
        ASSERT_FALSE(keys.empty());
        tray.holder->SetContent(keys);
        FlexibleHolderTrays::ShapePath(*tray.dragger, *tray.holder, station->position().x,
                                       std::string(c.word) == "Sticker");
        t->Seconds(0.3);
        EXPECT_GE(tray.holder->Columns(), 2.0f);
        const engine::render::Image shot = Shot(c.picture);
        EXPECT_EQ(shot.width, 540);
        engine::Destroy(&tray.dragger->transform().parent()->gameObject());
        t->Frames(1);
    }
}

// The paint-can station half way: a can picked by a tap, the body painted, the head being
// flooded by the next tap, the brush tip in the can's colour.
TEST_F(TrayScreenshotTest, PaintCanStationAtWork) {
    PlayerStorage::ObtainContent({ContentKey::PaintingCan_Red, ContentKey::PaintingCan_Blue_Light});
    SetNewToyStations({ToyCanPainter::TemplateName});
    manager->currentOrder = ToyOrder();
    game->LevelStarted(false);
    ASSERT_NE(Controller(), nullptr);
    Station(0)->placesToy = true;
    ASSERT_TRUE(PressLeverAt(0));
    ToyCanPainter* station = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        GameController* c = Controller();
        station = c && c->interactionSpots.size() > 1 ? dynamic_cast<ToyCanPainter*>(c->interactionSpots[1].get()) : nullptr;
        return station && station->isCycleStarted;
    }));
    t->Seconds(0.4);
    auto canAt = [&](ContentKey key) {
        for (auto* row : {&station->contentHolder->paintersTop, &station->contentHolder->paintersBot})
            for (auto& can : *row)
                if (can && can->GetContentKey() == key) return ScreenOf(can->transform().position() + engine::vec3(0, 0.28f, 0));
        return engine::vec2(0.0f);
    };
    auto partAt = [&](size_t part) {
        const engine::vec2 c = ToyOnScreen();
        for (float r = 0.0f; r < 160.0f; r += 6.0f)
            for (int a = 0; a < 24; ++a) {
                const engine::vec2 p = c + r * engine::vec2(std::cos(0.2618f * a), std::sin(0.2618f * a));
                const auto hit = engine::physics::Physics::Raycast(GameController::MainCamera()->ScreenPointToRay(engine::vec3(p, 0.0f)));
                if (hit && hit->collider == TheToy()->meshRenderersWithColliders[part].paintingCollider.get()) return p;
            }
        return c;
    };
    Tap(canAt(ContentKey::PaintingCan_Blue_Light));
    Tap(partAt(0));
    t->Seconds(0.7);
    Tap(canAt(ContentKey::PaintingCan_Red));
    Tap(partAt(1));
    t->Seconds(0.22);
    EXPECT_EQ(station->usedColors.size(), 2u);
    const engine::render::Image shot = Shot("station-ToyCanPainter.png");
    EXPECT_EQ(shot.width, 540);
}

}  // namespace
}  // namespace tw::test
