/*
 * Runs the accessory station as a coroutine: on each pass it casts a ray from the pointer, and an
 * item dragged onto the toy, or tapped, is recorded, flown over and put on. Two collections follow
 * this: accesoirsData changes before the flight and feeds the bar and the record, while
 * accesoirsDict gains the tray item only after the flight has landed. The toy reports removals
 * through a static hook that is set while the spot is enabled. An undo can arrive in the middle of
 * a flight, so a counter tells the flight that it was called off.
 */
#include "game/workshop/stations/ToyAccesoirer/ToyAccesoirer.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/framework/AssetChecks.h"
#include "game/framework/Hub.h"
#include "game/services/Analytics.h"
#include "game/services/GAManager.h"
#include "game/state/CustomersOrder.h"
#include "game/state/PlayerStorage.h"
#include "game/state/StorageSettings.h"
#include "game/ui/UIController.h"
#include "game/workshop/DragController.h"
#include "game/workshop/FlexibleAccessoriesHolder.h"
#include "game/workshop/FlexibleHolderTrays.h"
#include "game/workshop/GameController.h"
#include "game/workshop/ObjectHolderDragger.h"
#include "game/workshop/SpotBonusProgressBarBase.h"
#include "game/workshop/Toy.h"
#include "game/workshop/ToyDescription.h"
#include "game/workshop/WorkshopLayers.h"
#include "game/workshop/stations/ToyAccesoirer/AccesoirerProps.h"

