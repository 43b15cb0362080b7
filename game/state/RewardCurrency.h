// A currency reward: game money, which can be received again and again.
#pragma once

#include "engine/assets/JsonFields.h"
#include "game/state/RewardBase.h"

namespace tw {

class RewardCurrency : public RewardBase {
public:
    float value = 0.0f;

    RewardCurrency() = default;
    explicit RewardCurrency(float v) : value(v) {}

    Type RewardType() const override { return Type::Currency; }
    bool IsReceived() const override { return false; }
    // Adds the money (and the earn-money mission progress); reports "rv_content_picked" with
    // "money_box".
    void Receive() override;
};
TW_FIELDS(RewardCurrency, value)

}  // namespace tw
