// The inflating station: the toy is lifted into the filling machine and fills while the
// player holds a finger down; letting go at full fill or more completes the station, a
// shorter hold is kept for the next one. Past 1.1 of full the machine overflows. The record
// is the fill at release.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "game/workshop/InteractionSpot.h"
#include "game/workshop/stations/ToyFiller/Filler.h"

namespace tw {

class SpotBonusProgressBarBase;

class ToyFiller : public InteractionSpot {
public:
    static constexpr const char* TemplateName = "ToyFiller";
    static constexpr float MoveSeconds = 0.65f;
    static constexpr int FillStepFrames = 3;
    static constexpr float OverflowProgress = 1.1f;

    engine::Event<> OnStageStarted, OnFillerChoosed, OnToyWeared, OnStartHold, OnEndHold, OnLeverPressed;

    engine::Ref<Filler> filler;
    engine::Ref<engine::GameObject> pointToAnimateToy;  // where the toy's hip goes in the machine
    engine::Ref<engine::GameObject> overflowParticle;
    float time = 0.0f;

    // Fill so far: 1 is full; it grows past 1 while the player keeps holding.
    float InflateProgress() const;

    void Awake() override;
    engine::Routine SpotCycle() override;
    void RefreshContent() override {}

    // The station's template: the machine built from primitives.
    static void Build(engine::GameObject& root);

private:
    SpotBonusProgressBarBase* Bar() const;
    void StopMachine();
};

}  // namespace tw
