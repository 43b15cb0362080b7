// A content reward: the keys are owned when it is received.
#pragma once

#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/state/ContentKey.h"
#include "game/state/RewardBase.h"

namespace tw {

class RewardContent : public RewardBase {
public:
    std::vector<ContentKey> ContentKeys;

    RewardContent() = default;
    explicit RewardContent(std::vector<ContentKey> keys) : ContentKeys(std::move(keys)) {}

    Type RewardType() const override { return Type::Content; }
    // Every key is unlocked (offered), whether owned or not.
    bool IsReceived() const override;
    // Owns the keys and reports "rv_content_picked" with the first key's name. A reward with
    // no keys is a data error: logged, and reported as "none".
    void Receive() override;
};
TW_FIELDS(RewardContent, ContentKeys)

}  // namespace tw
