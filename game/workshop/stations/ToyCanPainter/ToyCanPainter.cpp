/*
 * Lets the player pick a paint can and flood toy parts with it. SpotCycle sets the stage up,
 * selects tapped cans, tracks coverage and finally scores, while Update handles taps on the toy
 * and the idle highlight. A can dropped on the toy arrives through a callback given to the drag
 * controller. Both ways of painting end in Stamp, which creates a CanFloodDecal, grows its radius
 * with a tween and notes the part's colour. The selected can and decalTemplate are the shared
 * state: a can has to be selected before a stamp, since the stamp copies the template's blend.
 */
#include "game/workshop/stations/ToyCanPainter/ToyCanPainter.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/framework/Hub.h"
#include "game/services/GAManager.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIController.h"
#include "game/workshop/FlexibleHolderTrays.h"
#include "game/workshop/FlexiblePaintingCansHolder.h"
#include "game/workshop/GameController.h"
#include "game/workshop/Lever.h"
#include "game/workshop/ObjectHolderDragger.h"
#include "game/workshop/PainterCanDragController.h"
#include "game/workshop/SpotBonusProgressBarBase.h"
#include "game/workshop/StartDragPosition.h"
#include "game/workshop/Toy.h"
#include "game/workshop/stations/ToyCanPainter/CanFloodDecal.h"
#include "game/workshop/stations/ToyCanPainter/ToyCanPainterProps.h"

namespace tw {

using engine::vec3;

namespace {
const vec3 kCanTilt{60.0f, 0.0f, 0.0f};
constexpr float kTiltSeconds = 0.15f;
// A tapped can travels for 0.2 s and then tilts down and back for 0.15 s each, 0.5 s in all.
constexpr float kCanToToySeconds = 0.2f;

// A missing camera gives the same empty result as a ray that hits nothing, so callers have one
// case to test.
std::optional<engine::physics::RaycastHit> PointerHit() {
    engine::render::Camera* cam = GameController::MainCamera();
    if (!cam) return std::nullopt;
    return engine::physics::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()),
                                             DragInput::kRayLength, engine::physics::Physics::kAllLayers);
}

