// The result panel's three pay buttons: the plain pay, the multiplied pay through a rewarded
// video, and on the first level the free multiplied pay. Whichever comes first pays; the
// others then do nothing. The hand stops while the video plays (the game runs on behind
// the local video) and swings on if it closes without a reward.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tw {

class InstagramMultiplier;
class InstagramController;

class ResultScreen : public engine::Component {
public:
    engine::Ref<InstagramMultiplier> instagramMultiplier;
    engine::Ref<InstagramController> instagramController;
    engine::Ref<engine::ui::Text> multiplierButtonText;
    engine::Ref<engine::ui::Text> multipliedMoneyText;
    engine::Ref<engine::ui::Button> rewardedButton;
    bool isPressed = false;

    void Update() override;
    void FixedUpdate() override;
    void GetDefaultButton();
    void GetRewardedButton();
    void GetFreeRewardedButton();

private:
    void Pay(int multiplier);
};

}  // namespace tw
