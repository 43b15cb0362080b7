// The spray station's tray: brushes in the rows of the day (FlexibleHolderSettings), the back
// order in the top row, the front order in the bottom row; as many columns as the longer row.
#pragma once

#include "game/workshop/ColorHandler.h"
#include "game/workshop/FlexibleHolder.h"

namespace tw {

class FlexiblePaintersHolder : public FlexibleHolder {
public:
    std::vector<engine::Ref<ColorHandler>> paintersTop, paintersBot;

    void SetContent(const std::vector<ContentKey>& keys) override;
    void ClearContent() override;
};

}  // namespace tw
