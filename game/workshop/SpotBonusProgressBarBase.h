// A station's bonus bar: its bonuses, the slider that shows the station's progress, one
// marker per bonus along it, and the progress last given. Each kind of bar takes its own
// kind of value (inflation or coverage as a float, the sticker count as an int, the list of
// worn accessories) and turns it into progress its own way. When the station ends,
// GetReward moves every bonus that progress earned into the level's won bonuses.
#pragma once

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "engine/ui/Slider.h"
#include "game/state/SpotBonus.h"
#include "game/state/SpotBonusProgressBarSettings.h"
#include "game/ui/UIBonusBar.h"
#include "game/workshop/UIBaseProgressBarBonus.h"
#include "game/workshop/stations/ToyAccesoirer/AccesoirData.h"

namespace tw {

class SpotBonusProgressBarBase : public UIBonusBar {
public:
    // What a station hands its bar.
    using Value = std::variant<float, int, std::vector<AccesoirData>>;

    std::vector<SpotBonus> spotBonuses;
    std::vector<engine::Ref<UIBaseProgressBarBonus>> visualRelatedSpotBonus;  // marker i: bonus i
    engine::Ref<engine::ui::Slider> slider;
    float currentProgress = 0.0f;

    // Takes the bar's bonuses from the settings ("Ingame/SpotBonusProgressBarSettings") and
    // its slider from its own object; without the asset the bar keeps none.
    void TakeBonuses(SpotBonusProgressBarSettings::BarKind kind);
    // Threshold rule: each bonus with currentProgress >= its neededProgress, in order.
    virtual void GetReward();
    // Sets the slider and currentProgress from a value of the bar's kind; a value of
    // another kind is logged and changes nothing.
    void UpdateSliderValue(const Value& value);
    void ResetBar() override { UpdateSliderValue(EmptyValue()); }

    // Markers are bound to their bonuses while the bar is enabled (never more than there
    // are markers).
    void OnEnable() override { BindMarkers(); }
    void OnDisable() override;
    void BindMarkers();

protected:
    // The bar's progress for a value, or none for a value of another kind. By default a
    // float, as it is (inflation, coverage).
    virtual std::optional<float> Progress(const Value& value) const;
    virtual Value EmptyValue() const { return 0.0f; }
    // Appends each bonus that `earns`, in order, to the level's won bonuses.
    void RewardWhere(const std::function<bool(const SpotBonus&)>& earns) const;
};

}  // namespace tw
