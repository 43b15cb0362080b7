// The main scene with its UI hub as the game builds it, headless, on a 540x960 screen: the
// hub's screens, the shop level behind them, and helpers to tap the hub's buttons with the
// scripted pointer.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "game/boot/GameBoot.h"
#include "game/framework/Singleton.h"
#include "game/state/GameManager.h"
#include "game/ui/UICurrencyContainer.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHubLinks.h"
#include "tests/game/ui/GameFixture.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {

class HubFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A player who has finished a level: the shop stays up (a brand-new one is sent
        // straight into the first order).
        engine::Prefs::SetInt(PlayerStorage::SEND_INACTIVITY_ON_FIRST_OPEN_STARTED_EVENT_KEY, 1);
        OpenMain(1.5);  // the shop level is in and the transition has opened
        ui = UIController::Instance();
        ASSERT_NE(ui, nullptr);
    }

    // Taps the middle of a UI element with the scripted pointer and plays the frames.
    void Tap(const engine::GameObject& target) {
        const auto* rect = target.GetComponent<engine::ui::RectTransform>();
        ASSERT_NE(rect, nullptr);
        engine::ui::UiService::Get().UpdateLayouts();  // places what was shown since the last frame
        t->Pointer().Tap(rect->ScreenRect().center());
        t->PlayInput();
    }
    template <class T>
    void Tap(const engine::Ref<T>& target) {
        ASSERT_TRUE(target) << "nothing to tap";
        if constexpr (std::is_same_v<T, engine::GameObject>)
            Tap(*target);
        else
            Tap(target->gameObject());
    }
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& ref) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return Shown(ref.get());
        else
            return ref && Shown(&ref->gameObject());
    }
    std::string MoneyText() const { return ui->currencyContainer.at(0)->MoneyText()->text(); }
    std::string TicketsText() const { return ui->currencyContainer.at(0)->TicketsText()->text(); }
    // Every analytics event id sent so far, in order.
    std::vector<std::string> Events() {
        return t->engine().Service<engine::platform::PlatformServices>().events().Ids();
    }

    UIController* ui = nullptr;
};

}  // namespace tw::test
