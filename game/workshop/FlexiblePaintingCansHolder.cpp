/*
 * Fills the paint-can tray in the same way as the brush tray, with the rows coming from the can
 * settings of the current day and level and each can's fill derived from its content key.
 */
#include "game/workshop/FlexiblePaintingCansHolder.h"

#include "game/framework/ResourceAsset.h"
#include "game/state/PlayerStorage.h"

namespace tw {

void FlexiblePaintingCansHolder::SetContent(const std::vector<ContentKey>& keys) {
    const FlexibleHolderSettings* settings = SingletonScriptableObject<FlexibleHolderSettings>::Instance();
    // When there are no settings, every key goes into the first list, unsorted.
    const FlexibleHolderSettings::PainterHolderPerDay rows =
        settings ? settings->GetSortedPaintingCanHolder(PlayerStorage::CurrentDayIndex(),
                                                        PlayerStorage::CurrentLocalLevelIndex(), keys)
                 : FlexibleHolderSettings::PainterHolderPerDay{0, 0, keys, {}};
    PlaceDayRows(rows, StationItemFactory::Can, paintersTop, paintersBot, [](ColorCanHandler& can) {
        // The fill has to be known before Initialize is called.
        can.Fill = ColorCanHandler::FillOf(can.contentKey);
        can.Initialize();
    });
}

void FlexiblePaintingCansHolder::ClearContent() {
    RemoveAll(paintersTop);
    RemoveAll(paintersBot);
}

}  // namespace tw
