// A reward as edited in the daily-bonus asset: its type and both kinds of record.
#pragma once

#include "engine/assets/JsonFields.h"
#include "game/state/RewardContent.h"
#include "game/state/RewardCurrency.h"

namespace tw {

struct RewardContentInspector {
    RewardBase::Type rewardType = RewardBase::Type::None;
    RewardContent rewardContent;
    RewardCurrency rewardCurrency;

    // The record of the type; any other type logs "No implementation for type {0}" and
    // gives none.
    RewardBase* GetReward();
};
TW_FIELDS(RewardContentInspector, rewardType, rewardContent, rewardCurrency)

}  // namespace tw
