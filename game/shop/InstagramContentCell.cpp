/*
 * Fills one feed tile from a stored post or a day number. LoadCellData decodes the PNG bytes into
 * a sprite and passes it to ShowCell, and SetCellData does the same and also saves the post.
 */
#include "game/shop/InstagramContentCell.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "game/state/PlayerStorage.h"

namespace tw {

std::string InstagramContentCell::DayText(int day) { return fmt::format("DAY {0}", day); }

void InstagramContentCell::LoadCellData(const InstagramCellData& data) {
    cellData = data;
    // Cleared first, so a picture that fails to decode leaves this null and ShowCell does not
    // touch the photo.
    screenshotSprite = nullptr;
    std::string error;
    const engine::render::Image picture = engine::render::DecodePng(data.spriteBytes, &error);
    if (picture.width > 0 && picture.height > 0) {
        engine::render::TexturePtr texture = engine::render::TextureFromImage(picture);
        if (texture) texture->filter = engine::render::FilterMode::Bilinear;
        screenshotSprite = engine::ui::Sprite::Create(std::move(texture));
    } else {
        engine::Log::Warning("Social feed: a stored post's picture does not decode ({}); its tile stays empty", error);
    }
    ShowCell(screenshotSprite, 0);
}

// For new posts only: a post that came from the save goes through LoadCellData, or it would be
// stored a second time.
void InstagramContentCell::SetCellData(const InstagramCellData& data) {
    LoadCellData(data);
    PlayerStorage::AddInstagramCellData(data);
}

void InstagramContentCell::ShowCell(engine::ui::SpritePtr sprite, int day) {
    if (sprite) {
        if (engine::ui::Image* p = photo.get()) {
            p->gameObject().SetActive(true);
            p->SetSprite(std::move(sprite));
            p->SetColor(engine::Color::white());
        }
    }
    if (engine::ui::Text* t = dayText.get()) t->SetText(DayText(day));
}

}  // namespace tw