namespace tw {

void ToyAccesoirer::Awake() {
    // Inverting the single Brush bit leaves the other 31 set, so the ray in SpotCycle passes
    // through objects on that layer.
    mask = ~(1u << WorkshopLayers::Brush);
}

SpotBonusProgressBarBase* ToyAccesoirer::Bar() const {
    UIController* ui = context().ui.get();
    // Gives null both when there is no UI and when the bar is of another type; UpdateBar then does
    // nothing.
    return ui ? dynamic_cast<SpotBonusProgressBarBase*>(ui->accesoiringSpotProgressBar.get()) : nullptr;
}

void ToyAccesoirer::UpdateBar() {
    if (SpotBonusProgressBarBase* bar = Bar()) bar->UpdateSliderValue(accesoirsData);
}

void ToyAccesoirer::RefreshContent() {
    FlexibleAccessoriesHolder* holder = contentHolder.get();
    ObjectHolderDragger* tray = objectHolderDragger.get();
    if (!holder || !tray) return;
    // Old content goes out before the new keys come in, and the path is shaped last because it is
    // worked out from the filled holder.
    holder->ClearContent();
    holder->SetContent(TrayContentKeys("Accesoir"));
    FlexibleHolderTrays::ShapePath(*tray, *holder, transform().position().x);
}

void ToyAccesoirer::OnSpotEnabled() {
    undoSubscription_ = UIController::OnShouldUndoAccessoring.Subscribe([this] { OnShouldUndoAccessoring(); });
    // The hook is static and not tied to this object's lifetime, so it captures a Ref instead of a
    // bare pointer and tests it on each call.
    Toy::resetPlacedAccesoir = [self = engine::Ref<ToyAccesoirer>(this)](ContentKey key) {
        if (ToyAccesoirer* station = self.get()) station->ResetPlacedAccesoir(key);
    };
}

void ToyAccesoirer::OnSpotDisabled() {
    undoSubscription_.Dispose();
    // From here on a removal on the toy no longer reaches this station's dictionary.
    Toy::resetPlacedAccesoir = nullptr;
    if (FlexibleAccessoriesHolder* holder = contentHolder.get()) holder->ClearContent();
}

void ToyAccesoirer::ResetPlacedAccesoir(ContentKey key) {
    // A key that is not in the dictionary is ignored, so a second report for the same item is
    // harmless. If the item itself is gone, its entry is still dropped.
    auto it = accesoirsDict.find(key);
    if (it == accesoirsDict.end()) return;
    if (Accesoir* item = it->second.get()) {
        item->ResetPositions();
        item->RefreshAvailabilityVisual();  // its pick collider back on
    }
    accesoirsDict.erase(it);
}

// Keeps at most one entry per location. A replacement is written over the old entry in place, so
// hat A, glasses, then hat B leaves hat B first and glasses second. The event fires only for a
// free slot, and before the entry is added, so its listeners still see the list without it.
void ToyAccesoirer::AddAccesoirToData(const Accesoir& accesoir) {
    const ContentKey key = accesoir.GetContentKey();
    const AccesoirData entry(accesoir.currentLocation, ItemTypePaidFirst(key), key);
    auto taken = std::find_if(accesoirsData.begin(), accesoirsData.end(), [&](const AccesoirData& d) {
        return d.accesoirLocation == accesoir.currentLocation;
    });
    if (taken != accesoirsData.end()) {
        *taken = entry;
        return;
    }
    OnDragAccesoir.Invoke();
    accesoirsData.push_back(entry);
}

void ToyAccesoirer::OnShouldUndoAccessoring() {
    // Counted even when nothing is worn yet, since an item in flight is not in accesoirsDict until
    // it lands.
    ++undoCount_;
    accesoirsData.clear();
    UpdateBar();
    // The dictionary is not cleared here: its entries go one by one as the toy takes each
    // accessory off and calls the hook.
    if (Toy* toy = SelectedToy()) toy->UnsetAllAccesories();
}

void ToyAccesoirer::EndInteraction() {
    if (UIController* ui = context().ui.get()) ui->SetAccessoringUIActive(false);
    DragController* drag = context().drag.get();
    ReleaseDrag(objectHolderDragger.get(), drag);
    if (drag) drag->isTrackingTap = false;
}

engine::Routine ToyAccesoirer::SpotCycle() {
    ReferencePulse();
    if (requestBubbleGroupSpawn) requestBubbleGroupSpawn(false);
    if (ObjectHolderDragger* tray = objectHolderDragger.get()) {
        tray->gameObject().SetActive(true);
        tray->isCanDrag = true;
    }
    RightGlow();
    OnStageStarted.Invoke();
    DragController* drag = context().drag.get();
    if (drag) drag->isTrackingTap = true;
    if (UIController* ui = context().ui.get()) ui->SetAccessoringUIActive(true);
    // The flag is cleared before the lever is armed. A flag left over from earlier would end the
    // loop below at once, and clearing it after arming could lose a pull.
    ClearCompletionFlag();
    ArmLever(true);
    ShowTutorialStep(TutorialStep, false);

    while (!completionFlag()) {
        ArmDrag(drag, {"Accesoir"}, true, true);
        engine::render::Camera* cam = GameController::MainCamera();
        std::optional<engine::physics::RaycastHit> hit;
        if (cam)
            hit = engine::physics::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()),
                                                    DragInput::kRayLength, mask);
        engine::GameObject* held = drag && drag->IsDragging("Accesoir") ? drag->selectedObject.get() : nullptr;
        Accesoir* accesoir = held ? held->GetComponent<Accesoir>() : nullptr;
        const bool onToy = hit && hit->collider && hit->collider->gameObject().CompareTag("Toy");
        // A dragged item counts as soon as the ray meets an object tagged Toy; a tap only needs
        // the ray to hit something. The drag controller cannot be null here, because accesoir is
        // only found through it.
        if (accesoir && hit && (onToy || drag->IsTap())) {
            // Key and slot are copied before the flight, so the steps after the wait work with the
            // same values that went into the data, whatever happens to the item meanwhile.
            const ContentKey key = accesoir->GetContentKey();
            const AccesoirLocation location = accesoir->currentLocation;
            AddAccesoirToData(*accesoir);
            UpdateBar();
            engine::Transform* visible = held->transform().GetChild(0);
            drag->StopDraggingObject(false);
            Hub::PlaySFXAccesory.Fire();

            Toy* toy = SelectedToy();
            ToyAccesoirHolder* holder = toy ? toy->accesoirHolder.get() : nullptr;
            engine::GameObject* own = holder ? holder->FindAccesoir(key) : nullptr;
            // When there is no toy, or it has no object for this key, the stage ends early: the
            // panel closes and a default record is completed, with no scoring and no closing wait.
            if (!own) {
                engine::Log::Warning("Error occured. No data for toy index {}", ContentKeyName(key));
                EndInteraction();
                Complete(std::make_shared<AccuracyToyAccesoiringData>());
                co_return;
            }
            // Comparing counts needs no flag to reset: 2 at the start and 3 after the wait means
            // an undo came in between.
            const int undoAtStart = undoCount_;
            engine::Ref<Accesoir> flying(accesoir);
            // Only the item's child model flies. Without one the wait below still runs, so the
            // timing stays the same.
            if (visible)
                engine::tween::Jump(*visible, own->transform().position(), FlightJumpHeight, 1, FlightSeconds);
            co_await engine::Seconds(FlightSeconds);
            // The item or the toy may be gone after the wait. This continue and the one below skip
            // NextFrame, which cannot spin the loop because the flight has already yielded.
            if (!flying || !SelectedToy()) continue;
            if (undoCount_ != undoAtStart) {
                // Called off by an undo: the item goes home, the toy stays as the undo left it.
                if (engine::Transform* model = flying->transform().GetChild(0)) engine::tween::Kill(*model);
                flying->ResetPositions();
                continue;
            }
            Analytics::SendEvent(AnalyticsEvent::attach_accessories, {{"accessories_name", ContentKeyName(key)}});
            // The slot is emptied before the new item goes on, and accesoirsDict is written last.
            // The removal hook erases by key, so when the same accessory is put on again, storing
            // it earlier would let its own removal erase it.
            SelectedToy()->UnsetAccesoir(location);
            SelectedToy()->SetAccesoir(key, location);
            flying->HideAccesoir();
            // Worn, it is no longer on the tray: its (invisible) item goes home without its
            // pick collider, so it can neither cover the toy nor be picked again unseen.
            flying->transform().SetLocalPosition(flying->startPositionParent);
            if (engine::physics::Collider* pick = flying->dragCollider.get()) pick->SetEnabled(false);
            accesoirsDict[key] = flying;
        }
        co_await engine::NextFrame();
    }

    EndInteraction();
    const CustomersOrder* order = context().order();
    auto record = std::make_shared<AccuracyToyAccesoiringData>();
    // Without an order the two counts for it keep their defaults, while the total and the slot
    // list are still filled in.
    if (order) {
        record->correctRequiredCount = static_cast<int>(order->accsesoiresKeys.size());
        // Ordered keys are looked up among the worn items by key alone: three ordered with two of
        // them worn gives 2, and an accessory nobody asked for raises only the total below.
        record->correctAppliedCount = static_cast<int>(
            std::count_if(order->accsesoiresKeys.begin(), order->accsesoiresKeys.end(),
                          [this](ContentKey k) { return accesoirsDict.count(k) > 0; }));
    }
    record->totalAppliedCount = static_cast<int>(accesoirsDict.size());
    record->accesoirsData = accesoirsData;
    GetBonusReward(Bar());
    std::vector<ContentKey> keys;
    for (const AccesoirData& d : accesoirsData) keys.push_back(d.accesoirContentKey);
    GAManager::SendAccesoirsChooseEvent(PlayerStorage::CurrentAnalyticsLevel() + 1, keys);
    ScoreAndReact(*record);

    co_await engine::Seconds(FinalWaitSeconds);
    if (ObjectHolderDragger* tray = objectHolderDragger.get()) {
        // Routines still running on the tray are stopped first so that they cannot move it against
        // the hiding motion. The stage completes without waiting for that motion to end.
        tray->StopAllRoutines();
        tray->StartRoutine(tray->HideMove());
    }
    Complete(record);
}

