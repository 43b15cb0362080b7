// A reward before it is taken: the content view or the currency view.
#pragma once

#include "engine/core/GameObject.h"
#include "game/state/RewardBase.h"
#include "game/state/UiRewardContent.h"
#include "game/state/UiRewardCurrency.h"

namespace tw {

class UiRewardView : public engine::Component {
public:
    engine::Ref<UiRewardContent> uiRewardContent;
    engine::Ref<UiRewardCurrency> uiRewardCurrency;

    // Hides both views and shows the one of the reward's kind; anything else (none included)
    // is the error "rewardBase = {0}".
    void SetReward(RewardBase* rewardBase);
};

}  // namespace tw
