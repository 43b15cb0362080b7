// One tile of the feed grid: a stored post's photo, or the label of a day to come
// ("DAY n"). A post whose picture does not decode shows as an empty tile.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/state/InstagramCellData.h"

namespace tw {

class InstagramContentCell : public engine::Component {
public:
    static constexpr int PhotoSize = 400;

    InstagramCellData cellData;
    engine::Ref<engine::ui::Image> photo;
    engine::Ref<engine::ui::Text> dayText;
    engine::ui::SpritePtr screenshotSprite;

    void LoadCellData(const InstagramCellData& data);
    // LoadCellData, then the post is stored in the save.
    void SetCellData(const InstagramCellData& data);
    void ShowCell(engine::ui::SpritePtr sprite, int day);
    static std::string DayText(int day);
};

}  // namespace tw
