// One image of the shop's day bar: the shop loop repaints it with the done, active or
// inactive icon of the day's task at its index.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace tw {

class DayStage : public engine::Component {
public:
    engine::Ref<engine::ui::Image> currentImage;  // found on the same object

    void Awake() override;
    void UpdateImage(engine::ui::SpritePtr sprite);
};

}  // namespace tw
