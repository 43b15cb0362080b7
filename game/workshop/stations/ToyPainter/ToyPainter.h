// The spray-painting station: brushes lie on a tray, the player drags one over the turning
// toy and it sprays while held; the panel's slider sets the spray radius. The lever ends the
// station, which then judges how much of the toy is painted in the brushes' colours and
// whether the order's colour is among them.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "game/state/ContentKey.h"
#include "game/workshop/ColorHandler.h"
#include "game/workshop/FlexiblePaintersHolder.h"
#include "game/workshop/InteractionSpot.h"
#include "game/workshop/ObjectHolderDragger.h"

namespace tw {

struct AccuracyToyPaintingData;

class ToyPainter : public InteractionSpot {
public:
    static constexpr const char* TemplateName = "ToyPainter";
    static constexpr float FinalWait = 0.65f;
    static constexpr float StageNextRadius = 0.7f;
    static constexpr float SwingSpeed = 40.0f, SwingMin = 165.0f, SwingMax = 195.0f;
    static constexpr float TurnSpeed = 120.0f;

    // A brush of the tray as the station keeps it: its key and colour, never the brush itself
    // (a tray rebuilt mid-station destroys its brushes).
    struct Brush {
        ContentKey key{};
        engine::Color color;
    };

    engine::Event<> OnPaintingSprayTaken, OnStageStarted, OnStageNext;

    engine::Ref<ObjectHolderDragger> objectHolderDragger;
    engine::Ref<FlexiblePaintersHolder> contentHolder;
    float minRadius = 0.1f, maxRadius = 0.3f;
    float currentRadius = 0.5f;
    std::vector<Brush> colorHandlers;  // collected on the station's first frame
    engine::Ref<ColorHandler> brush;   // the brush in hand
    std::vector<ContentKey> usedPainters;  // each colour once, in the order first taken
    bool isUsedDefaultPainter = false, isUsedPaidPainter = false, isUsedRVPainter = false;
    bool isPainted = false;
    bool _isFirstTime = false;  // OnStageNext raised

    engine::Routine SpotCycle() override;
    // The tray: the unlocked spray colours.
    void RefreshContent() override;

    // With a brush in hand: its painters' radius from the slider position (0..1).
    void ChangeRadius(float multiply);
    void UpdateToyAccuracyData(const ColorHandler& picked);
    engine::Routine SpinToy();

    // The judgement at the lever, from the toy's colour counters (refreshed first).
    std::shared_ptr<AccuracyToyPaintingData> MakeRecord() const;

    static void Build(engine::GameObject& root);

protected:
    engine::Event<>* TutorialCompletingEvent(const std::string& step) override;
    void OnSpotEnabled() override;

private:
    void CollectBrushes();
    engine::Subscription sliderSubscription_;
};

}  // namespace tw
