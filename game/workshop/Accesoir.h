// An accessory on the accessory tray: the model (its first child) the player fits on the toy
// in its slot. It remembers its home pose when it initialises and can be put back exactly.
#pragma once

#include "game/state/AccesoirLocation.h"
#include "game/state/ContentItem.h"

namespace tw {

class Accesoir : public ToyCreateItem {
public:
    using AccesoirLocation = tw::AccesoirLocation;

    AccesoirLocation currentLocation = AccesoirLocation::TopHead;
    engine::vec3 startPositionParent{0.0f};
    engine::quat startRotationParent{1, 0, 0, 0};
    engine::vec3 startPositionAccesoir{0.0f};
    engine::quat startRotationAccesoir{1, 0, 0, 0};

    std::string GetPaidItem() const override { return ContentItem::PaidItemFor(GetContentKey()); }
    std::string GetRewardedVideoContentItem() const override { return ContentItem::VideoLockFor(GetContentKey()); }
    void Initialize() override;

    void ShowAccesoir();
    void HideAccesoir();
    void ResetPositions();

private:
    engine::GameObject* Model() const;
};

}  // namespace tw
