#include "game/workshop/SpotBonusProgressBarBase.h"

#include "game/state/LevelPrefabManager.h"

namespace tw {

void SpotBonusProgressBarBase::TakeBonuses(SpotBonusProgressBarSettings::BarKind kind) {
    const SpotBonusProgressBarSettings* settings = SpotBonusProgressBarSettings::asset.Value();
    spotBonuses = settings ? settings->BonusesOf(kind) : std::vector<SpotBonus>{};
}

void SpotBonusProgressBarBase::GetReward() {
    LevelPrefabManager* manager = LevelPrefabManager::Instance();
    if (!manager) return;
    for (const SpotBonus& bonus : spotBonuses)
        if (currentProgress >= bonus.neededProgress) manager->bonusForSpots.push_back(bonus);
}

}  // namespace tw
