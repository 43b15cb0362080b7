#include "game/state/GameConfig.h"

#include <random>

namespace tw {

std::string LevelSystem::GetCurrentLevelPrefab() const {
    if (LevelPrefabs.empty()) return {};
    if (CurrentLevelPrefabIndex >= 0 && CurrentLevelPrefabIndex < LevelPrefabsCount &&
        CurrentLevelPrefabIndex < static_cast<int>(LevelPrefabs.size()))
        return LevelPrefabs[CurrentLevelPrefabIndex];
    // Out of range: a random template (the count never exceeds the list).
    static std::mt19937 rng{std::random_device{}()};
    const int count = std::max(1, std::min(LevelPrefabsCount, static_cast<int>(LevelPrefabs.size())));
    return LevelPrefabs[std::uniform_int_distribution<int>(0, count - 1)(rng)];
}

}  // namespace tw
