// Something the player can receive once: content (keys to own) or currency (game money).
// Rewards are plain records inside settings assets, received through one virtual call.
#pragma once

namespace tw {

class RewardBase {
public:
    enum class Type { None = 0, Content = 1, Currency = 2 };

    virtual ~RewardBase() = default;
    virtual Type RewardType() const = 0;
    virtual bool IsReceived() const = 0;
    virtual void Receive() = 0;
};

const char* RewardTypeName(RewardBase::Type type);

}  // namespace tw
