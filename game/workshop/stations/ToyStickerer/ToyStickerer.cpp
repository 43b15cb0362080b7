/*
 * Runs the sticker station as one coroutine that follows the dragged sticker with a ray, stamps it
 * on release and, once the completion flag is set, compares the applied stickers with the order.
 * Landings arrive by two events, the painter's OnStickerUsed for stamped stickers and a shared one
 * for VIP copies; both add to history_ and then call OnStickerApplied. history_ tells Undo how to
 * take a sticker back, while appliedStickers and allStickers feed the record and the progress bar,
 * so the three have to move together. Select must have prepared a sticker before its release can
 * stamp it.
 */
#include "game/workshop/stations/ToyStickerer/ToyStickerer.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/framework/CameraEffectsHolder.h"
#include "game/framework/Hub.h"
#include "game/services/Analytics.h"
#include "game/services/GAManager.h"
#include "game/state/CustomersOrder.h"
#include "game/state/PlayerStorage.h"
#include "game/state/StorageSettings.h"
#include "game/ui/UIController.h"
#include "game/workshop/DragController.h"
#include "game/workshop/FlexibleHolderTrays.h"
#include "game/workshop/FlexibleStickersHolder.h"
#include "game/workshop/GameController.h"
#include "game/workshop/SpotBonusProgressBarBase.h"
#include "game/workshop/Toy.h"
#include "game/workshop/WorkshopLayers.h"
#include "game/workshop/stations/ToyStickerer/StickererProps.h"

