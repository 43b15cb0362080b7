// The two rows of the spray-colour and paint-can trays per day and stage. One asset of this
// type (SingletonScriptableObject<FlexibleHolderSettings>).
#pragma once

#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/state/ContentKey.h"

namespace tw {

struct FlexibleHolderSettings {
    static constexpr const char* ResourcePath = "Ingame/FlexibleHolderSettings";

    struct PainterHolderPerDay {
        int dayIndex = 0;
        int levelIndex = 0;  // the stage
        std::vector<ContentKey> frontContentOrder;
        std::vector<ContentKey> backContentOrder;
    };

    PainterHolderPerDay paintingSprayTrayDefault;
    PainterHolderPerDay paintingCanTrayDefault;
    std::vector<PainterHolderPerDay> paintingSprayTrays;
    std::vector<PainterHolderPerDay> paintingCanTrays;

    // The rows of the tray for that day and stage, holding only contentKeys: the stage's own
    // layout, then the default rows' keys not yet placed, filtered, then balanced so the
    // front holds as many keys as the back or one more.
    PainterHolderPerDay GetSortedPaintingSprayHolder(int dayIndex, int levelIndex,
                                                     const std::vector<ContentKey>& contentKeys) const;
    PainterHolderPerDay GetSortedPaintingCanHolder(int dayIndex, int levelIndex,
                                                   const std::vector<ContentKey>& contentKeys) const;

    static PainterHolderPerDay Sort(const std::vector<PainterHolderPerDay>& layouts, const PainterHolderPerDay& defaults,
                                    int dayIndex, int levelIndex, const std::vector<ContentKey>& contentKeys);
};
TW_FIELDS(FlexibleHolderSettings::PainterHolderPerDay, dayIndex, levelIndex, frontContentOrder, backContentOrder)
TW_FIELDS(FlexibleHolderSettings, paintingSprayTrayDefault, paintingCanTrayDefault, paintingSprayTrays, paintingCanTrays)

}  // namespace tw
