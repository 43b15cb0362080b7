/*
 * Works out the open accessory slots of a stage by copying the defaults and removing that stage's
 * exclusions.
 */
#include "game/state/LevelsSettings.h"

#include <algorithm>

namespace tw {

std::vector<AccesoirLocation> LevelsSettings::GetAvailableAccesoirLocations(int dayIndex, int levelIndex) const {
    std::vector<AccesoirLocation> available = defaultAvailableAccesoirs;
    for (const GameLevel& level : gameLevels) {
        if (level.dayIndex != dayIndex || level.levelIndex != levelIndex) continue;
        for (AccesoirLocation excluded : level.excludedAccesoirs) {
            // Removes one match per exclusion: defaults A, A, B less A leave A, B.
            auto it = std::find(available.begin(), available.end(), excluded);
            if (it != available.end()) available.erase(it);
        }
        // Only the first entry for a stage counts.
        break;
    }
    return available;
}

}  // namespace tw
