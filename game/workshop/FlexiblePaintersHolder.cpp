/*
 * Fills the brush tray by asking the settings for the current day and level to split the keys into
 * two rows, then placing a coloured brush for each through the base holder. ClearContent empties
 * both rows.
 */
#include "game/workshop/FlexiblePaintersHolder.h"

#include "game/framework/ResourceAsset.h"
#include "game/state/PlayerStorage.h"
#include "game/state/StorageSettings.h"

namespace tw {

void FlexiblePaintersHolder::SetContent(const std::vector<ContentKey>& keys) {
    const FlexibleHolderSettings* settings = SingletonScriptableObject<FlexibleHolderSettings>::Instance();
    // Without settings the keys stay in the order given, all in the first list, and the second is
    // empty.
    const FlexibleHolderSettings::PainterHolderPerDay rows =
        settings ? settings->GetSortedPaintingSprayHolder(PlayerStorage::CurrentDayIndex(),
                                                          PlayerStorage::CurrentLocalLevelIndex(), keys)
                 : FlexibleHolderSettings::PainterHolderPerDay{0, 0, keys, {}};
    const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
    PlaceDayRows(rows, StationItemFactory::Brush, paintersTop, paintersBot, [storage](ColorHandler& brush) {
        // The colour is assigned before SetUp runs. A key unknown to the storage leaves the
        // brush's colour as it was.
        if (const auto* t = storage ? storage->FindPainter(brush.contentKey) : nullptr) brush.color = t->look.color;
        brush.SetUp();
    });
}

void FlexiblePaintersHolder::ClearContent() {
    RemoveAll(paintersTop);
    RemoveAll(paintersBot);
}

}  // namespace tw