namespace tw {

namespace {
using engine::paint::ScreenHitPainter;

// Aims at a point kTouchOffsetPixels above the pointer, so the preview in the loop looks where the
// raised stamp will land and not under the finger.
engine::Ray RaisedPointerRay(engine::render::Camera& cam) {
    const engine::vec3 m = engine::Input::mousePosition();
    const engine::vec2 p = engine::vec2(m.x, m.y) + engine::vec2(0.0f, ScreenHitPainter::kTouchOffsetPixels);
    return cam.ScreenPointToRay(engine::vec3(p, 0.0f));
}
}  // namespace

void ToyStickerer::Awake() {
    mask = ~((1u << WorkshopLayers::Brush) | 1u);  // not "Brush", not "Default" (layer 0)
}

SpotBonusProgressBarBase* ToyStickerer::Bar() const {
    UIController* ui = context().ui.get();
    return ui ? dynamic_cast<SpotBonusProgressBarBase*>(ui->stickeringSpotBonusProgressBar.get()) : nullptr;
}

// The path is shaped after the tray is filled, so it is worked out from the new content. Both
// references are needed, otherwise the tray is left as it was.
void ToyStickerer::RefreshContent() {
    FlexibleStickersHolder* holder = contentHolder.get();
    ObjectHolderDragger* tray = objectHolderDragger.get();
    if (!holder || !tray) return;
    holder->ClearContent();
    holder->SetContent(TrayContentKeys("Sticker"));
    FlexibleHolderTrays::ShapePath(*tray, *holder, transform().position().x, true);
}

void ToyStickerer::OnSpotEnabled() {
    // The event is static and outlives the station, so the subscription, which captures this, has
    // to be dropped in OnSpotDisabled. The copy is read while the event is being raised, since the
    // next VIP sticker replaces lastVipCopy.
    vipSubscription_ = StickerHandler::OnVipStickerApplied.Subscribe([this] {
        history_.push_back({true, StickerHandler::lastVipCopy});
        OnStickerApplied();
    });
}

// Repeats some clean-up from the end of SpotCycle, because the station can be switched off before
// the cycle gets that far.
void ToyStickerer::OnSpotDisabled() {
    vipSubscription_.Dispose();
    undoAllSubscription_.Dispose();
    undoButtonSubscription_.Dispose();
    usedSubscription_.Dispose();
    // Left set, every later screen-hit paint of the game would land 100 px off.
    ScreenHitPainter::isNeededTouchOffset = false;
}

// Takes the key from selectedSticker for stamped and VIP stickers alike, so the sticker must have
// gone through Select. With none selected the key is None, and the landing is still counted and
// listed.
void ToyStickerer::OnStickerApplied() {
    OnStickerSticked.Invoke();
    const StickerHandler* sticker = selectedSticker.get();
    const ContentKey key = sticker ? sticker->GetContentKey() : ContentKey::None;
    switch (ItemTypePaidFirst(key)) {
        case ToyAccuracyStageData::ItemType::Paid: ++paidStickersCount; break;
        case ToyAccuracyStageData::ItemType::RewardedVideo: ++rvStickersCount; break;
        default: ++defaultStickersCount; break;
    }
    ++allStickers;
    if (SpotBonusProgressBarBase* bar = Bar()) bar->UpdateSliderValue(allStickers);
    appliedStickers.push_back(key);
    Analytics::SendEvent(AnalyticsEvent::stiker_picked, {{"stiker_name", ContentKeyName(key)}});
    Hub::PlaySFXSticker.Fire();
}

void ToyStickerer::Undo() {
    if (history_.empty()) return;  // nothing applied: nothing to take back
    // A VIP sticker leaves no paint state, so its copy is destroyed and the lists are stepped back
    // directly. If the copy is already gone, the entry is removed all the same.
    if (history_.back().isVip) {
        if (engine::GameObject* copy = history_.back().copy.get()) engine::Destroy(copy);
        history_.pop_back();
        StepBackRecord();
        return;
    }
    // Nothing is popped here: OnUndoAll removes the entry when the toy's paint reports the step,
    // and popping in both places would drop two stickers for one press.
    if (Toy* toy = SelectedToy()) toy->UndoStates().UndoAll();  // OnUndoAll follows
}

void ToyStickerer::OnUndoAll() {
    if (!history_.empty()) history_.pop_back();
    StepBackRecord();
}

// The guard keeps allStickers from going below zero. After A, B, A, one step back leaves A, B and
// the bar at 2.
void ToyStickerer::StepBackRecord() {
    if (appliedStickers.empty()) return;
    --allStickers;
    if (SpotBonusProgressBarBase* bar = Bar()) bar->UpdateSliderValue(allStickers);
    appliedStickers.pop_back();
}

// Called on each frame of a drag, so a repeated sticker returns at once and keeps its
// subscription. For a new one the old subscription goes first, so only the current sticker reports
// its stamps. The selection outlasts the drag, which is what lets StampOnRelease find the sticker
// after it has been let go.
void ToyStickerer::Select(StickerHandler* sticker) {
    if (sticker == selectedSticker.get()) return;
    usedSubscription_.Dispose();
    selectedSticker = sticker;
    if (!sticker) return;
    ScreenHitPainter& painter = sticker->hitScreenSticker;
    painter.paintIn = ScreenHitPainter::PaintIn::Release;
    painter.decal = &sticker->paintDecal;
    // Raises small decals to 0.16 and leaves larger ones alone: 0.1 becomes 0.16, 0.2 stays.
    if (sticker->paintDecal.radius < StickerRadius) sticker->paintDecal.radius = StickerRadius;
    if (Toy* toy = SelectedToy()) {
        // Storing a state with each stamp in the toy's own undo list is what gives Undo something
        // to step back to.
        painter.undo = &toy->UndoStates();
        painter.storeStates = true;
    }
    usedSubscription_ = painter.OnStickerUsed.Subscribe([this] {
        history_.push_back({false, {}});
        OnStickerApplied();
    });
}

void ToyStickerer::StampOnRelease() {
    StickerHandler* sticker = selectedSticker.get();
    Toy* toy = SelectedToy();
    engine::render::Camera* cam = GameController::MainCamera();
    // VIP stickers are left out because they land as copies and report through their own event.
    if (!sticker || sticker->isVip || !sticker->hitScreenStickerEnabled || !toy || !cam) return;
    const engine::vec3 m = engine::Input::mousePosition();
    const engine::Ray ray = cam->ScreenPointToRay(engine::vec3(ScreenHitPainter::TouchPosition({m.x, m.y}), 0.0f));
    std::vector<engine::paint::PaintTarget> targets;
    std::map<const engine::physics::Collider*, engine::paint::PaintLayer*> layerOf;
    // Renderers and paint layers are matched by index, so the loop ends with the shorter list:
    // five renderers and four layers give four pairs. A part without a renderer or layer is
    // skipped, and one without a collider is still a target but cannot be hit by the ray.
    for (size_t i = 0; i < toy->meshRenderersWithColliders.size() && i < toy->partPaintings.size(); ++i) {
        const auto& part = toy->meshRenderersWithColliders[i];
        engine::paint::PaintLayer* layer = toy->partPaintings[i].layer.get();
        if (!part.renderer || !layer) continue;
        targets.push_back({layer, part.renderer->transform().localToWorldMatrix()});
        if (part.paintingCollider) layerOf[part.paintingCollider.get()] = layer;
    }
    engine::paint::PaintHit hit;
    // Takes the first hit, in the order RaycastAll returns them, that belongs to a paintable part.
    // Other colliders on the ray, such as the combined shape, are not in the map and are passed
    // over.
    for (const auto& h : engine::physics::Physics::RaycastAll(ray, DragInput::kRayLength))
        if (auto it = layerOf.find(h.collider); it != layerOf.end()) {
            hit.layer = it->second;
            hit.point = h.point;
            hit.normal = h.normal;
            hit.distance = h.distance;
            break;
        }
    // The release is passed on even when no part was hit, with a null hit. All gathered parts go
    // along as targets, not just the one under the ray.
    sticker->hitScreenSticker.HandlePointer(engine::paint::PointerPhase::Up, ray, hit.layer ? &hit : nullptr, targets);
}

engine::Routine ToyStickerer::SpotCycle() {
    ReferencePulse();
    // Stays set until the final wait is over; OnSpotDisabled clears it if the cycle is cut short.
    ScreenHitPainter::isNeededTouchOffset = true;
    RightGlow();
    OnStageStarted.Invoke();
    UIController* ui = context().ui.get();
    if (ui) ui->ShowStickeringUI();
    SetPaintingCollidersEnabled(true);
    // The combined shape exists only for this cycle and is destroyed at its end.
    engine::Ref<engine::GameObject> combined;
    if (Toy* toy = SelectedToy()) {
        toy->BakeMeshCollider();
        std::vector<engine::render::SkinnedMeshRenderer*> renderers;
        for (auto& part : toy->meshRenderersWithColliders) renderers.push_back(part.renderer.get());
        if (engine::GameObject* c = toy->CombineSkinnedMeshRenderers(renderers)) {
            // The placement ray finds the toy by this shape.
            c->SetTag("Toy");
            c->SetLayer(WorkshopLayers::Toy);
            combined = c;
        }
        if (auto* capsule = toy->capsuleCollider.get()) capsule->SetEnabled(false);
        undoAllSubscription_ = toy->UndoStates().OnUndoAll.Subscribe([this] { OnUndoAll(); });
    }
    if (ui && ui->undoStickeringButton)
        undoButtonSubscription_ = ui->undoStickeringButton->onClick.Subscribe([this] { Undo(); });
    DragController* drag = context().drag.get();
    ClearCompletionFlag();
    ArmDrag(drag, {"Sticker"}, false, false, engine::vec3(0.0f, 0.4f, 0.0f));
    ArmLever(true);
    const StorageSettings* storage = engine::Assets::TryLoad<StorageSettings>(StorageSettings::ResourcePath);
    if (storage && storage->GetCurrentTask(PlayerStorage::CurrentDayIndex(), PlayerStorage::CurrentLocalLevelIndex()) !=
                       Day::Task::ToyOrder)
        ShowTutorialStep(TutorialStep, false);
    CameraEffectsHolder* effects = context().effects.get();

    while (!completionFlag()) {
        engine::GameObject* held = drag && drag->IsDragging("Sticker") ? drag->selectedObject.get() : nullptr;
        StickerHandler* sticker = held ? held->GetComponent<StickerHandler>() : nullptr;
        // Select comes before the release check, so a sticker picked up and let go within one
        // frame is already prepared.
        if (sticker && drag->isCheckedDragging) Select(sticker);
        if (engine::Input::GetMouseButtonUp(0)) StampOnRelease();
        engine::render::Camera* cam = GameController::MainCamera();
        // With nothing being dragged the camera zooms out and the selected sticker is shown again.
        // This comes after StampOnRelease, which needs the sticker as the drag left it.
        if (!sticker || !drag->isCheckedDragging || !cam) {
            if (effects) effects->StickeringZoomOut();
            co_await engine::NextFixedStep();
            if (StickerHandler* s = selectedSticker.get()) s->ShowSticker();
            co_await engine::NextFrame();
            continue;
        }
        if (effects) effects->StickeringZoomIn();
        const auto hit = engine::physics::Physics::Raycast(RaisedPointerRay(*cam), DragInput::kRayLength, mask);
        if (hit && hit->collider) {
            // There are three outcomes: over the toy the sticker is hidden and given the hit
            // point, over something else it is shown, and over nothing it is shown with the drag's
            // end animation switched on.
            drag->isNeededEndAnimation = false;
            if (hit->collider->gameObject().CompareTag("Toy"))
                sticker->HideSticker(hit->point);
            else
                sticker->ShowSticker();
        } else {
            drag->isNeededEndAnimation = true;
            sticker->ShowSticker();
        }
        co_await engine::NextFrame();
    }

    if (effects) effects->StickeringZoomOut();
    if (ui) ui->HideStickeringUI();
    ToyFaceFront();
    SetPaintingCollidersEnabled(false);
    // Undo is cut off before the record is made, so a press during the final wait cannot change
    // stickers that have already been judged.
    undoButtonSubscription_.Dispose();
    const CustomersOrder* order = context().order();
    auto record = std::make_shared<AccuracyToyStickeringData>();
    if (order) {
        // Counting by key handles repeats, and surplus copies earn nothing. An order of A, A, B
        // with A, B, B, C applied gives 1 for A and 1 for B, so 2 correct of 3 required, with 4
        // applied in total.
        std::map<ContentKey, int> ordered;
        for (ContentKey k : order->stickerKeys) ++ordered[k];
        int correct = 0;
        for (const auto& [key, count] : ordered)
            correct += std::min(count, static_cast<int>(std::count(appliedStickers.begin(), appliedStickers.end(), key)));
        record->correctRequiredCount = static_cast<int>(order->stickerKeys.size());
        record->correctAppliedCount = correct;
    }
    record->totalAppliedCount = static_cast<int>(appliedStickers.size());
    record->defaultStickersCount = defaultStickersCount;
    record->paidStickersCount = paidStickersCount;
    record->rvStickersCount = rvStickersCount;
    GetBonusReward(Bar());
    GAManager::SendStickersChooseEvent(PlayerStorage::CurrentAnalyticsLevel() + 1, appliedStickers);
    ScoreAndReact(*record);
    ReleaseDrag(objectHolderDragger.get(), drag);

    co_await engine::Seconds(FinalWaitSeconds);
    usedSubscription_.Dispose();
    ScreenHitPainter::isNeededTouchOffset = false;
    // The reference is empty if there was no toy or the shape is already gone, so it is checked
    // first.
    if (engine::GameObject* c = combined.get()) engine::Destroy(c);
    Complete(record);
}

void ToyStickerer::Build(engine::GameObject& root) {
    StickererProps::Build(root);
    const FlexibleHolderTrays::Tray tray = FlexibleHolderTrays::Create(FlexibleHolderTrays::Stickers, &root.transform());
    auto* station = root.AddComponent<ToyStickerer>();
    station->objectHolderDragger = tray.dragger;
    station->contentHolder = dynamic_cast<FlexibleStickersHolder*>(tray.holder);
    // Has to follow the two assignments above, because RefreshContent returns early without the
    // dragger and the holder.
    station->RefreshContent();
}

// The tutorial step ends when a sticker lands, stamped or VIP, since both raise OnStickerSticked.
engine::Event<>* ToyStickerer::TutorialCompletingEvent(const std::string& step) {
    return step == TutorialStep ? &OnStickerSticked : nullptr;
}

}  // namespace tw
