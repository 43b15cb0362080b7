// The real main scene, headless, from a save chosen by the test: the shop room with the claw
// machine and room parts, the UI hub with the bonus screens, scripted pointer input by name
// or by screen point.
#pragma once

#include <functional>
#include <memory>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/services/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTargets.h"
#include "game/bonus/BonusClock.h"
#include "game/bonus/BubbleBonus.h"
#include "game/bonus/ClawMachineTutorial.h"
#include "game/bonus/DailyBonus.h"
#include "game/boot/GameBoot.h"
#include "game/services/ApplovinManager.h"
#include "game/shop/AnnouncerController.h"
#include "game/shop/ShopController.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIController.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {

class BonusFixture : public PlayerStorageFixture {
protected:
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        ClawMachineTutorial::isGrabed = false;
        ShopController::isGameStarted = false;
        ShopController::isFortuneWheelReady = false;
    }
    void TearDown() override {
        t.reset();
        ClawMachineTutorial::isGrabed = false;
        ShopController::isGameStarted = false;
        PlayerStorageFixture::TearDown();
    }
    // A returning player's save after `levels` finished levels.
    static void SaveAt(int levels, int tickets = 0, float money = 0) {
        engine::Prefs::SetInt(PlayerStorage::SEND_INACTIVITY_ON_FIRST_OPEN_STARTED_EVENT_KEY, 1);
        PlayerStorage::SetCurrentLevelIndex(levels);
        PlayerStorage::SetCurrentAnalyticsLevel(levels);
        if (tickets) PlayerStorage::AddTickets(tickets);
        if (money > 0) PlayerStorage::SetMoney(money);
        PlayerStorage::SaveDataOnPoints();
    }
    // Boots the game engine and opens the main scene; `beforeMain` runs just before it
    // loads (to adjust the running game's settings).
    void Boot(const std::function<void()>& beforeMain = {}) {
        t = std::make_unique<TestEngine>();
        RegisterGame(t->engine(), {});
        PlayerStorage::Initialize();
        if (beforeMain) beforeMain();
        // Today's daily bonus already taken, unless the test wants it due.
        if (dailyBonusTaken) DailyBonus::SetLastReceivedDate(BonusClock::NowUtc());
        // The ad facade lives across scenes from the entry scene on.
        engine::GameObject* ads = engine::GameObject::Create("ApplovinManager");
        ads->AddComponent<ApplovinManager>();
        engine::DontDestroyOnLoad(ads);
        t->Pointer().SetFinder([](const std::string& name) { return engine::ui::ScreenTargets::CentreOf(name); });
        t->engine().scenes().LoadSceneImmediate("Main");
    }
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 20.0) {
        const double end = engine::Time::timeAsDouble() + maxSeconds;
        while (!condition()) {
            if (engine::Time::timeAsDouble() > end) return false;
            t->Frames(1);
        }
        return true;
    }
    // The shop panel is up and the level's opening transition is over.
    bool WaitForShopPanel(double seconds = 6) {
        UIController* ui = UIController::Instance();
        if (!RunUntil([ui] { return ui && ui->IsShopPanelShown(); }, seconds)) return false;
        t->Seconds(1.5);
        return true;
    }
    // The calendar's Collect, then the gift screen's, as the player takes the day's bonus.
    bool ClaimDailyBonus() {
        UIController* ui = UIController::Instance();
        if (!RunUntil([ui] { return ui->uiDailyBonusScreen && ui->uiDailyBonusScreen->gameObject().activeInHierarchy(); }, 6))
        {
            ADD_FAILURE() << "no calendar";
            return false;
        }
        t->Seconds(0.6);
        auto* calendar = ui->uiDailyBonusScreen.get();
        engine::Transform* collect = calendar->transform().Find("Content/CollectButton");
        if (!collect) {
            ADD_FAILURE() << "no collect";
            return false;
        }
        TapObject(collect->gameObject());
        if (!RunUntil([ui] { return ui->uiScreenGift && ui->uiScreenGift->gameObject().activeInHierarchy(); }, 3)) {
            ADD_FAILURE() << "no gift screen";
            return false;
        }
        t->Seconds(1.0);
        engine::Transform* accept = ui->uiScreenGift->transform().Find("Content/AcceptButton");
        if (!accept) {
            ADD_FAILURE() << "no accept";
            return false;
        }
        TapObject(accept->gameObject());
        return RunUntil([ui] { return !ui->uiScreenGift->gameObject().activeInHierarchy(); }, 6);
    }
    // Bonus bubbles float over every view; a test tapping the room lets them go first.
    void ClearBubbles() {
        for (BubbleBonus* bubble : engine::FindObjectsOfType<BubbleBonus>(true)) bubble->Deinitialize();
        t->Frames(1);
    }
    void Tap(const std::string& name) {
        t->Pointer().TapNamed(name);
        t->PlayInput();
    }
    // The screen point of a world position as the main camera sees it.
    static engine::vec2 ScreenOf(engine::vec3 world) {
        engine::render::Camera* camera = engine::render::Camera::main();
        const engine::vec3 p = camera ? camera->WorldToScreenPoint(world) : engine::vec3(0.0f);
        return {p.x, p.y};
    }
    static engine::vec2 CentreOf(const engine::GameObject& go) {
        return go.GetComponent<engine::ui::RectTransform>()->ScreenRect().center();
    }
    void TapObject(const engine::GameObject& go) {
        t->Pointer().Tap(CentreOf(go));
        t->PlayInput();
    }
    std::vector<std::string> Events() {
        return t->engine().Service<engine::platform::PlatformServices>().events().Ids();
    }
    long Count(const std::string& id) {
        const auto all = Events();
        return std::count(all.begin(), all.end(), id);
    }
    static bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

    std::unique_ptr<TestEngine> t;
    bool dailyBonusTaken = true;
};

}  // namespace tw::test
