// The sticker station: the player drags stickers from the tray onto the toy. While one is
// dragged over the toy the camera zooms in and the sticker is armed to land where the finger
// ray, raised 100 pixels, meets the toy; on release it is stamped onto the toy's paint (a
// normal sticker) or left on the toy as a 3D copy (a VIP sticker). The panel's undo button
// takes the last sticker back. The record compares the applied stickers with the order.
#pragma once

#include <vector>

#include "engine/event/Event.h"
#include "game/workshop/InteractionSpot.h"
#include "game/workshop/StickerHandler.h"
#include "game/workshop/stations/ToyStickerer/AccuracyToyStickeringData.h"

namespace tw {

class FlexibleStickersHolder;
class SpotBonusProgressBarBase;

class ToyStickerer : public InteractionSpot {
public:
    static constexpr const char* TemplateName = "ToyStickerer";
    static constexpr const char* TutorialStep = "DragStickerOnToyTutorialStep";
    static constexpr float FinalWaitSeconds = 0.65f;
    static constexpr float StickerRadius = 0.16f;  // a stamped sticker's half size on the toy

    engine::Event<> OnStickerSticked;
    engine::Event<> OnStageStarted;

    unsigned mask = ~0u;  // not "Brush" nor "Default" (set on creation)
    engine::Ref<ObjectHolderDragger> objectHolderDragger;
    engine::Ref<FlexibleStickersHolder> contentHolder;
    std::vector<ContentKey> appliedStickers;
    engine::Ref<StickerHandler> selectedSticker;
    int allStickers = 0, defaultStickersCount = 0, paidStickersCount = 0, rvStickersCount = 0;

    void Awake() override;
    engine::Routine SpotCycle() override;
    void RefreshContent() override;

    // A sticker landed (stamped, or a 3D copy left on the toy).
    void OnStickerApplied();
    // The panel's undo button: the last sticker comes off, a stamped one by stepping the toy's
    // paint back, a 3D one by removing its copy (the paint is left as it is).
    void Undo();
    // The toy's paint stepped back one state.
    void OnUndoAll();

    static void Build(engine::GameObject& root);

protected:
    engine::Event<>* TutorialCompletingEvent(const std::string& step) override;
    void OnSpotEnabled() override;
    void OnSpotDisabled() override;

private:
    struct Applied {
        bool isVip = false;
        engine::Ref<engine::GameObject> copy;  // a 3D sticker's copy on the toy
    };
    SpotBonusProgressBarBase* Bar() const;
    void Select(StickerHandler* sticker);
    void StepBackRecord();
    // Stamps the selected sticker where the raised finger ray meets a part of the toy.
    void StampOnRelease();

    std::vector<Applied> history_;  // one per applied sticker, in order
    engine::Subscription usedSubscription_, undoAllSubscription_, vipSubscription_, undoButtonSubscription_;
};

}  // namespace tw
