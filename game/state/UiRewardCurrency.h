// Shows a currency reward: "+{0}$".
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/state/RewardCurrency.h"

namespace tw {

class UiRewardCurrency : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text;
    void Set(const RewardCurrency& reward);
};

}  // namespace tw
