// Base of every work station. A station's whole interaction is its SpotCycle routine,
// started by the level cycle once the toy has arrived and ended by raising OnSpotCompleted
// with the station's stage record (which scores itself). Everything a station works with
// comes through the StationContext the cycle hands it. The steps all stations share are
// here, under the names the stations use: reference pulse, right glow, painting colliders,
// lever arming, drag arming and release, tutorial step, bonus reward, scoring with the
// reaction effect, toy face-front, tray path and content, vibration pulses and completion.
// A new station is a folder under stations/ and one line in the StationTable.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "game/state/ContentKey.h"
#include "game/workshop/StationContext.h"
#include "game/workshop/ToyAccuracyStageData.h"
#include "game/workshop/ToyAccuracyStageResult.h"

namespace tw {

class DragController;
class DragInput;
class ObjectHolderDragger;
class SpotBonusProgressBarBase;

class InteractionSpot : public engine::Component {
public:
    using Record = std::shared_ptr<ToyAccuracyStageData>;

    engine::Event<Record> OnSpotCompleted;

    // The level cycle hands the station its context before starting SpotCycle.
    void SetContext(StationContext context) { context_ = std::move(context); }
    const StationContext& context() const { return context_; }
    // The tutorial of the station's context, or none.
    Tutorial* tutorial() const { return context_.tutorial.get(); }

    // The station's interaction; runs as a routine of the level cycle.
    virtual engine::Routine SpotCycle() = 0;
    // Rebuilds the station's tray from the unlocked content.
    virtual void RefreshContent() = 0;

    // Enabled: listens for obtained toys and refreshes the tray, then OnSpotEnabled.
    // Disabled: OnSpotDisabled, then stops listening. Stations add their own work there.
    void OnEnable() final;
    void OnDisable() final;

    // Tray path: the three points along which a tray lays out its items.
    static std::vector<engine::vec3> TrayPathPoints(float holderStartX, float stationWorldX,
                                                    float holderContentLength);
    // The sticker tray's path: squeezed to the tray's end when too few stickers fill it.
    static std::vector<engine::vec3> StickerTrayPathPoints(float holderStartX, float stationWorldX,
                                                           float holderContentLength);
    // Tray content: the unlocked keys whose name contains the station's word, stored order.
    static std::vector<ContentKey> TrayContentKeys(const std::string& word);
    // Kind of a picked item: the spray and bath stations test rewarded video first, the
    // sticker and accessory stations paid first.
    static ToyAccuracyStageData::ItemType ItemTypeRewardedVideoFirst(ContentKey key);
    static ToyAccuracyStageData::ItemType ItemTypePaidFirst(ContentKey key);

    bool IsLeverArmed() const { return leverSubscription_.active(); }
    bool completionFlag() const { return completionFlag_; }

protected:
    virtual void OnSpotEnabled() {}
    virtual void OnSpotDisabled() {}
    // The station's events a tutorial step listens to: the one that completes it (none: the
    // step is only hidden) and the one that hides it (none: OnSpotCompleted).
    virtual engine::Event<>* TutorialCompletingEvent(const std::string& /*step*/) { return nullptr; }
    virtual engine::Event<>* TutorialHidingEvent(const std::string& /*step*/) { return nullptr; }

    // Toy and repair orders: pulse the order's reference picture.
    void ReferencePulse();
    // The right table edge pulses where the tray is.
    void RightGlow();
    void SetPaintingCollidersEnabled(bool enabled);
    // Subscribes the completion handler to the lever (replacing an earlier one, so arming
    // each frame adds nothing) and shows the next-stage button.
    void ArmLever(bool isDefaultPosition);
    // Takes the completion handler off the lever.
    void ReleaseLever();
    void ArmDrag(DragController* controller, const std::vector<std::string>& tags, bool isNeededEndAnimation,
                 bool isTrackingTap = false, engine::vec3 additionalOffset = engine::vec3(0.0f));
    // The tray stops taking drags; the controller drops its item back home.
    void ReleaseDrag(ObjectHolderDragger* tray, DragInput* controller);
    void ShowTutorialStep(const std::string& step, bool ignorePassedTutorialStep);
    void GetBonusReward(SpotBonusProgressBarBase* bar);
    // Scores the record under the current day task and shows the reaction effect (always
    // the Good one when showGood is set).
    ToyAccuracyStageResult ScoreAndReact(const ToyAccuracyStageData& record, bool showGood = false);
    // Capsule collider on, toy turned to face the camera over 0.35 s.
    void ToyFaceFront();
    // While holding with vibration on, a short pulse about every 0.05 s.
    void UpdateVibrationPulse(bool holding);
    // Raises OnSpotCompleted (after the station's final wait) and releases the lever.
    void Complete(Record record);

    // The toy being built, or none.
    Toy* SelectedToy() const { return context_.toy(); }

    void ClearCompletionFlag() { completionFlag_ = false; }
    void SetCompletionFlag() { completionFlag_ = true; }

    float vibrationCountdown = 0.0f;

private:
    StationContext context_;
    bool completionFlag_ = false;
    engine::Subscription leverSubscription_;
    engine::Subscription contentSubscription_;
};

}  // namespace tw
