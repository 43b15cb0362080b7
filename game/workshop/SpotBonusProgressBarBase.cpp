/*
 * Holds the bonuses of a station's bar and turns incoming values into currentProgress, the slider
 * position and finally rewards. TakeBonuses has to run before markers are bound or rewards given,
 * since both walk spotBonuses. Subclasses change the meaning of a value through Progress.
 */
#include "game/workshop/SpotBonusProgressBarBase.h"

#include "engine/core/Log.h"
#include "game/state/LevelPrefabManager.h"

namespace tw {

void SpotBonusProgressBarBase::TakeBonuses(SpotBonusProgressBarSettings::BarKind kind) {
    const SpotBonusProgressBarSettings* settings = SpotBonusProgressBarSettings::asset.Value();
    spotBonuses = settings ? settings->BonusesOf(kind) : std::vector<SpotBonus>{};
    // A slider assigned beforehand is kept.
    if (!slider) slider = GetComponent<engine::ui::Slider>();
}

void SpotBonusProgressBarBase::RewardWhere(const std::function<bool(const SpotBonus&)>& earns) const {
    LevelPrefabManager* manager = LevelPrefabManager::Instance();
    if (!manager) return;
    // Appends copies without looking for repeats, so a second call adds the same bonuses again.
    for (const SpotBonus& bonus : spotBonuses)
        if (earns(bonus)) manager->bonusForSpots.push_back(bonus);
}

void SpotBonusProgressBarBase::GetReward() {
    RewardWhere([this](const SpotBonus& b) { return currentProgress >= b.neededProgress; });
}

std::optional<float> SpotBonusProgressBarBase::Progress(const Value& value) const {
    // The variant must hold a float exactly; an int isn't converted and yields no progress.
    if (const float* v = std::get_if<float>(&value)) return *v;
    return std::nullopt;
}

void SpotBonusProgressBarBase::UpdateSliderValue(const Value& value) {
    const std::optional<float> progress = Progress(value);
    if (!progress) {
        engine::Log::Error("{}: a bar value of the wrong kind", gameObject().name());
        return;
    }
    // Stored apart from the slider, so rewards work without one.
    currentProgress = *progress;
    if (engine::ui::Slider* s = slider.get()) s->SetValue(*progress);
}

void SpotBonusProgressBarBase::BindMarkers() {
    // Bonuses beyond the last marker stay unbound.
    const size_t bound = std::min(visualRelatedSpotBonus.size(), spotBonuses.size());
    for (size_t i = 0; i < bound; ++i)
        if (UIBaseProgressBarBonus* marker = visualRelatedSpotBonus[i].get())
            marker->Initialize(spotBonuses[i], slider.get());
}

void SpotBonusProgressBarBase::OnDisable() {
    for (auto& marker : visualRelatedSpotBonus)
        if (UIBaseProgressBarBonus* m = marker.get()) m->Deinitialize();
}

}  // namespace tw
