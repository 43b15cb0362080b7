// General configuration: the workshop level templates, the tutorial switch and the cursor
// settings. One asset of this type; reached with SingletonScriptableObject<GameConfig>.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"

namespace tw {

struct LevelSystem {
    std::vector<std::string> LevelPrefabs;  // workshop templates: 0 new toys, 1 repairs
    int CurrentLevelPrefabIndex = 0;
    int LevelPrefabsCount = 0;
    // The template at the current index, or a random one when the index is out of range;
    // empty when there are no templates.
    std::string GetCurrentLevelPrefab() const;
};
TW_FIELDS(LevelSystem, LevelPrefabs, CurrentLevelPrefabIndex, LevelPrefabsCount)

struct CameraBehaviour {};
struct InputSystem {};
struct TutorialSettings {
    bool isTutorialEnabled = true;
    float repeatTime = 0.0f;
};
TW_FIELDS(TutorialSettings, isTutorialEnabled, repeatTime)
struct Other {
    bool enableTheCursor = false;
    float cursorAnimCoef = 1.0f;
};
TW_FIELDS(Other, enableTheCursor, cursorAnimCoef)

struct GameConfig {
    static constexpr const char* ResourcePath = "Configs/GameConfig";
    LevelSystem Levels;
    ::tw::CameraBehaviour CameraBehaviour;  // empty records, kept for the asset's shape
    ::tw::InputSystem InputSystem;
    ::tw::TutorialSettings TutorialSettings;
    ::tw::Other Other;
};
TW_FIELDS(GameConfig, Levels, TutorialSettings, Other)

}  // namespace tw
