/*
 * Runs the inflating stage as one routine: the toy's hip moves into the machine, a per-frame loop
 * adds up the time held, and a release either ends the loop or leaves it waiting for another
 * press. The accumulated time drives the toy's shape, the progress bar, the overflow and the final
 * score. After the loop the toy moves back, the result is scored, and Complete receives the record
 * last.
 */
#include "game/workshop/stations/ToyFiller/ToyFiller.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/framework/CameraEffectsHolder.h"
#include "game/framework/HapticCustomController.h"
#include "game/framework/Hub.h"
#include "game/services/Analytics.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIController.h"
#include "game/workshop/SpotBonusProgressBarBase.h"
#include "game/workshop/TableGlows.h"
#include "game/workshop/Toy.h"
#include "game/workshop/stations/ToyFiller/AccuracyToyInflateData.h"
#include "game/workshop/stations/ToyFiller/FillingMachine.h"

namespace tw {

// Gives 0 without a toy or a positive full time, which also avoids dividing by zero. With 4 s to
// full, 3 s held gives 0.75.
float ToyFiller::InflateProgress() const {
    const Toy* toy = SelectedToy();
    if (!toy || !(toy->maxSecondsToGetFulls > 0.0f)) return 0.0f;
    return time / toy->maxSecondsToGetFulls;
}

// The template is built with its lid open; this starts closing it.
void ToyFiller::Awake() {
    if (Filler* f = filler.get()) f->AnimateFiller("");
}

// Null when there is no UI or the bar is of another type, so callers must check.
SpotBonusProgressBarBase* ToyFiller::Bar() const {
    UIController* ui = context().ui.get();
    if (!ui) return nullptr;
    return dynamic_cast<SpotBonusProgressBarBase*>(ui->fillerSpotProgressBar.get());
}

// Stopping the routines leaves the handle at its current height, and the next press starts a new
// descent from there. Otherwise two descents would run together at double speed.
void ToyFiller::StopMachine() {
    if (Filler* f = filler.get()) {
        f->StopAllRoutines();
        f->AnimateParticles(false);
    }
}

engine::Routine ToyFiller::SpotCycle() {
    if (TableGlows* glows = context().trayGlows.get()) {
        glows->OffGlows();
        glows->canShowUI = false;
    }
    OnStageStarted.Invoke();
    Toy* toy = SelectedToy();
    if (toy) {
        toy->ConnectHip();
        engine::Transform* hip = toy->Hip();
        engine::GameObject* point = pointToAnimateToy.get();
        if (hip && point) {
            engine::tween::Move(*hip, point->transform().position() + toy->deltaFiller, MoveSeconds);
            engine::tween::Rotate(*hip, point->transform().eulerAngles() + toy->rotationFiller, MoveSeconds);
        }
    }
    // Matches the tweens' length, so the hold UI appears once the toy has arrived.
    co_await engine::Seconds(MoveSeconds);

    OnToyWeared.Invoke();
    UIController* ui = context().ui.get();
    SpotBonusProgressBarBase* bar = Bar();
    if (ui) {
        ui->ShowInflatingUI();
        ui->SetHoldToInflateActive(true);
    }
    time = 0.0f;
    // A finger already down when the loop begins does not count: filling needs a press seen inside
    // it.
    bool completed = false, pressed = false;
    vibrationCountdown = 0.0f;
    int framesSinceFill = 0;
    ShowTutorialStep("InflateToyTutorialStep", false);

    while (!completed) {
        ++framesSinceFill;
        CameraEffectsHolder* effects = context().effects.get();
        if (engine::Input::GetMouseButtonDown(0)) {
            Hub::PlaySFXBlowerloop.Fire();
            if (ui) ui->SetHoldToInflateActive(false);
            OnStartHold.Invoke();
            if (effects) effects->ZoomIn();
            if (Filler* f = filler.get()) {
                f->AnimateParticles(true);
                f->StartRoutine(f->MoveDownHand());
            }
            pressed = true;
        }
        if (pressed && engine::Input::GetMouseButton(0)) {
            UpdateVibrationPulse(true);
            time += engine::Time::deltaTime();
            // The toy's shape is updated at most every third frame. FillToy gets the total time,
            // not a step, so skipped frames lose nothing.
            if (framesSinceFill >= FillStepFrames) {
                if (Toy* t = SelectedToy()) t->FillToy(time);
                framesSinceFill = 0;
            }
            if (bar) bar->UpdateSliderValue(InflateProgress());
            // With 4 s to full, the overflow starts after 4.4 s of holding.
            if (InflateProgress() > OverflowProgress) {
                if (engine::GameObject* overflow = overflowParticle.get()) overflow->SetActive(true);
                if (PlayerStorage::Vibro()) HapticCustomController::AddHapticTime();
            }
        } else if (pressed && engine::Input::GetMouseButtonUp(0)) {
            pressed = false;
            if (engine::GameObject* overflow = overflowParticle.get()) overflow->SetActive(false);
            Hub::StopSound.Fire();
            engine::platform::Haptics::Stop();
            // Leaving here skips the pause handling below; the zoom-out and machine stop are done
            // after the loop instead.
            if (InflateProgress() >= 1.0f) {
                OnEndHold.Invoke();
                completed = true;
                break;
            }
            // The time is not reset, so the next hold continues from the fill reached.
            if (ui) ui->SetHoldToInflateActive(true);
            StopMachine();
            if (effects) effects->ZoomOut();
        }
        co_await engine::NextFrame();
    }

    // Taken once, so analytics and the stage record report the same fill.
    const float progress = InflateProgress();
    Analytics::SendEvent(AnalyticsEvent::inflating_toy, {{"inflating_percentage", progress}});
    if (ui) ui->HideInflatingUI();
    if (CameraEffectsHolder* effects = context().effects.get()) effects->ZoomOut();
    StopMachine();
    // The selected toy is looked up again after the waits, because the earlier pointer may no
    // longer be current.
    if ((toy = SelectedToy())) {
        toy->MoveHipToStartPosition();
        if (engine::GameObject* middle = context().toyHolder())
            engine::tween::Move(toy->transform(), middle->transform().position(), MoveSeconds);
    }
    co_await engine::Seconds(MoveSeconds);

    OnLeverPressed.Invoke();
    GetBonusReward(bar);
    auto record = std::make_shared<AccuracyToyInflateData>();
    record->inflateValue = progress;
    ScoreAndReact(*record);
    co_await engine::Seconds(MoveSeconds);

    // Collider work waits until filling and the move back are over.
    if ((toy = SelectedToy())) {
        toy->BakeMeshCollider();
        toy->RotateCapsuleColliderVertical();
    }
    Complete(record);
}

void ToyFiller::Build(engine::GameObject& root) {
    FillingMachine::Build(root);
}

}  // namespace tw
