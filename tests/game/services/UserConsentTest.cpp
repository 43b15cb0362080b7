/*
 * Covers the consent screen and the cooldown timer. The consent test presses the button on one
 * screen, then opens a second to see that the stored answer stands in for a press. The cooldown
 * test steps engine time across the duration.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/services/CooldownController.h"
#include "game/services/UserConsentUI.h"
#include "tests/game/services/ServicesGameFixture.h"

using namespace tw;
using tw::Module::GeneralSDK::UserConsent::UserConsentUI;

namespace {

class UserConsentTest : public test::ServicesGameTest {
protected:
    UserConsentUI* Screen() {
        engine::GameObject* go = t.Create("Consent");
        auto* ui = go->AddComponent<UserConsentUI>();
        // The screen is assembled by hand, so its button has to be linked here before a test can
        // press it.
        ui->_continue = t.Create("Continue", &go->transform())->AddComponent<engine::ui::Button>();
        return ui;
    }
};

TEST_F(UserConsentTest, ContinueIsRememberedAndALaterScreenNeverShows) {
    int calls = 0;
    UserConsentUI* first = Screen();
    first->SetUp([&] { ++calls; });
    EXPECT_EQ(calls, 0) << "waits for the player";
    first->_continue->onClick.Invoke();
    t.Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::Prefs::GetInt(UserConsentUI::GDPR_STR, 0), 1);
    EXPECT_EQ(engine::GameObject::Find("Consent"), nullptr);

    // Nobody presses this screen's button: the 1 stored by the first screen is enough, and calls
    // goes from 1 to 2.
    Screen()->SetUp([&] { ++calls; });
    t.Frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(engine::GameObject::Find("Consent"), nullptr);
}

TEST_F(UserConsentTest, CooldownIsReadyAfterItsDurationAndResets) {
    CooldownController* c = CooldownController::Instance();
    c->SetUp(1.0f);
    // The steps stop at 0.9 and 1.1 seconds, either side of the 1.0 duration, so the result
    // doesn't hang on one exact frame.
    t.Seconds(0.9);
    EXPECT_FALSE(c->IsReady());
    t.Seconds(0.2);
    EXPECT_TRUE(c->IsReady());
    c->Reset();
    EXPECT_FALSE(c->IsReady());
}

}  // namespace
