// The stage progress bar of a workshop level: one spot per station, idle, active (the
// station being played) or done. Spots past the end of the bar are ignored with a warning,
// so a level whose station list grew after the bar was built never indexes past it.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace tw {

class UIProgressBar : public engine::Component {
public:
    enum SpotSprite { Idle = 0, Active = 1, Done = 2 };

    // Rebuilds the bar with spotsCount spots (at least one).
    void GenerateProgressBar(int spotsCount);
    void ActivateCurrentSpot();
    void CompleteCurrentSpot();
    void RemoveRemains() { spotPoints.clear(); }

    int SpotsCount() const { return static_cast<int>(spotPoints.size()); }

    std::vector<SpotSprite> spotPoints;  // the sprite each spot shows
    int currentSpotID = 0;
};

}  // namespace tw
