// The two workshop level templates ("WorkshopNewToyLevel", "WorkshopRepairLevel") and the
// winning spot, built from primitives: the conveyor rig with the camera, the toy's middle
// point and the platform; the belt; the room behind; the table glows, the drag input, the
// reaction effects and the camera transition. Each template starts with its own first
// station, taken from a registered station template.
#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace tw {

class WorkshopLevels {
public:
    static constexpr const char* NewToyTemplate = "WorkshopNewToyLevel";
    static constexpr const char* RepairTemplate = "WorkshopRepairLevel";
    static constexpr const char* WinningSpotTemplate = "WinningSpot";

    // The station template each level begins with. While it is not registered the level is
    // built without it (and logs a warning).
    struct FirstSpots {
        std::string newToy = "ToyChooser";
        std::string repair = "ToyBathPainter";
    };

    // Registers the two level templates, the winning spot and the
    // stations of the StationTable with the running engine.
    static void RegisterTemplates(const FirstSpots& firstSpots);
    static void RegisterTemplates();  // with the default first spots

    static void BuildLevel(engine::GameObject& root, const std::string& templateName,
                           const std::string& firstSpot);
    static void BuildWinningSpot(engine::GameObject& root);
};

}  // namespace tw
