/*
 * Puts a sprite on one image. UpdateImage repeats Awake's lookup, so it also works when called
 * before Awake.
 */
#include "game/ui/DayStage.h"

namespace tw {

void DayStage::Awake() {
    if (!currentImage) currentImage = GetComponent<engine::ui::Image>();
}

void DayStage::UpdateImage(engine::ui::SpritePtr sprite) {
    if (!currentImage) currentImage = GetComponent<engine::ui::Image>();
    if (engine::ui::Image* image = currentImage.get()) image->SetSprite(std::move(sprite));
}

}  // namespace tw