vec3 PointerRayDirection() {
    engine::render::Camera* cam = GameController::MainCamera();
    // The fallback is a unit vector, because Stamp builds a rotation from it and needs a direction
    // with length.
    return cam ? cam->ScreenPointToRay(engine::Input::mousePosition()).direction : vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace

// PartOf returns an optional, so the test asks whether a part was found; part index 0 counts as a
// hit.
bool ToyCanPainter::IsToy(const engine::physics::RaycastHit& hit) const {
    // The toy's pick capsule is off while the cans work: its parts' painting colliders are the toy.
    return hit.collider && (hit.collider->gameObject().CompareTag("Toy") || PartOf(hit.collider));
}

// Null when there is no UI or the bar is of another type; the loop in SpotCycle then skips the
// slider.
SpotBonusProgressBarBase* ToyCanPainter::Bar() const {
    UIController* ui = context().ui.get();
    return ui ? dynamic_cast<SpotBonusProgressBarBase*>(ui->paintingCanSpotBonusProgressBar.get()) : nullptr;
}

// The reference is cached after the first find, with the context tried before a scene-wide search.
// An empty reference is looked up again on the next call.
PainterCanDragController* ToyCanPainter::CanDrag() {
    if (!dragController) dragController = context().canDrag;
    if (!dragController) dragController = engine::FindObjectOfType<PainterCanDragController>();
    return dragController.get();
}

// The old cans are cleared first, so a repeated refresh replaces the tray's content and doesn't
// add to it.
void ToyCanPainter::RefreshContent() {
    FlexiblePaintingCansHolder* holder = contentHolder.get();
    if (!holder) return;
    holder->ClearContent();
    holder->SetContent(TrayContentKeys("PaintingCan"));
}

void ToyCanPainter::OnSpotEnabled() {
    ObjectHolderDragger* tray = objectHolderDragger.get();
    FlexiblePaintingCansHolder* holder = contentHolder.get();
    if (tray && holder) FlexibleHolderTrays::ShapePath(*tray, *holder, transform().position().x);
}

// Maps a collider to a part index by a linear search over main and additional colliders. Stamp
// uses the same index for the part's renderer and its paint layer, so both lists must keep the
// same order.
std::optional<size_t> ToyCanPainter::PartOf(const engine::physics::Collider* collider) const {
    Toy* toy = SelectedToy();
    if (!toy || !collider) return std::nullopt;
    for (size_t i = 0; i < toy->meshRenderersWithColliders.size(); ++i) {
        const auto& part = toy->meshRenderersWithColliders[i];
        if (part.paintingCollider.get() == collider) return i;
        for (const auto& extra : part.additionalPaintingCollider)
            if (extra.get() == collider) return i;
    }
    return std::nullopt;
}

// The gate keeps taps from painting before SpotCycle has prepared the toy and after it has begun
// to tear down.
void ToyCanPainter::Update() {
    if (!isCycleStarted) return;
    HandleTapToyPainting();
    HandleToyHighlighting();
}

// Reached by a tap on a can, from the loop in SpotCycle, and by a drop, from
// HandleDropToyPainting.
void ToyCanPainter::HandleCanSelection(ColorCanHandler& can) {
    OnPaintingCanTaken.Invoke();
    ShowTutorialStep(TapOnToyTutorialStep, false);
    Hub::PlaySFXUiclick.Fire();
    selectedCan = &can;
    // Changes the template only. Floods already growing hold their own copy and finish in the
    // colour they started with.
    decalTemplate.blend = engine::paint::PaintBlend::ReplaceCustom(can.Fill.color, can.Fill.texture, engine::vec4(1.0f));
    SetBrushTopColor(can.Fill.color);
}

void ToyCanPainter::SetBrushTopColor(const engine::Color& colour) {
    brushTopMaterialPropertyBlock.SetColor("_Color", colour);
    if (engine::render::MeshRenderer* r = brushTopRenderer.get()) r->SetPropertyBlock(brushTopMaterialPropertyBlock);
}

// Restarts the idle period: the blinking stops, and HandleToyHighlighting waits the full delay
// again.
void ToyCanPainter::NoteInput() {
    if (Toy* toy = SelectedToy()) toy->StopClearPartHighlighting();
    lastInputTime = engine::Time::time();
    isHighlightTriggered = false;
}

// The drag controller calls this through the callback set in SpotCycle. True means the can was
// dropped on the toy; taps are refused here because the cycle's loop deals with them.
bool ToyCanPainter::HandleDropToyPainting() {
    PainterCanDragController* drag = CanDrag();
    if (!drag || drag->IsTap()) return false;
    engine::GameObject* released = drag->selectedObject.get();
    ColorCanHandler* can = released ? released->GetComponent<ColorCanHandler>() : nullptr;
    if (!can) return false;
    // Comes before the hit test, so a can released beside the toy still becomes the selected one.
    HandleCanSelection(*can);
    const auto hit = PointerHit();
    if (!hit) return false;
    if (!IsToy(*hit)) return false;
    NoteInput();
    // The can is already at the toy, so the tap path's flight is left out and only the tilt plays
    // below.
    Stamp(*hit, PointerRayDirection(), false);
    engine::tween::Sequence(*released)
        .Append(engine::tween::LocalRotate(released->transform(), kCanTilt, kTiltSeconds))
        .Append(engine::tween::LocalRotate(released->transform(), vec3(0.0f), kTiltSeconds));
    return true;
}

// Paints when press and release land on the same object within TapSeconds. Longer presses and
// slides from one collider to another paint nothing.
void ToyCanPainter::HandleTapToyPainting() {
    if (!selectedCan) return;
    const bool down = engine::Input::GetMouseButtonDown(0), up = engine::Input::GetMouseButtonUp(0);
    if (!down && !up) return;
    const auto hit = PointerHit();
    if (!hit || !IsToy(*hit)) return;
    engine::GameObject* part = &hit->collider->gameObject();
    if (down) {
        tempSelectedPart = part;
        // Real time, so the length of a tap isn't affected by a changed game speed.
        tempSelectedPartTime = engine::Time::realtimeSinceStartup();
        return;
    }
    if (tempSelectedPart.get() != part) return;
    if (engine::Time::realtimeSinceStartup() - tempSelectedPartTime >= TapSeconds) return;
    Stamp(*hit, PointerRayDirection(), true);
}

// Flies the last used can to the tapped point, tilts it there and puts it back. It counts as input
// even when there is no can to move.
void ToyCanPainter::HandlePaintingBrushPosition(const engine::physics::RaycastHit& hit) {
    NoteInput();
    PainterCanDragController* drag = CanDrag();
    engine::GameObject* can = drag ? drag->lastBrush.get() : nullptr;
    if (!can) return;
    engine::Transform& t = can->transform();
    // The stored start is preferred to the present position: on a second tap during the flight the
    // present position would be somewhere in mid-air, and the can would be left there.
    const vec3 home = can->GetComponent<StartDragPosition>() ? can->GetComponent<StartDragPosition>()->localStartPosition
                                                             : t.localPosition();
    // The callback runs about half a second later, so it holds a reference it can test in case the
    // can is gone by then.
    engine::Ref<engine::GameObject> ref = can;
    engine::tween::Sequence(*can)
        .Append(engine::tween::Move(t, hit.point, kCanToToySeconds))
        .Append(engine::tween::LocalRotate(t, kCanTilt, kTiltSeconds))
        .Append(engine::tween::LocalRotate(t, vec3(0.0f), kTiltSeconds))
        .AppendCallback([ref, home] {
            if (ref) ref->transform().SetLocalPosition(home);
        });
}

// Turns a hit into a growing flood on one part. Painting itself is done by the decal's LateUpdate;
// this method sets it up, records the colour and drives the radius.
void ToyCanPainter::Stamp(const engine::physics::RaycastHit& hit, const vec3& rayDirection, bool tapPath) {
    Toy* toy = SelectedToy();
    const std::optional<size_t> part = PartOf(hit.collider);
    // A hit on the toy but on none of its parts' colliders paints and records nothing.
    if (!toy || !part || *part >= toy->partPaintings.size()) return;
    if (tapPath) HandlePaintingBrushPosition(hit);
    // Uses the parent of painterStartPosition when there is one and the station otherwise.
    // Position and rotation are set after parenting, in world space.
    engine::GameObject* parent = painterStartPosition && painterStartPosition->transform().parent()
                                     ? &painterStartPosition->transform().parent()->gameObject()
                                     : &gameObject();
    engine::GameObject* instance = engine::GameObject::Create("CanFloodDecal", &parent->transform());
    instance->transform().SetPosition(hit.point);
    instance->transform().SetRotation(engine::LookRotation(rayDirection));
    auto* flood = instance->AddComponent<CanFloodDecal>();
    // A copy, so that each flood has its own radius, layer and blend.
    flood->painter = decalTemplate;
    flood->painter.radius = StartRadius;
    flood->painter.targetLayer = toy->partPaintings[*part].layer.get();
    flood->part = toy->meshRenderersWithColliders[*part].renderer.get();
    UpdateToyAccuracyData(*part);
    Hub::PlaySFXSticker.Fire();
    // The tween can outlast both the decal and the station, so its callbacks test references and
    // hold no raw pointers. With the decal gone the getter answers EndRadius, which leaves nothing
    // to grow.
    engine::Ref<CanFloodDecal> ref = flood;
    engine::Ref<ToyCanPainter> self = this;
    engine::tween::To([ref] { return ref ? ref->painter.radius : EndRadius; },
                      [ref](float r) {
                          if (ref) ref->painter.radius = r;
                      },
                      EndRadius, FloodSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(instance)
        .OnComplete([ref, self] {
            if (ref) {
                ref->Paint();  // the last radius is painted before the decal goes
                engine::Destroy(&ref->gameObject());
            }
            if (self) self->tempSelectedPart.Reset();
        });
}

// Fires once after delay seconds without input; NoteInput clears the mark and arms it again.
void ToyCanPainter::HandleToyHighlighting() {
    if (isHighlightTriggered || engine::Time::time() - lastInputTime < delay) return;
    if (Toy* toy = SelectedToy()) toy->TriggerClearPartHighlighting();
    isHighlightTriggered = true;
}

// Keeps one entry per part, with the last can winning. Part 2 in red, part 0 in blue, then part 2
// in blue leaves two entries, both blue, and red no longer counts.
void ToyCanPainter::UpdateToyAccuracyData(size_t part) {
    OnPaintingCanUsed.Invoke();
    const ContentKey key = selectedCan ? selectedCan->GetContentKey() : ContentKey::None;
    auto it = std::find_if(usedColors.begin(), usedColors.end(), [part](const auto& e) { return e.first == part; });
    if (it != usedColors.end())
        it->second = key;
    else
        usedColors.emplace_back(part, key);
}

// Orders other than toy and repair orders have no colour to match and pass. For those two the
// wanted colour must be on at least one part; further colours do no harm, and an unpainted toy
// fails.
bool ToyCanPainter::HasCorrectColor(CustomersOrder::OrderType type, ContentKey correctCanColor,
                                    const std::vector<ContentKey>& used) {
    if (type != CustomersOrder::OrderType::ToyOrder && type != CustomersOrder::OrderType::ToyRepair) return true;
    return std::find(used.begin(), used.end(), correctCanColor) != used.end();
}

// Prepares toy, UI and drag, loops until the lever sets the completion flag, then undoes the setup
// and scores.
engine::Routine ToyCanPainter::SpotCycle() {
    const CustomersOrder* order = context().order();
    // Without an order the stage is treated as a toy order.
    orderType_ = order ? order->orderType : CustomersOrder::OrderType::ToyOrder;
    const ContentKey correctCanColor = order ? order->correctCanColor : ContentKey::None;
    ReferencePulse();
    Toy* toy = SelectedToy();
    if (toy)
        for (auto& part : toy->meshRenderersWithColliders)
            for (auto& extra : part.additionalPaintingCollider)
                if (extra) extra->SetEnabled(true);
    isCycleStarted = true;
    lastInputTime = engine::Time::time();  // the idle blink counts from the cycle's start
    isHighlightTriggered = false;
    if (toy) {
        // Existing layers are kept, so paint from an earlier station survives; a repair toy, for
        // example, had its painting activated when the bath station built it.
        if (toy->partPaintings.empty()) toy->ActivatePainting();
        toy->BakeMeshCollider();
        // Off so that the pointer's ray reaches the parts' own colliders, which Stamp needs to
        // know the part.
        if (auto* capsule = toy->capsuleCollider.get()) capsule->SetEnabled(false);
    }
    if (paintingBrushTransform) brushStartPosition_ = paintingBrushTransform->transform().localPosition();
    RightGlow();
    OnStageStarted.Invoke();
    UIController* ui = context().ui.get();
    if (ui) ui->ShowPaintingCanUI();
    SetPaintingCollidersEnabled(true);
    ClearCompletionFlag();
    // The lever is listened to from now on; its button shows once the toy is painted enough.
    if (Lever* lever = context().lever.get())
        leverSubscription_ = lever->OnLevelPressed.Subscribe([this] { SetCompletionFlag(); });
    selectedCan.Reset();
    coverage = 0.0f;
    ShowTutorialStep(TutorialStep, false);
    PainterCanDragController* drag = CanDrag();
    if (drag) {
        drag->lastBrush.Reset();
        drag->isTrackingTap = true;
        // Holds a reference to the station rather than this, and answers false once the station is
        // gone. It is cleared again after the loop.
        drag->toyCanPainter = [self = engine::Ref<ToyCanPainter>(this)] {
            return self ? self->HandleDropToyPainting() : false;
        };
        drag->StartDraggingObject(CanTag, false);
    }
    if (ObjectHolderDragger* tray = objectHolderDragger.get()) tray->isCanDrag = true;

    bool leverShown = false;
    while (!completionFlag()) {
        toy = SelectedToy();
        coverage = toy ? std::clamp(static_cast<float>(toy->Coverage()), 0.0f, 1.0f) : 0.0f;
        // The button is shown once, on the first pass above LeverCoverage, and isn't withdrawn if
        // coverage falls later.
        if (coverage > LeverCoverage && !leverShown && ui) {
            ui->ShowNextStageButton(true);
            leverShown = true;
        }
        if (SpotBonusProgressBarBase* bar = Bar()) bar->UpdateSliderValue(coverage);
        // Only taps are handled here; a dragged can is selected on release through the callback.
        if (drag && drag->IsDragging(CanTag) && drag->IsTap())
            if (auto* can = drag->selectedObject->GetComponent<ColorCanHandler>()) HandleCanSelection(*can);
        co_await engine::NextFrame();
    }

    leverSubscription_.Dispose();
    toy = SelectedToy();
    if (toy) toy->StopClearPartHighlighting();
    if (ui) ui->HidePaintingCanUI();
    // Stops Update's tap painting before the results are read.
    isCycleStarted = false;
    StopAllRoutines();
    ToyFaceFront();
    SetPaintingCollidersEnabled(false);
    GetBonusReward(Bar());
    auto record = std::make_shared<AccuracyToyCanPaintingData>();
    // Only the colours are copied, one for each painted part, so a colour used on two parts
    // appears twice.
    for (const auto& [part, key] : usedColors) record->usedColors.push_back(key);
    record->hasCorrectColor = HasCorrectColor(orderType_, correctCanColor, record->usedColors);
    // The value of the loop's last pass; paint that a flood adds after that isn't counted.
    record->paintedPercent = coverage;
    GAManager::SendCansChooseEvent(PlayerStorage::CurrentAnalyticsLevel() + 1, record->usedColors);
    ScoreAndReact(*record);
    ReleaseDrag(objectHolderDragger.get(), nullptr);
    if (drag) {
        drag->StopDraggingObject(true);
        drag->toyCanPainter = nullptr;
        drag->isTrackingTap = false;
    }
    // Reverses the enabling done at the start of the cycle.
    if (toy)
        for (auto& part : toy->meshRenderersWithColliders)
            for (auto& extra : part.additionalPaintingCollider)
                if (extra) extra->SetEnabled(false);

    co_await engine::Seconds(FinalWaitSeconds);
    // Completion waits for FinalWaitSeconds after the reaction, with the record kept alive by its
    // shared pointer.
    Complete(record);
}

// The template gets its any-facing setup before the props are built; HandleCanSelection later
// changes only its blend.
void ToyCanPainter::Build(engine::GameObject& root) {
    auto* station = root.AddComponent<ToyCanPainter>();
    station->decalTemplate = CanFloodDecal::Template();
    ToyCanPainterProps::Build(*station);
}

}  // namespace tw