void ToyAccesoirer::Build(engine::GameObject& root) {
    AccesoirerProps::Build(root);
    const FlexibleHolderTrays::Tray tray = FlexibleHolderTrays::Create(FlexibleHolderTrays::Accessories, &root.transform());
    auto* station = root.AddComponent<ToyAccesoirer>();
    station->objectHolderDragger = tray.dragger;
    // The cast gives null for another kind of holder, and RefreshContent then returns without
    // filling the tray.
    station->contentHolder = dynamic_cast<FlexibleAccessoriesHolder*>(tray.holder);
    // The tray was not there when the station first enabled.
    station->RefreshContent();
}

// The check runs over each pair of toy and catalogue accessory and reports one problem per missing
// pair, so a hat that two toys lack gives two lines. Without the catalogue there is nothing to
// compare and the list is empty.
void ToyAccesoirer::RegisterChecks() {
    AssetChecks::Register("Ingame/StorageSettings (accessories on every toy)", [] {
        std::vector<std::string> problems;
        const StorageSettings* s = engine::Assets::TryLoad<StorageSettings>(StorageSettings::ResourcePath);
        if (!s) return problems;
        for (const auto& row : s->allToysData) {
            const std::string name = ContentKeyName(row.key);
            const ToyDescription* d = engine::Assets::TryLoad<ToyDescription>(ToyDescription::Folder + name);
            if (!d) continue;  // the toy's own check reports it
            for (const auto& a : s->AllAccesoirs()) {
                const std::string key = ContentKeyName(a.contentKey);
                // Slot and name must match on the same anchor; an accessory listed only under
                // another location counts as missing.
                const bool held = std::any_of(d->anchors.begin(), d->anchors.end(), [&](const auto& anchor) {
                    return anchor.location == static_cast<int>(a.location) &&
                           std::find(anchor.accesoirs.begin(), anchor.accesoirs.end(), key) != anchor.accesoirs.end();
                });
                if (!held)
                    problems.push_back(std::string(ToyDescription::Folder) + name + ": anchors: no " + key + " at its " +
                                       AccesoirLocationName(a.location) + " anchor");
            }
        }
        return problems;
    });
}

engine::Event<>* ToyAccesoirer::TutorialCompletingEvent(const std::string& step) {
    // Since OnDragAccesoir fires only for a free slot, replacing a worn accessory does not
    // complete the tutorial step.
    return step == TutorialStep ? &OnDragAccesoir : nullptr;
}

}  // namespace tw
