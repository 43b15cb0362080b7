#include "game/ui/UIProgressBar.h"

#include "engine/core/Log.h"

namespace tw {

void UIProgressBar::GenerateProgressBar(int spotsCount) {
    RemoveRemains();
    currentSpotID = 0;
    spotPoints.assign(static_cast<size_t>(std::max(spotsCount, 1)), Idle);
}

void UIProgressBar::ActivateCurrentSpot() {
    if (currentSpotID < 0 || currentSpotID >= SpotsCount()) {
        engine::Log::Warning("Progress bar has no spot {} (of {})", currentSpotID, SpotsCount());
        return;
    }
    spotPoints[static_cast<size_t>(currentSpotID)] = Active;
}

void UIProgressBar::CompleteCurrentSpot() {
    if (currentSpotID < 0 || currentSpotID >= SpotsCount()) {
        engine::Log::Warning("Progress bar has no spot {} (of {})", currentSpotID, SpotsCount());
        return;
    }
    spotPoints[static_cast<size_t>(currentSpotID)] = Done;
    ++currentSpotID;
}

}  // namespace tw
