// The main scene as the workshop sees it, headless: the level flow's managers, the UI hub
// with its progress bar and next-stage lever, the real workshop templates starting with a
// stub station, and the station lists of "Ingame/LevelsData" under the test's control.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ProceduralSprites.h"
#include "game/boot/GameBoot.h"
#include "game/framework/ResourceAsset.h"
#include "game/framework/Singleton.h"
#include "game/state/GameManager.h"
#include "game/state/LevelPrefab.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/LevelsData.h"
#include "game/ui/UIController.h"
#include "game/ui/UIProgressBar.h"
#include "game/workshop/GameController.h"
#include "game/workshop/Lever.h"
#include "game/workshop/WorkshopLevels.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/game/workshop/StubSpot.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {

class WorkshopFixture : public PlayerStorageFixture {
protected:
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        t = std::make_unique<TestEngine>();
        RegisterGame(t->engine(), {});
        WorkshopLevels::RegisterTemplates({"StubSpot", "StubSpot"});
        RegisterStubSpot();
        PlayerStorage::Initialize();
        levelsData = ResourceAsset<LevelsData>(GameManager::LevelsDataPath).Mutable();  // this engine's copy
        ASSERT_NE(levelsData, nullptr);

        engine::GameObject* hub = engine::GameObject::Create("UI");
        hub->SetActive(false);
        ui = hub->AddComponent<UIController>();
        hub->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.0f);
        ui->uiProgressBar =
            engine::GameObject::Create("ProgressBar", &hub->transform())->AddComponent<UIProgressBar>();
        ui->uiProgressBar->spotSprites = {engine::ui::ProceduralSprites::Ring(40, 6),
                                          engine::ui::ProceduralSprites::Circle(40),
                                          engine::ui::ProceduralSprites::Circle(44)};
        engine::GameObject* button = engine::GameObject::Create("NextStageButton", &hub->transform());
        lever = button->AddComponent<Lever>();
        ui->nextButton = lever;
        ui->nextStageButton = button;
        ui->toyReference = engine::GameObject::Create("ToyReference", &hub->transform());
        hub->SetActive(true);

        manager = engine::GameObject::Create("LevelPrefabManager")->AddComponent<LevelPrefabManager>();
        game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    void TearDown() override {
        t.reset();
        PlayerStorageFixture::TearDown();
    }

    void SetNewToyStations(std::vector<std::string> spots) {
        levelsData->levelsData[LevelsData::NewToy].spots = std::move(spots);
    }

    // A toy order's level of `stations` started, its first station (a stub) told to put the
    // toy on the belt; false when the level or the stub is not there.
    bool StartToyOrderLevel(std::vector<std::string> stations) {
        SetNewToyStations(std::move(stations));
        manager->currentOrder.orderType = CustomersOrder::OrderType::ToyOrder;
        game->LevelStarted(false);
        if (!Controller() || !Station(0)) return false;
        Station(0)->placesToy = true;
        return true;
    }
    // Frames until the toy is on the belt and the stub's lever is armed.
    bool RunUntilTheToyIsPlaced() {
        return RunUntil([&] { return Controller()->selectedToy && Station(0)->IsLeverArmed(); });
    }

    std::string LiveTemplate() const {
        return manager->CurrentLevelPrefab() ? manager->CurrentLevelPrefab()->templateName : "";
    }
    GameController* Controller() const {
        LevelPrefab* live = manager->CurrentLevelPrefab();
        return live ? live->gameObject().GetComponent<GameController>() : nullptr;
    }
    StubSpot* Station(size_t i) const {
        GameController* c = Controller();
        if (!c || i >= c->interactionSpots.size()) return nullptr;
        return dynamic_cast<StubSpot*>(c->interactionSpots[i].get());
    }
    // Frames until the condition holds; false after the limit.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 30.0) {
        const double end = engine::Time::timeAsDouble() + maxSeconds;
        while (!condition()) {
            if (engine::Time::timeAsDouble() > end) return false;
            t->Frames(1);
        }
        return true;
    }
    // Waits until station i runs with its lever armed, then presses the lever.
    bool PressLeverAt(size_t i) {
        if (!RunUntil([&] { return Station(i) && Station(i)->running && Station(i)->IsLeverArmed(); }))
            return false;
        lever->Press();
        return true;
    }

    std::unique_ptr<TestEngine> t;
    LevelsData* levelsData = nullptr;
    UIController* ui = nullptr;
    Lever* lever = nullptr;
    LevelPrefabManager* manager = nullptr;
    GameManager* game = nullptr;
};

}  // namespace tw::test
