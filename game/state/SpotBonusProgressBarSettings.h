// The station bonus bars' bonuses ("Ingame/SpotBonusProgressBarSettings"), one list per kind
// of bar.
#pragma once

#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/SpotBonus.h"

namespace tw {

struct SpotBonusProgressBarSettings {
    static constexpr const char* ResourcePath = "Ingame/SpotBonusProgressBarSettings";

    std::vector<SpotBonus> FillerSpotBonuses;       // inflating
    std::vector<SpotBonus> PaintingSpotBonuses;     // spray painting
    std::vector<SpotBonus> PaintingCanSpotBonuses;  // paint cans
    std::vector<SpotBonus> AccesoiringSpotBonuses;  // accessories
    std::vector<SpotBonus> StickeringSpotBonuses;   // stickers

    enum class BarKind { Filler, Painting, PaintingCan, Accesoiring, Stickering };
    // Gives a reference into these settings, not a copy, so it is valid only as long as they are.
    const std::vector<SpotBonus>& BonusesOf(BarKind kind) const {
        switch (kind) {
            case BarKind::Filler: return FillerSpotBonuses;
            case BarKind::Painting: return PaintingSpotBonuses;
            case BarKind::PaintingCan: return PaintingCanSpotBonuses;
            case BarKind::Accesoiring: return AccesoiringSpotBonuses;
            // Leaves the switch for the return below, which also answers a value outside the enum,
            // so every path returns a list. With no default label, a compiler can still warn when
            // a new kind has no case.
            case BarKind::Stickering: break;
        }
        return StickeringSpotBonuses;
    }

    static inline ResourceAsset<SpotBonusProgressBarSettings> asset{ResourcePath};
};
// A new list needs a place here as well as a case in BonusesOf; the two are kept in step by hand.
TW_FIELDS(SpotBonusProgressBarSettings, FillerSpotBonuses, PaintingSpotBonuses, PaintingCanSpotBonuses,
          AccesoiringSpotBonuses, StickeringSpotBonuses)

}  // namespace tw
