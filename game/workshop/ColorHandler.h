// A spray brush on the spray station's tray. It initialises (lock, price tag, new marker) at
// the end of its first frame, once its tray row has laid it out, wherever the row put it:
// a brush in the row's first column sits at the row's origin and is initialised all the same.
#pragma once

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "game/state/ContentItem.h"
#include "game/workshop/PaintColor.h"

namespace tw {

class ColorHandler : public ToyCreateItem {
public:
    engine::Color color = engine::Color::white();
    bool isInitializedPosition = false;
    engine::Ref<PaintColor> paintColor;  // its colour among the scene's paint colours

    std::string GetPaidItem() const override { return ContentItem::PaidItemFor(GetContentKey()); }
    std::string GetRewardedVideoContentItem() const override { return ContentItem::VideoLockFor(GetContentKey()); }
    // Creation: the colour goes to its paint-colour component (added when it has none).
    void SetUp();
    void Start() override;
    void Initialize() override;
    void ShowVisualSelect();
    void HideVisualSelect();

private:
    engine::Routine InitializeAfterLayout();
};

}  // namespace tw
