// The workshop fixture with the real UI hub (panels, bonus bars, the spray slider, the
// next-stage button as the lever) on a canvas, so a station is played by scripted taps and
// drags alone: named objects are found on screen, scene items through the main camera.
#pragma once

#include <optional>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenTargets.h"
#include "game/ui/UIHubBuilder.h"
#include "game/workshop/SpotBonusBars.h"
#include "tests/game/workshop/StationDriver.h"

namespace tw::test {

class StationFlowFixture : public StationDriver {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        WorkshopFixture::SetUp();
        engine::DestroyImmediate(&ui->gameObject());
        UIHubBuilder::RegisterTemplates();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::GameObject* canvas = engine::ui::Canvas::Create("UI", 100);
        canvas->SetActive(false);
        ui = UIHubBuilder::Build(*canvas);
        SpotBonusBars::Build(*ui);
        lever = ui->nextStageButton->AddComponent<Lever>();
        ui->nextButton = lever;
        BeforeHubWakes();
        canvas->SetActive(true);
        t->Pointer().SetFinder([](const std::string& name) { return engine::ui::ScreenTargets::CentreOf(name); });
    }
    void TearDown() override {
        WorkshopFixture::TearDown();
        engine::Screen::SetSize(w_, h_);
    }

    // Later subsystems' screens put into the hub before it wakes, as the main scene does.
    virtual void BeforeHubWakes() {}

    // Where a world point is on screen (through the level's camera).
    static engine::vec2 OnScreen(const engine::vec3& world) {
        const engine::vec3 p = GameController::MainCamera()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Whether a tap at the named object's centre reaches it (no cover or panel over it).
    static bool Tappable(const std::string& name) {
        const auto centre = engine::ui::ScreenTargets::CentreOf(name);
        engine::GameObject* at = centre ? engine::ui::ScreenTargets::UiAt(*centre) : nullptr;
        for (engine::Transform* t = at ? &at->transform() : nullptr; t; t = t->parent())
            if (t->gameObject().name() == name) return true;
        return false;
    }
    // Runs until the lever's button is up and free to tap, then taps it.
    bool TapNextStage() {
        if (!RunUntil([&] { return ui->IsNextStageButtonShown() && Tappable("NextStageButton"); })) return false;
        t->Pointer().TapNamed("NextStageButton");
        t->PlayInput();
        return true;
    }

    int w_ = engine::Screen::width(), h_ = engine::Screen::height();
};

}  // namespace tw::test
