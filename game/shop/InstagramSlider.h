// The feed's likes bar: it fills between the current bar's likes and, when a post's likes
// take the total past the bar's end, moves the player to the next bar and asks for the
// lucky wheel (one bar per post; the last bar has no next one to give).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/state/LikeBarSettings.h"

namespace tw {

class InstagramSlider : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> likeProgressBar;
    engine::Ref<engine::GameObject> giftTransform;
    LikeBarSettings::LikeBar likeBarAsset;
    int lastLikesAmount = 0;

    void LoadLikeBarAsset(const LikeBarSettings::LikeBar& asset);
    void LoadLastLikesAmount(int amount);
    void UpdateSliderLikesAmount(int currentLikesAmount);
    void CheckForGift(int value);
    // The bar of the player's LikeBarIndex; an index past the list reads the last bar.
    static LikeBarSettings::LikeBar CurrentBar();
};

}  // namespace tw
