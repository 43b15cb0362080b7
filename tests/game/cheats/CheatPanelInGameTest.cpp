// The cheat panel as the game opens it when GameManager is enabled in the main scene: driven by
// scripted taps and typing only, its presses kept from the hub, and an offscreen picture of it
// open over the shop (written to $TW_CHEAT_SCREENSHOTS, default the test temp folder; skipped
// without an OpenGL context).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTargets.h"
#include "game/cheats/CheatMenuCanvas.h"
#include "game/cheats/CheatsManager.h"
#include "game/cheats/OpenCheatMenuButton.h"
#include "game/cheats/ZentrileCheatContent.h"
#include "tests/game/ui/HubFixture.h"
#include "tests/harness/OffscreenShots.h"

using namespace tw;
using namespace tw::cheats;

namespace {

class CheatPanelInGameTest : public test::HubFixture {
protected:
    void SetUp() override {
        CheatsManager::InstallInGame();
        HubFixture::SetUp();
        t->Pointer().SetFinder([](const std::string& name) { return engine::ui::ScreenTargets::CentreOf(name); });
        // Every hub button counts its clicks: the panel's taps must reach none of them.
        for (engine::ui::Button* b : engine::FindObjectsOfType<engine::ui::Button>(true))
            hubClicks.Add(b->onClick.Subscribe([this] { ++clicks; }));
    }
    void TearDown() override {
        hubClicks.Clear();
        CheatsManager::Deinitialize();
        GameManager::CheatPanelOpener = nullptr;
        HubFixture::TearDown();
    }
    void TapNamed(const std::string& name) {
        ASSERT_TRUE(engine::ui::ScreenTargets::CentreOf(name)) << name << " is not on screen";
        t->Pointer().TapNamed(name);
        t->PlayInput();
        t->Frames(1);
    }

    engine::SubscriptionBag hubClicks;
    int clicks = 0;
};

TEST_F(CheatPanelInGameTest, OpensWithTheGamePageAndItsItemsWorkByTap) {
    CheatMenuCanvas* panel = CheatsManager::Panel();
    ASSERT_NE(panel, nullptr) << "GameManager opened it";
    EXPECT_EQ(panel->gameObject().scene(), GameManager::Instance()->gameObject().scene()) << "it belongs to Main";
    EXPECT_NE(dynamic_cast<ZentrileCheatContent*>(CheatsManager::Content().get()), nullptr);

    TapNamed(OpenCheatMenuButton::Text);
    ASSERT_TRUE(panel->cheatPanelRootActive);
    const float money = PlayerStorage::Money();
    TapNamed(ZentrileCheatContent::AddMoneyText);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), money + 10000.0f);
    t->Frames(2);
    EXPECT_EQ(MoneyText(), "10.0K") << "the hub shows it";

    TapNamed(ZentrileCheatContent::ChooseLevelText);
    t->Pointer().Type("2 1");
    t->PlayInput();
    TapNamed(std::string(ZentrileCheatContent::ChooseLevelText) + " Apply");
    EXPECT_EQ(PlayerStorage::CurrentLevelIndex(), 3);
    EXPECT_TRUE(t->engine().quitRequested());
    EXPECT_EQ(clicks, 0) << "no press reached the hub";
}

class CheatPanelScreenshotTest : public test::OffscreenSuite<CheatPanelInGameTest> {
protected:
    CheatPanelScreenshotTest() : OffscreenSuite("TW_CHEAT_SCREENSHOTS") {}
};

TEST_F(CheatPanelScreenshotTest, OpenPanelOverTheShop) {
    t->Frames(2);
    const engine::Rect button = *CheatsManager::Panel()->RectOf(OpenCheatMenuButton::Text);
    const engine::render::Image closed = test::WriteScreenshot(t->engine(), "TW_CHEAT_SCREENSHOTS", "cheats_closed.png");
    TapNamed(OpenCheatMenuButton::Text);
    t->Frames(1);
    const engine::render::Image shot = Shot("cheats_open.png");
    ASSERT_EQ(shot.width, 540);
    // The panel's dark window where the shop was, well inside the panel.
    const engine::Rect clear = *CheatsManager::Panel()->RectOf("Clear progress");
    const int x = static_cast<int>(clear.x) + 4, y = 959 - static_cast<int>(clear.y + clear.height + 6);
    const engine::Color32 inside = shot.GetPixel(x, y);
    EXPECT_LT(inside.r + inside.g + inside.b, 3 * 90) << "dark panel background";
    // The open button was drawn where its rectangle says, in the button colour.
    const engine::Color32 face = closed.GetPixel(static_cast<int>(button.center().x) + 30,
                                                 959 - static_cast<int>(button.center().y) - 10);
    EXPECT_GT(face.b, face.r) << "ImGui's blue button";
}

}  // namespace
