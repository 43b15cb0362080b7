/*
 * Finds the task of the player's current stage by asking StorageSettings with the stored day and
 * level, and turns tasks into text.
 */
#include "game/state/Day.h"

#include "game/framework/ResourceAsset.h"
#include "game/state/PlayerStorage.h"
#include "game/state/StorageSettings.h"

namespace tw {

Day::Task Day::CurrentDayTask() {
    const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
    // Without settings the stage counts as a toy order.
    if (!storage) return Task::ToyOrder;
    return storage->GetCurrentTask(PlayerStorage::CurrentDayIndex(), PlayerStorage::CurrentLocalLevelIndex());
}

const char* TaskName(Day::Task task) {
    switch (task) {
        case Day::Task::ToyOrder: return "ToyOrder";
        case Day::Task::AuctionInvite: return "AuctionInvite";
        case Day::Task::ToyRepair: return "ToyRepair";
    }
    // Reached by a number cast to Task that names none.
    return "Unknown";
}

}  // namespace tw
