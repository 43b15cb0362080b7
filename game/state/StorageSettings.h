// The content catalogue: every toy and content item template by its key, and the day plan.
// One asset of this type (SingletonScriptableObject<StorageSettings>).
#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/state/ContentKey.h"
#include "game/state/Day.h"

namespace tw {

struct StorageSettings {
    static constexpr const char* ResourcePath = "Ingame/StorageSettings";

    struct ToyData {
        ContentKey key{};           // the toy's content key
        std::string toy;            // the toy template (prefab) name
        int meshParts = 1;          // paintable parts of the toy
        engine::vec3 chooseSpotOffset{0.0f};
        engine::vec3 chooseSpotScale{1.0f};
        engine::vec3 giftBoxOffset{0.0f};
    };

    Day firstDay;
    Day repetativeDay;
    std::vector<ToyData> allToysData;

    const Day& GetCurrentDay(int index) const { return index == 0 ? firstDay : repetativeDay; }
    // The task of a stage; the stage is clamped into the day's three.
    Day::Task GetCurrentTask(int currentDayIndex, int currentLocalLevelIndex) const;
    // The first toy with that key, or none.
    const ToyData* FindToyData(ContentKey key) const;
};
TW_FIELDS(StorageSettings::ToyData, key, toy, meshParts, chooseSpotOffset, chooseSpotScale, giftBoxOffset)
TW_FIELDS(Day, dayTasks)
TW_FIELDS(StorageSettings, firstDay, repetativeDay, allToysData)

}  // namespace tw
