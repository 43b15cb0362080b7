// The five station bonus bars of the UI hub, built from primitives as the bar art would be:
// a rounded track with its fill (the slider), and one marker per bonus of the bar's
// settings list standing above the track at its mark (coin, heart or ticket on a plate, a
// gold star that pops in through the marker's "Active" animator, a burst ring that plays
// when it lights) with the bonus's value under it. Each bar goes into its station's panel
// and is wired to the hub.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "game/state/SpotBonusProgressBarSettings.h"

namespace tw {

class UIController;
class SpotBonusProgressBarBase;

class SpotBonusBars {
public:
    // Marker slots of a bar's art: a settings list longer than this cannot be shown.
    static constexpr size_t MarkersPerBar = 3;
    static constexpr const char* MarkersCheck = "Ingame/SpotBonusProgressBarSettings (bar markers)";

    // Builds the bars under the hub's station panels and sets the hub's five bar fields.
    static void Build(UIController& ui);
    // One bar of `kind` under `panel`, with markers for the settings' bonuses.
    static SpotBonusProgressBarBase* BuildBar(engine::GameObject& panel, SpotBonusProgressBarSettings::BarKind kind);

    // Every list fits its bar's markers.
    static std::vector<std::string> CheckMarkers(const SpotBonusProgressBarSettings& settings);
    static void RegisterChecks();

    // The markers' animator: "Active" pops the star in, clearing it dims the marker again.
    static std::shared_ptr<const engine::anim::AnimatorController> MarkerAnimator();
};

}  // namespace tw
