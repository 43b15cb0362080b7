// A rewarded trigger: it starts a video with its own handler as the reward and raises
// OnShouldGiveReward(itself) when the reward comes; the feature that subscribed grants the
// prize. Lower layers (a tray item's lock) reach their trigger through this interface.
#pragma once

#include "engine/event/Event.h"

namespace tw {

class IRewardedVideoZone {
public:
    virtual ~IRewardedVideoZone() = default;
    engine::Event<IRewardedVideoZone&> OnShouldGiveReward;
    virtual void SetButtonEnabled(bool enabled) = 0;
    // Whether a video could start now (controls dim themselves while it cannot).
    virtual bool IsRewardedVideoReady() const = 0;
};

}  // namespace tw
