#include "game/state/StorageSettings.h"

#include "engine/core/Log.h"

namespace tw {

Day::Task StorageSettings::GetCurrentTask(int currentDayIndex, int currentLocalLevelIndex) const {
    const Day& day = GetCurrentDay(currentDayIndex);
    if (currentLocalLevelIndex < 0 || currentLocalLevelIndex >= Day::StagesPerDay) {
        engine::Log::Error("Stage index {} is outside the day's {} stages", currentLocalLevelIndex, Day::StagesPerDay);
        currentLocalLevelIndex = std::clamp(currentLocalLevelIndex, 0, Day::StagesPerDay - 1);
    }
    return day.TaskAt(currentLocalLevelIndex);
}

const StorageSettings::ToyData* StorageSettings::FindToyData(ContentKey key) const {
    for (const auto& t : allToysData)
        if (t.key == key) return &t;
    return nullptr;
}

}  // namespace tw
