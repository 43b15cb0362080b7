// A money marker of a bonus bar: its own picture, the same lighting up and dimming.
#pragma once

#include "game/workshop/UIBaseProgressBarBonus.h"

namespace tw {

class UIMoneyProgressBarBonus : public UIBaseProgressBarBonus {
public:
    void AnimateIn() override { UIBaseProgressBarBonus::AnimateIn(); }
    void AnimateOut() override { UIBaseProgressBarBonus::AnimateOut(); }
};

}  // namespace tw
