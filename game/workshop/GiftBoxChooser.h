// A gift box standing on the last table: a press on it puffs the box, tells the scene which
// box was chosen and slides the table away. It is never sold and never behind a video.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "game/state/ToyCreateItem.h"

namespace tw {

class GiftBoxChooser : public ToyCreateItem {
public:
    engine::Ref<engine::GameObject> giftBox;
    engine::Event<engine::GameObject*> OnGiftBoxChosed;

    std::string GetPaidItem() const override { return {}; }
    std::string GetRewardedVideoContentItem() const override { return {}; }
    // Only switches the drag collider off: the box is pressed, never dragged.
    void RefreshAvailabilityVisual() override;

    void Update() override;
};

}  // namespace tw
