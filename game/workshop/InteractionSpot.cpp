/*
 * Holds the steps that stations build their SpotCycle from, and the two subscriptions behind them.
 * The content subscription runs from OnEnable to OnDisable and rebuilds the tray; the lever
 * subscription runs from ArmLever to ReleaseLever or Complete and turns a press into
 * completionFlag_. Toy, order, UI, lever, tutorial and scorer are all reached through context_, so
 * these steps have an effect only after SetContext. A piece missing there makes its step return
 * quietly, except that a missing lever is logged. Complete ends the station by handing its record
 * to the listeners.
 */
#include "game/workshop/InteractionSpot.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/framework/CameraEffectsHolder.h"
#include "game/state/CustomersOrder.h"
#include "game/state/GameExtensions.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/ReferenceScaller.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIController.h"
#include "game/workshop/DragController.h"
#include "game/workshop/Lever.h"
#include "game/workshop/ObjectHolderDragger.h"
#include "game/workshop/SpotBonusProgressBarBase.h"
#include "game/workshop/TableGlows.h"
#include "game/workshop/Toy.h"

namespace tw {

void InteractionSpot::OnEnable() {
    contentSubscription_ =
        PlayerStorage::OnContentObtained.Subscribe([this](const std::vector<ContentKey>& keys) {
            // One rebuild covers the whole batch, so the loop stops at the first toy key; a batch
            // without toys leaves the tray alone.
            for (ContentKey key : keys)
                if (GameExtensions::IsToy(key)) {
                    RefreshContent();
                    return;
                }
        });
    // The first build happens before OnSpotEnabled, so a station's own enabling work finds the
    // tray already filled.
    RefreshContent();
    OnSpotEnabled();
}

void InteractionSpot::OnDisable() {
    // Mirrors OnEnable in reverse: the station's own clean-up runs while the content subscription
    // is still held.
    OnSpotDisabled();
    contentSubscription_.Dispose();
}

std::vector<engine::vec3> InteractionSpot::TrayPathPoints(float holderStartX, float stationWorldX,
                                                          float holderContentLength) {
    // The first point moves left as the content grows, the other two are fixed. With holder and
    // station at the same x and a content length of 4, it is 0 - 4 + 1 = -3, so the path runs from
    // -3 through -1.05 to -1.
    return {engine::vec3(holderStartX - stationWorldX - holderContentLength + 1.0f, 0.0f, 0.0f),
            engine::vec3(-1.05f, 0.0f, 0.0f), engine::vec3(-1.0f, 0.0f, 0.0f)};
}

std::vector<engine::vec3> InteractionSpot::StickerTrayPathPoints(float holderStartX, float stationWorldX,
                                                                 float holderContentLength) {
    std::vector<engine::vec3> points = TrayPathPoints(holderStartX, stationWorldX, holderContentLength);
    // The first point has passed the second, so the path would double back. With equal x and a
    // length of 1.5 it would be -0.5, and the three close points ending at -0.94 are used instead;
    // at a length of 4 it is -3 and the path stays.
    if (points[0].x > -1.05f)
        points = {engine::vec3(-0.96f, 0.0f, 0.0f), engine::vec3(-0.95f, 0.0f, 0.0f),
                  engine::vec3(-0.94f, 0.0f, 0.0f)};
    return points;
}

std::vector<ContentKey> InteractionSpot::TrayContentKeys(const std::string& word) {
    std::vector<ContentKey> keys;
    for (ContentKey key : PlayerStorage::UnlockContentKeys())
        if (ContentKeyName(key).find(word) != std::string::npos) keys.push_back(key);
    return keys;
}

// The order of the tests matters only for a key that is both: it comes out as RewardedVideo here
// and as Paid in ItemTypePaidFirst.
ToyAccuracyStageData::ItemType InteractionSpot::ItemTypeRewardedVideoFirst(ContentKey key) {
    if (GameExtensions::IsRewardedVideoContent(key)) return ToyAccuracyStageData::ItemType::RewardedVideo;
    if (GameExtensions::IsPaidContent(key)) return ToyAccuracyStageData::ItemType::Paid;
    return ToyAccuracyStageData::ItemType::Default;
}

ToyAccuracyStageData::ItemType InteractionSpot::ItemTypePaidFirst(ContentKey key) {
    if (GameExtensions::IsPaidContent(key)) return ToyAccuracyStageData::ItemType::Paid;
    if (GameExtensions::IsRewardedVideoContent(key)) return ToyAccuracyStageData::ItemType::RewardedVideo;
    return ToyAccuracyStageData::ItemType::Default;
}

void InteractionSpot::ReferencePulse() {
    const CustomersOrder* order = context_.order();
    if (!order) return;
    const auto type = order->orderType;
    if (type != CustomersOrder::OrderType::ToyOrder && type != CustomersOrder::OrderType::ToyRepair) return;
    UIController* ui = context_.ui.get();
    engine::GameObject* picture = ui ? ui->toyReference.get() : nullptr;
    if (auto* scaller = picture ? picture->GetComponent<ReferenceScaller>() : nullptr)
        scaller->PulseReference(false);
}

void InteractionSpot::RightGlow() {
    if (TableGlows* glows = context_.trayGlows.get()) {
        glows->canShowUI = true;
        glows->GlowRight();
    }
}

void InteractionSpot::SetPaintingCollidersEnabled(bool enabled) {
    Toy* toy = SelectedToy();
    if (!toy) return;
    for (auto& part : toy->meshRenderersWithColliders)
        if (auto* collider = part.paintingCollider.get()) collider->SetEnabled(enabled);
}

void InteractionSpot::ArmLever(bool isDefaultPosition) {
    Lever* lever = context_.lever.get();
    if (!lever) {
        engine::Log::Error("Component not assigned in the inspector");
        return;
    }
    // The press only raises the flag. Arming does not lower a flag left from an earlier press;
    // that takes ClearCompletionFlag.
    leverSubscription_ = lever->OnLevelPressed.Subscribe([this] { completionFlag_ = true; });
    if (UIController* ui = context_.ui.get()) ui->ShowNextStageButton(isDefaultPosition);
}

void InteractionSpot::ReleaseLever() {
    leverSubscription_.Dispose();
}

void InteractionSpot::ArmDrag(DragController* controller, const std::vector<std::string>& tags,
                              bool isNeededEndAnimation, bool isTrackingTap, engine::vec3 additionalOffset) {
    if (!controller) return;
    // Set before the drag starts, so that StartDraggingObject already runs with the new tap
    // setting.
    controller->isTrackingTap = isTrackingTap;
    controller->StartDraggingObject(tags, additionalOffset, isNeededEndAnimation);
}

void InteractionSpot::ReleaseDrag(ObjectHolderDragger* tray, DragInput* controller) {
    if (tray) tray->isCanDrag = false;
    if (controller) controller->StopDraggingObject(true);
}

void InteractionSpot::ShowTutorialStep(const std::string& step, bool ignorePassedTutorialStep) {
    Tutorial* t = tutorial();
    if (!t) return;
    // The listeners live as long as the station (a step shown twice listens twice).
    auto onEvent = [this](engine::Event<>* event) -> std::function<void(std::function<void()>)> {
        // A station without such an event gives an empty function, which the tutorial receives as
        // having nothing to listen to.
        if (!event) return {};
        return [this, event](std::function<void()> f) { event->Subscribe(*this, std::move(f)); };
    };
    auto onCompleted = [this](std::function<void()> f) {
        // The tutorial's callbacks take no argument, so this wrapper drops the record.
        OnSpotCompleted.Subscribe(*this, [f = std::move(f)](Record) { f(); });
    };
    Tutorial::StepListeners listeners;
    // Holds a Ref and not a bare pointer, so the tutorial can ask about the station even after it
    // has been destroyed.
    listeners.stationAlive = [self = engine::Ref<InteractionSpot>(this)] { return static_cast<bool>(self); };
    if (step == Tutorial::InflateToyKey) {
        listeners.completeOn = onCompleted;  // done by finishing the station; never hidden
    } else {
        listeners.completeOn = onEvent(TutorialCompletingEvent(step));
        engine::Event<>* hiding = TutorialHidingEvent(step);
        // Without a hiding event of its own, the step is hidden when the station completes, so it
        // does not stay up into the next one.
        listeners.hideOn = hiding ? onEvent(hiding) : std::function<void(std::function<void()>)>(onCompleted);
    }
    t->ShowTutorial(step, ignorePassedTutorialStep, std::move(listeners));
}

void InteractionSpot::GetBonusReward(SpotBonusProgressBarBase* bar) {
    if (bar) bar->GetReward();
}

ToyAccuracyStageResult InteractionSpot::ScoreAndReact(const ToyAccuracyStageData& record, bool showGood) {
    // Without a scorer the caller gets a default result and no effect is shown.
    if (!context_.scorer) return {};
    const ToyAccuracyStageResult result = context_.scorer(record);
    // showGood changes only the particle; the returned result keeps the reaction that was scored.
    if (CameraEffectsHolder* effects = context_.effects.get())
        effects->ShowRandomEmotionParticle(showGood ? ToyAccuracyReactionType::Good : result.reactionType);
    return result;
}

void InteractionSpot::ToyFaceFront() {
    Toy* toy = SelectedToy();
    if (!toy) return;
    if (auto* capsule = toy->capsuleCollider.get()) capsule->SetEnabled(true);
    engine::tween::LocalRotate(toy->transform(), engine::vec3(0.0f, 180.0f, 0.0f), 0.35f);
}

void InteractionSpot::UpdateVibrationPulse(bool holding) {
    if (!holding || !PlayerStorage::Vibro()) return;
    // The countdown must fall below zero before a pulse. At 0.02 s a frame it goes 0.05, 0.03,
    // 0.01, -0.01, and the fourth call after a pulse gives the next one, 0.08 s later. It stands
    // still while nothing is held.
    if (vibrationCountdown >= 0.0f) {
        vibrationCountdown -= engine::Time::deltaTime();
        return;
    }
    if (context_.haptics) context_.haptics();
    vibrationCountdown = 0.05f;
}

void InteractionSpot::Complete(Record record) {
    // The lever is let go before the listeners run, so a press made from then on no longer sets
    // this station's flag.
    ReleaseLever();
    OnSpotCompleted.Invoke(std::move(record));
}

}  // namespace tw
