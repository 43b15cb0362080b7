/*
 * Punches a marker's plate once when the slider reaches its bonus's mark. Start looks up the bonus
 * by spot type and index and subscribes to the slider; from then on each value change goes through
 * OnProgressChanged.
 */
#include "game/workshop/SpotBonusScaler.h"

#include "engine/tween/Tweens.h"
#include "game/state/SpotBonusProgressBarSettings.h"

namespace tw {

namespace {
const std::vector<SpotBonus>* ListOf(const SpotBonusProgressBarSettings& s, SpotBonusScaler::SpotType type) {
    switch (type) {
        case SpotBonusScaler::SpotType::FillerSpot: return &s.FillerSpotBonuses;
        case SpotBonusScaler::SpotType::PaintingSpot: return &s.PaintingSpotBonuses;
        case SpotBonusScaler::SpotType::AccesoiringSpot: return &s.AccesoiringSpotBonuses;
        case SpotBonusScaler::SpotType::StickeringSpot: return &s.StickeringSpotBonuses;
    }
    return nullptr;
}
}  // namespace

void SpotBonusScaler::Start() {
    currentTransform = &transform();
    startScale = transform().localScale().x;
    spotBonus.reset();
    const SpotBonusProgressBarSettings* settings = SpotBonusProgressBarSettings::asset.Value();
    const std::vector<SpotBonus>* list = settings ? ListOf(*settings, currentSpotType) : nullptr;
    // A bad index leaves spotBonus empty, and the handler then ignores every change.
    if (list && bonusIndex >= 0 && static_cast<size_t>(bonusIndex) < list->size())
        spotBonus = (*list)[static_cast<size_t>(bonusIndex)];
    if (engine::ui::Slider* s = progressBar.get())
        valueSubscription_ = s->onValueChanged.Subscribe([this](float p) { OnProgressChanged(p); });
}

void SpotBonusScaler::OnProgressChanged(float progress) {
    if (!spotBonus || !currentTransform) return;
    if (progress >= spotBonus->neededProgress) {
        if (!isNeededAnimation) return;
        // Disarmed until progress falls below the mark. With a mark of 0.5, 0.5 punches, 0.6 does
        // nothing, and 0.4 arms it again.
        isNeededAnimation = false;
        // Stops a running punch and restores the scale first, so that repeated punches don't build
        // on a half-finished one.
        engine::tween::Kill(*currentTransform);
        currentTransform->SetLocalScale(engine::vec3(startScale));
        engine::tween::PunchScale(*currentTransform, engine::vec3(PunchStrength), PunchSeconds, 1, 1.0f);
    } else {
        isNeededAnimation = true;
    }
}

}  // namespace tw
