// Which accessory slots are open per day and stage. One asset of this type
// (SingletonScriptableObject<LevelsSettings>).
#pragma once

#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/state/AccesoirLocation.h"

namespace tw {

struct LevelsSettings {
    static constexpr const char* ResourcePath = "Ingame/LevelsSettings";

    struct GameLevel {
        int dayIndex = 0;
        int levelIndex = 0;  // the stage
        std::vector<AccesoirLocation> excludedAccesoirs;
    };

    std::vector<AccesoirLocation> defaultAvailableAccesoirs;
    std::vector<GameLevel> gameLevels;

    // The default slots, less each excluded slot of that stage's entry (one equal slot each).
    std::vector<AccesoirLocation> GetAvailableAccesoirLocations(int dayIndex, int levelIndex) const;
};
TW_FIELDS(LevelsSettings::GameLevel, dayIndex, levelIndex, excludedAccesoirs)
TW_FIELDS(LevelsSettings, defaultAvailableAccesoirs, gameLevels)

}  // namespace tw
