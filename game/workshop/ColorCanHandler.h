// A paint can on the paint-can station's tray. It initialises (lock, price tag, new marker) when
// it is created, and at the end of its first frame should that not have happened. Its fill
// painter holds the can's paint: a colour and, for patterned paints, a texture drawn from
// the can's look; the station floods a toy part with it.
#pragma once

#include "engine/paint/FillPainter.h"
#include "engine/routine/Routine.h"
#include "game/state/ContentItem.h"

namespace tw {

class ColorCanHandler : public ToyCreateItem {
public:
    engine::paint::FillPainter Fill;
    bool isInitializedPosition = false;

    std::string GetPaidItem() const override { return ContentItem::PaidItemFor(GetContentKey()); }
    std::string GetRewardedVideoContentItem() const override { return ContentItem::VideoLockFor(GetContentKey()); }
    void Start() override;
    void Initialize() override;
    void ShowVisualSelect();
    void HideVisualSelect();

    // The fill of a can's catalogue look (PaintLook): plain paints are their colour, the
    // others their drawn texture.
    static engine::paint::FillPainter FillOf(ContentKey key);

private:
    engine::Routine InitializeAfterLayout();
};

}  // namespace tw
