// The station lists of the workshop levels ("Ingame/LevelsData"): each entry names the
// station templates a level walks, in order.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"

namespace tw {

struct LevelData {
    std::vector<std::string> spots;  // station template (prefab) names
};
TW_FIELDS(LevelData, spots)
TW_REQUIRED(LevelData, spots)

struct LevelsData {
    // Entries read by the level flow: 0 new toy, 2 new multi-part toy, 3 repair of a
    // one-part toy, 4 repair of a multi-part toy.
    static constexpr int NewToy = 0, NewMultiPartToy = 2, RepairOnePart = 3, RepairMultiPart = 4;
    static constexpr size_t MinimumEntries = 5;
    std::vector<LevelData> levelsData;
};
TW_FIELDS(LevelsData, levelsData)
TW_REQUIRED(LevelsData, levelsData)

}  // namespace tw
