/*
 * Keeps both button subscriptions in one bag, so a repeated setup or the object's end drops them
 * together; the stored flag, 0 when unset, decides whether any button is wired.
 */
#include "game/services/UserConsentUI.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"

namespace tw::Module::GeneralSDK::UserConsent {

void UserConsentUI::SetUp(std::function<void()> callback) {
    _callback = std::move(callback);
    if (engine::Prefs::GetInt(GDPR_STR, 0) == 1) {
        if (_callback) _callback();
        engine::Destroy(&gameObject());
        return;
    }
    // Without this, a second SetUp would leave two subscriptions on a button and one click would
    // run its handler twice.
    _clicks.Clear();
    if (_continue) _clicks.Add(_continue->onClick.Subscribe([this] { Continue(); }));
    if (_privacyPolicy)
        _clicks.Add(_privacyPolicy->onClick.Subscribe([this] { engine::platform::Application::OpenURL(_privacyUrl); }));
}

void UserConsentUI::Continue() {
    if (_callback) _callback();
    engine::Prefs::SetInt(GDPR_STR, 1);
    engine::Destroy(&gameObject());
}

void UserConsentUI::OnDestroy() { _clicks.Clear(); }

}  // namespace tw::Module::GeneralSDK::UserConsent
