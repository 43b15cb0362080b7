// The consent screen: continue (remembered in "GPDR") and privacy-policy buttons. Once consent
// was given, setting it up runs the callback and removes the screen without showing it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"

namespace tw::Module::GeneralSDK::UserConsent {

class UserConsentUI : public engine::Component {
public:
    static constexpr const char* GDPR_STR = "GPDR";

    engine::Ref<engine::ui::Button> _continue;
    engine::Ref<engine::ui::Button> _privacyPolicy;
    std::string _privacyUrl;

    void SetUp(std::function<void()> callback);
    void OnDestroy() override;

private:
    void Continue();
    std::function<void()> _callback;
    engine::SubscriptionBag _clicks;
};

}  // namespace tw::Module::GeneralSDK::UserConsent
