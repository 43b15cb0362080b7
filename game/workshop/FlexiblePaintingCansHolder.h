// The paint-can station's tray: cans in the rows of the day (FlexibleHolderSettings), the
// back order in the top row, the front order in the bottom row.
#pragma once

#include "game/workshop/ColorCanHandler.h"
#include "game/workshop/FlexibleHolder.h"

namespace tw {

class FlexiblePaintingCansHolder : public FlexibleHolder {
public:
    std::vector<engine::Ref<ColorCanHandler>> paintersTop, paintersBot;

    void SetContent(const std::vector<ContentKey>& keys) override;
    void ClearContent() override;
};

}  // namespace tw
