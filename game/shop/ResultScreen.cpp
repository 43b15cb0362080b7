/*
 * Pays out the level's earnings once, plain or multiplied, and keeps the multiplier texts and the
 * video button current. All pay routes end in Pay, where isPressed lets only the first one reach
 * the feed's CompleteResultScreen.
 */
#include "game/shop/ResultScreen.h"

#include <fmt/format.h>

#include "game/services/ApplovinManager.h"
#include "game/shop/InstagramController.h"
#include "game/shop/InstagramMultiplier.h"

namespace tw {

namespace {
bool VideoReady() {
    ApplovinManager* ads = ApplovinManager::Instance();
    return ads && ads->IsRewardedVideoReady();
}
}  // namespace

void ResultScreen::Update() {
    // Without a multiplier object the factor is 1. With a multiplier of 3 and 120 earned, the
    // texts read "x3" and "360".
    const int m = instagramMultiplier ? instagramMultiplier->Multiplier() : 1;
    if (engine::ui::Text* t = multiplierButtonText.get()) t->SetText(fmt::format("x{0}", m));
    if (engine::ui::Text* t = multipliedMoneyText.get()) {
        const int earned = instagramController ? instagramController->earnedMoney : 0;
        t->SetText(fmt::format("{0}", m * earned));
    }
}

void ResultScreen::FixedUpdate() {
    if (engine::ui::Button* b = rewardedButton.get()) b->SetInteractable(VideoReady());
}

void ResultScreen::Pay(int multiplier) {
    if (isPressed) return;
    // Set before the feed is called, so a second press arriving during that call is already
    // refused. Nothing here resets it.
    isPressed = true;
    if (InstagramController* feed = instagramController.get()) feed->CompleteResultScreen(multiplier);
}

void ResultScreen::GetDefaultButton() { Pay(1); }

void ResultScreen::GetFreeRewardedButton() {
    if (isPressed) return;
    Pay(instagramMultiplier ? instagramMultiplier->Multiplier() : 1);
}

// VideoReady also proves that the ad manager exists, which is why Instance() is used below without
// a null check. The hand is stopped before the video so that the multiplier read on reward is the
// one the player saw.
void ResultScreen::GetRewardedButton() {
    if (isPressed || !VideoReady()) return;
    engine::Ref<ResultScreen> self(this);
    if (InstagramMultiplier* hand = instagramMultiplier.get()) hand->SetRotating(false);
    ApplovinManager::Instance()->ShowRewardedAd(
        [self] {
            ResultScreen* screen = self.get();
            // isPressed stays false while the video runs, so another button may have paid by now;
            // the reward then adds nothing.
            if (!screen || screen->isPressed) return;
            screen->Pay(screen->instagramMultiplier ? screen->instagramMultiplier->Multiplier() : 1);
        },
        [self] {
            // Closed without the reward: the hand swings on.
            ResultScreen* screen = self.get();
            if (screen && !screen->isPressed && screen->instagramMultiplier) screen->instagramMultiplier->SetRotating(true);
        },
        GAManager::RVAnalyticsType::result_screen, GAManager::RVAnalyticsContentType::None);
}

}  // namespace tw
