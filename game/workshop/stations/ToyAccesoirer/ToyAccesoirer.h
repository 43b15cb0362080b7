// The accessory station: the player drags accessories (eyes, mouths, glasses, hats, body
// items) from the tray onto the toy, or taps one. Each accessory belongs to one slot of the
// toy; one dropped on a taken slot replaces the worn one, whose tray item goes back home. The
// hub's undo button takes every accessory off. The record compares what the toy wears with
// the order and keeps one entry per occupied slot, in the order the slots were first filled.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/event/Event.h"
#include "game/workshop/Accesoir.h"
#include "game/workshop/InteractionSpot.h"
#include "game/workshop/stations/ToyAccesoirer/AccesoirData.h"
#include "game/workshop/stations/ToyAccesoirer/AccuracyToyAccesoiringData.h"

namespace tw {

class FlexibleAccessoriesHolder;
class SpotBonusProgressBarBase;

class ToyAccesoirer : public InteractionSpot {
public:
    static constexpr const char* TemplateName = "ToyAccesoirer";
    static constexpr const char* TutorialStep = "DragAccesoirOnToyTutorialStep";
    static constexpr float FlightSeconds = 0.65f;
    static constexpr float FlightJumpHeight = 0.1f;
    static constexpr float FinalWaitSeconds = 1.0f;

    // A group of bonus bubbles outside the shop; the bonus bubbles set it (until then the
    // request goes nowhere).
    static inline std::function<void(bool isFirst)> requestBubbleGroupSpawn;

    engine::Event<> OnStageStarted;
    engine::Event<> OnDragAccesoir;  // an accessory took a free slot

    unsigned mask = ~0u;  // every layer but "Brush" (set on creation)
    engine::Ref<FlexibleAccessoriesHolder> contentHolder;
    engine::Ref<ObjectHolderDragger> objectHolderDragger;
    // The tray items the toy wears now; the toy removes an entry when it takes it off.
    std::map<ContentKey, engine::Ref<Accesoir>> accesoirsDict;
    std::vector<AccesoirData> accesoirsData;  // one entry per occupied slot

    void Awake() override;
    engine::Routine SpotCycle() override;
    void RefreshContent() override;

    void AddAccesoirToData(const Accesoir& accesoir);
    // The hub's undo: everything comes off, the list is empty, and a flight under way is
    // called off.
    void OnShouldUndoAccessoring();

    static void Build(engine::GameObject& root);
    // Every toy has an object for every catalogue accessory at the anchor of its slot.
    static void RegisterChecks();

protected:
    engine::Event<>* TutorialCompletingEvent(const std::string& step) override;
    void OnSpotEnabled() override;
    void OnSpotDisabled() override;

private:
    SpotBonusProgressBarBase* Bar() const;
    void UpdateBar();
    // What the lever and the early end share: panel off, drag released, tap tracking off.
    void EndInteraction();
    void ResetPlacedAccesoir(ContentKey key);

    engine::Subscription undoSubscription_;
    int undoCount_ = 0;  // a flight that sees it change was called off
};

}  // namespace tw
