// The day bar's pictures per day task ("Ingame/DaysSettings"): the stage marker while it is
// the current stage, still to come, and done. Sprites are named pictures of the game's
// drawn icon set (ShopIcons) or PNG files under the assets folder.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/Day.h"

namespace tw {

struct DaysSettings {
    static constexpr const char* ResourcePath = "Ingame/DaysSettings";

    struct UIData {
        Day::Task key = Day::Task::ToyOrder;
        std::string active, inactive, done;
    };
    std::vector<UIData> data;

    static inline ResourceAsset<DaysSettings> asset{ResourcePath};

    // The first entry for the task, or none.
    const UIData* FindData(Day::Task task) const {
        for (const UIData& d : data)
            if (d.key == task) return &d;
        return nullptr;
    }
};
TW_FIELDS(DaysSettings::UIData, key, active, inactive, done)
TW_FIELDS(DaysSettings, data)

}  // namespace tw
