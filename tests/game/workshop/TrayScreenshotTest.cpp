// Offscreen GL: each of the four growing station trays in a workshop level, filled with the
// content a player has unlocked a few days in, as its station shows it (tray on its path
// at rest). The pictures tray-Painters.png, tray-Cans.png, tray-Stickers.png and
// tray-Accessories.png go to $TW_WORKSHOP_SCREENSHOTS. Skipped without an OpenGL context.
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "game/state/UnlockContentSettings.h"
#include "game/workshop/FlexibleHolderTrays.h"
#include "tests/game/workshop/WorkshopFixture.h"
#include "tests/harness/OffscreenShots.h"

namespace tw::test {
namespace {

class TrayScreenshotTest : public WorkshopFixture {
protected:
    static void SetUpTestSuite() { host_ = OpenOffscreenHost(error_); }
    static void TearDownTestSuite() { host_.reset(); }
    void SetUp() override {
        if (!host_) GTEST_SKIP() << "no offscreen OpenGL context: " << error_;
        WorkshopFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        host_->Attach(t->engine());
    }
    void TearDown() override {
        if (!host_) return;
        host_->Detach();
        engine::Screen::SetSize(w_, h_);
        WorkshopFixture::TearDown();
    }
    // The content of the first days, some of it owned.
    static void PlayAFewDays() {
        std::vector<ContentKey> keys;
        if (const UnlockContentSettings* settings = UnlockContentSettings::asset.Value())
            for (const UnlockContentSettings::Data& entry : settings->AllData())
                if (entry.unlockDayIndex <= 3) keys.push_back(entry.key);
        PlayerStorage::UnlockContent(keys);
        std::vector<ContentKey> owned;
        for (size_t i = 0; i < keys.size(); i += 2) owned.push_back(keys[i]);
        PlayerStorage::ObtainContent(owned);
    }

    int w_ = engine::Screen::width(), h_ = engine::Screen::height();
    static inline std::unique_ptr<engine::platform::AppHost> host_;
    static inline std::string error_;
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
    SetNewToyStations({"StubSpot"});
    manager->currentOrder.orderType = CustomersOrder::OrderType::ToyOrder;
    game->LevelStarted(false);
    ASSERT_NE(Controller(), nullptr);
    Station(0)->placesToy = true;
    ASSERT_TRUE(RunUntil([&] { return Controller()->selectedToy && Station(0)->IsLeverArmed(); }));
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
        const engine::render::Image shot = WriteScreenshot(t->engine(), "TW_WORKSHOP_SCREENSHOTS", c.picture);
        EXPECT_EQ(shot.width, 540);
        engine::Destroy(&tray.dragger->transform().parent()->gameObject());
        t->Frames(1);
    }
}

}  // namespace
}  // namespace tw::test
