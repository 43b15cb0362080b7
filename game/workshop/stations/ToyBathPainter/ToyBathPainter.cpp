/*
 * A coroutine, SpotCycle, and the per-frame Update share the bath stage through flags and
 * pathDistance. SpotCycle builds the repair toy if the order needs one, lays the path, handles
 * dropped bombs until the completion flag is set, and then scores. Update moves the toy: a pull or
 * a tap leads to SinkToy, whose tween sets isToyInWater, and from then on PaintToy counts the hold
 * and dyes. A full hold starts the rise tween and AfterDip side by side, and LeverAfterDip waits
 * for both. The toy's tweens all go through pathTween_, killed before the next one starts, so two
 * never write pathDistance at once.
 */
#include "game/workshop/stations/ToyBathPainter/ToyBathPainter.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/Hub.h"
#include "game/services/Analytics.h"
#include "game/services/GAManager.h"
#include "game/state/CustomersOrder.h"
#include "game/state/PlayerStorage.h"
#include "game/state/StorageSettings.h"
#include "game/ui/UIController.h"
#include "game/workshop/DragController.h"
#include "game/workshop/GameController.h"
#include "game/workshop/Toy.h"
#include "game/workshop/WorkshopLayers.h"
#include "game/workshop/stations/ToyBathPainter/BathTub.h"
#include "game/workshop/stations/ToyBathPainter/BrokenLook.h"

namespace tw {

namespace {
// The step names are shared by ShowTutorialStep and TutorialCompletingEvent, so a step shown here
// finds the event that ends it.
constexpr const char* DropBombStep = "DropBombInWaterTutorialStep";
constexpr const char* DropToyStep = "DropToyInWaterTutorialStep";
constexpr const char* HoldToyStep = "HoldToyInWaterTutorialStep";

// Switching the object off and on again makes an effect that is already active start over. An
// empty reference is ignored.
void Restart(const engine::Ref<engine::GameObject>& effect) {
    if (engine::GameObject* e = effect.get()) {
        e->SetActive(false);
        e->SetActive(true);
    }
}
// May be null when the asset can't be loaded, so callers have to test it.
const StorageSettings* Catalogue() {
    return engine::Assets::TryLoad<StorageSettings>(StorageSettings::ResourcePath);
}
}  // namespace

void ToyBathPainter::Awake() {
    // Clears one bit and leaves the other 31 set: if Brush were layer 8, the mask would be
    // 0xFFFFFEFF. SpotCycle's ray then passes through brushes when it looks for the tub.
    maskForBathBomb = ~(1u << WorkshopLayers::Brush);
}

// Called by AfterDip rather than at the drop, so a bomb counts for the score only after a
// completed hold. A later dip overwrites the earlier choice.
void ToyBathPainter::UpdateToyAccuracyData(const BathBombColorHandler& bomb) {
    selectedBathBomb = bomb.GetContentKey();
    isPainted = true;
    bathBombType = ItemTypeRewardedVideoFirst(selectedBathBomb);
}

// The one place that turns pathDistance into a position. The distance is clamped to the path, so 0
// is the belt end and the full length is the water end.
void ToyBathPainter::PlaceToy() {
    if (Toy* toy = SelectedToy())
        toy->transform().SetPosition(pathToBath.GetPointAtDistance(std::clamp(pathDistance, 0.0f, pathToBath.length())));
}

// Runs at the head of SpotCycle and does nothing unless the order is a repair. The new toy is
// handed to the context, from where the rest of the workshop picks it up.
void ToyBathPainter::PrepareToy() {
    const CustomersOrder* order = context().order();
    if (!order || order->orderType != CustomersOrder::OrderType::ToyRepair) return;
    const StorageSettings* storage = Catalogue();
    // Each lookup depends on the one before, so a missing catalogue, toy row or prefab all end as
    // a null prefab and share the single error exit below.
    const StorageSettings::ToyData* data = storage ? storage->FindToyData(order->toyKey) : nullptr;
    const engine::Prefab* prefab = data ? engine::Prefab::Find(data->toy) : nullptr;
    engine::GameObject* holder = context().toyHolder();
    if (!prefab || !holder) {
        engine::Log::Error("No data found with key ={0} in {1}", ContentKeyName(order->toyKey), "StorageSettings");
        return;
    }
    engine::GameObject* go = prefab->Instantiate(&holder->transform());
    Toy* toy = go ? go->GetComponent<Toy>() : nullptr;
    if (!toy) return;
    toy->transform().SetLocalPosition(engine::vec3(0.0f));
    toy->transform().SetLocalEulerAngles(engine::vec3(0.0f, 180.0f, 0.0f));  // facing the camera
    const engine::vec3 s = storage->FindChooseSpotScale(order->toyKey);
    toy->transform().SetLocalScale(s);
    // The capsule takes its factor from s.x alone, which presumes a uniform scale. At 0.8 a height
    // of 2.0 becomes 1.6.
    if (auto* capsule = toy->capsuleCollider.get()) {
        capsule->SetCenter(capsule->center() * s.x);
        capsule->SetHeight(capsule->height() * s.x);
        capsule->SetRadius(capsule->radius() * s.x);
    }
    // Cancels the toy's own scale for the children that must keep their size: 0.8 gives 1.25, and
    // 0.8 * 1.25 is 1. A zero in the scale would divide by zero, which is why CheckRepairOrders
    // reports it.
    const engine::vec3 inverse = 1.0f / s;
    for (auto& part : toy->meshRenderersWithColliders)
        if (auto* c = part.paintingCollider.get()) c->transform().SetLocalScale(inverse);
    if (engine::GameObject* lock = toy->lockRoot.get()) lock->transform().SetLocalScale(inverse);
    context().SetToy(toy);
    toy->InitTransform();
    toy->FillToy(999.0f);
    for (ContentKey key : order->toyRepairInitAccsesoiresKeys) {
        const StorageSettings::AccesoirTemplate* a = storage->FindAccesoir(key);
        if (!a) continue;  // the catalogue logs the miss
        toy->SetAccesoir(key, a->location);
    }
    toy->SetTexture(BrokenLook::Texture(order->toyRepairInitTexture));
    toy->ActivatePainting();
    toy->SetHipToStartPosition();
}

// Reached from Update in two ways: releasing the toy far enough down or after a quick tap, or
// pulling it past half the path. OnToyInWater fires as the sinking starts, while isToyInWater
// turns true only on arrival.
void ToyBathPainter::SinkToy() {
    // Stays false through the sinking, the hold and the start of the rise; AfterDip sets it again.
    // Until then Update ignores grabs and releases on the belt side.
    canDragToy = false;
    toyIsSelected = false;
    OnToyInWater.Invoke();
    Hub::PlaySFXPainting.Fire();
    // Each dip starts its hold from zero, whatever time an earlier one gathered.
    currentTimeInWater = 0.0f;
    pathTween_.Kill();
    // Speed-based, so the time depends on the distance left: from 2 on a path of 7.5 units, the
    // remaining 5.5 take one second at PathSpeed.
    pathTween_ = engine::tween::To([this] { return pathDistance; },
                                   [this](float d) {
                                       pathDistance = d;
                                       PlaceToy();
                                   },
                                   pathToBath.length(), PathSpeed)
                     .SetSpeedBased()
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(*this)
                     .OnComplete([this] {
                         // Hands control from the pulling half of Update to PaintToy. The trigger
                         // makes Update show the tutorial step once for this arrival.
                         isToyInWater = true;
                         toyInWaterTrigger = true;
                     });
    engine::tween::DelayedCall(0.3f, [this] { Restart(wavesParticle); }).SetTarget(*this);
}

// Takes the toy back to the belt after a release that didn't count as a dip.
void ToyBathPainter::BringBack() {
    pathTween_.Kill();
    pathTween_ = engine::tween::To([this] { return pathDistance; },
                                   [this](float d) {
                                       pathDistance = d;
                                       PlaceToy();
                                   },
                                   0.0f, PathSpeed)
                     .SetSpeedBased()
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(*this)
                     .OnComplete([this] {
                         // Grabbing the toy hides the next-stage button, so a toy that has already
                         // been dyed gets it back here. This also covers a release during the rise
                         // after a dip: it replaces the rise tween, whose own completion would
                         // have set riseDone_.
                         if (isPainted && isRunningCycle)
                             if (UIController* ui = context().ui.get()) ui->ShowNextStageButton(false);
                     });
}

// Called from both the rise tween's completion and the end of AfterDip, so whichever finishes last
// shows the button. On a path of 5 units the rise takes 1 s against the 0.65 s step, so the rise
// decides; at 2 units it takes 0.4 s and AfterDip does.
void ToyBathPainter::LeverAfterDip() {
    // Only once the toy is up and the dip's own step has run (re-armed, recorded).
    if (!riseDone_ || !dipStepDone_ || !isRunningCycle) return;
    if (UIController* ui = context().ui.get()) ui->ShowNextStageButton(false);
}

// Runs beside the rise tween after a completed hold. Its handle is kept in afterDip_ so that a new
// dip or the end of the cycle can stop it.
engine::Routine ToyBathPainter::AfterDip(bool withBomb) {
    co_await engine::Seconds(DipStepSeconds);
    ArmDrag(context().drag.get(), {"BathBomb"}, true, true);
    canDragToy = true;
    Hub::StopSound.Fire();
    // The reference is tested after the wait, since the bomb could have been destroyed in the
    // meantime. Recording comes before the lever can show, so a player who leaves at once still
    // has the dip scored.
    if (withBomb && bombInWater) UpdateToyAccuracyData(*bombInWater);
    dipStepDone_ = true;
    LeverAfterDip();
}

// Called on each held frame with the fraction of the hold done. Nothing is painted until a dropped
// bomb has given waterDecal a texture.
void ToyBathPainter::Dye(float progress) {
    Toy* toy = SelectedToy();
    if (!toy || !waterDecal.texture) return;
    // The dye climbs from the bottom of the tub to the water line while the finger holds.
    const float bottom = waterLevel - 1.6f, top = bottom + (waterLevel - bottom) * std::clamp(progress, 0.0f, 1.0f);
    // At zero progress the band has no height and there is nothing to paint.
    if (!(top > bottom)) return;
    std::vector<engine::paint::PaintTarget> targets;
    // Renderers and paint layers are matched by index, so the loop stops at the shorter list. A
    // part without a renderer is left out.
    for (size_t i = 0; i < toy->meshRenderersWithColliders.size() && i < toy->partPaintings.size(); ++i)
        if (auto* r = toy->meshRenderersWithColliders[i].renderer.get())
            targets.push_back({toy->partPaintings[i].layer.get(), r->transform().localToWorldMatrix()});
    const engine::vec3 at = toy->transform().position();
    const float half = 0.5f * (top - bottom);
    // The decal looks straight down, so its depth axis is the vertical and the third scale below
    // sets the height of the dyed band. Straight down can't pair with the usual up vector, hence
    // the z axis as up.
    const engine::quat down = engine::LookRotation(engine::vec3(0.0f, -1.0f, 0.0f), engine::vec3(0.0f, 0.0f, 1.0f));
    // Dividing by the radius turns the half height into a scale: 0.4 with a radius of 0.5 gives
    // 0.8.
    waterDecal.Paint(targets, engine::vec3(at.x, bottom + half, at.z), down,
                     engine::vec3(1.0f, 1.0f, half / waterDecal.radius));
}

// Update calls this on each frame that isToyInWater is set. A press starts the hold, held frames
// add time and dye, and the frame that reaches neededTimeToBeInWater sends the toy up.
void ToyBathPainter::PaintToy() {
    UIController* ui = context().ui.get();
    if (ui) {
        ui->SetBathBombPaintingHintActive(true);
        ui->HideNextStageButton();
    }
    DragController* drag = context().drag.get();
    // A press that picks up another bomb must not count as the start of the hold.
    const bool bombDragged = drag && drag->IsDragging("BathBomb");
    if (engine::Input::GetMouseButtonDown(0) && isBombInWater && !bombDragged) {
        Analytics::SendEvent(AnalyticsEvent::bath_bomb_timer);
        startedPainting = true;
        Hub::PlaySFXTimerloop.Fire();
    }
    // The time is kept on release, so the hold may be done in pieces: 0.9 s, a pause, then 0.6 s
    // more fills the 1.5 s. SinkToy or picking up another bomb sets it back to zero.
    if (engine::Input::GetMouseButton(0) && startedPainting && isBombInWater) {
        UpdateVibrationPulse(true);
        currentTimeInWater += engine::Time::deltaTime();
        if (ui) ui->UpdateBathBombProgressCircle(currentTimeInWater / neededTimeToBeInWater, true);
        Dye(currentTimeInWater / neededTimeToBeInWater);
    }
    if (engine::Input::GetMouseButtonUp(0) && startedPainting && isBombInWater) {
        Hub::StopSound.Fire();
        engine::platform::Haptics::Stop();
    }
    // Everything below runs once per dip, because startedPainting is cleared there.
    if (!startedPainting || currentTimeInWater < neededTimeToBeInWater) return;

    const bool withBomb = isBombInWater;
    if (Toy* toy = SelectedToy(); toy && withBomb) {
        toy->SetTexture(nullptr);  // the broken look washes off
        toy->UnsetAllAccesoriesForBathSpot();
    }
    engine::platform::Haptics::Stop();
    // Completes the tutorial's hold step, as TutorialCompletingEvent maps it.
    OnToyOnConveyor.Invoke();
    // Stops Update from calling PaintToy again. canDragToy is still false, so the toy can't be
    // grabbed until AfterDip has run its step.
    isToyInWater = false;
    startedPainting = false;
    if (ui) {
        ui->SetBathBombPaintingHintActive(false);
        ui->UpdateBathBombProgressCircle(0.0f, false);
    }
    // Both halves of the lever's condition must be cleared before the tween and the routine start,
    // or marks left from an earlier dip would show the button too soon.
    riseDone_ = dipStepDone_ = false;
    pathTween_.Kill();
    pathTween_ = engine::tween::To([this] { return pathDistance; },
                                   [this](float d) {
                                       pathDistance = d;
                                       PlaceToy();
                                   },
                                   0.0f, RiseSpeed)
                     .SetSpeedBased()
                     .SetEase(engine::Ease::OutSine)
                     .SetTarget(*this)
                     .OnComplete([this] {
                         riseDone_ = true;
                         LeverAfterDip();
                     });
    Restart(wavesParticle);
    afterDip_.Stop();
    afterDip_ = StartRoutine(AfterDip(withBomb));
}

// Splits by state: in the water only the hold is handled, otherwise the grabbing and pulling on
// the path. Between SinkToy and arrival neither applies, and the tween alone moves the toy.
void ToyBathPainter::Update() {
    if (isToyInWater) {
        if (toyInWaterTrigger) {
            toyInWaterTrigger = false;
            // Once a bomb has been taken the next step is to hold; a toy that arrives first is
            // answered with the step for dropping a bomb.
            ShowTutorialStep(bathBombColorHandler ? HoldToyStep : DropBombStep, false);
        }
        PaintToy();
        return;
    }
    if (!isRunningCycle || !canDragToy || !SelectedToy()) return;
    DragController* drag = context().drag.get();
    // Tested before the toy's tag, so a release counts even when the pointer has slid off the toy.
    if (engine::Input::GetMouseButtonUp(0)) {
        // On a path of 6 units a release beyond 2 sinks the toy. A press shorter than
        // QuickTapSeconds sinks it from anywhere; other releases bring it back.
        if (toyIsSelected && (pathDistance > pathToBath.length() / 3.0f || tapTime < QuickTapSeconds))
            SinkToy();
        else
            BringBack();
        tapTime = 0.0f;
        toyIsSelected = false;
        return;
    }
    // With the pointer off the toy a pull pauses and lastMousePosition keeps its value, so the
    // next frame back on the toy applies the whole change at once.
    if (!drag || drag->GetRaycastedTag() != "Toy") return;
    engine::render::Camera* cam = GameController::MainCamera();
    if (!cam) return;
    // Taken at a fixed distance along the ray, so that successive points can be compared and their
    // difference in y gives the pull.
    const engine::vec3 point = cam->ScreenPointToRay(engine::Input::mousePosition()).GetPoint(DragInput::kPointerRayDistance);
    if (engine::Input::GetMouseButtonDown(0) && !DragInput::PointerOverUI()) {
        if (UIController* ui = context().ui.get()) ui->HideNextStageButton();
        // Without this a running return tween would go on writing pathDistance against the finger.
        pathTween_.Kill();
        toyIsSelected = true;
        lastMousePosition = point;
    }
    if (engine::Input::GetMouseButton(0) && toyIsSelected) {
        tapTime += engine::Time::deltaTime();
        // Moving the pointer down raises the distance, threefold: a drop of 0.2 units adds 0.6
        // along the path.
        pathDistance = std::clamp(pathDistance + (lastMousePosition.y - point.y) * 3.0f, 0.0f, pathToBath.length());
        PlaceToy();
        lastMousePosition = point;
        // Past half the path the toy sinks by itself, without waiting for the release.
        if (pathDistance > pathToBath.length() * 0.5f) SinkToy();
    }
}

// Sets the stage up, handles bombs until the completion flag is raised, then tears down, scores
// and completes. Toy movement goes on in Update meanwhile, which is why isRunningCycle is set only
// after the path exists.
engine::Routine ToyBathPainter::SpotCycle() {
    PrepareToy();
    isBombInWater = false;
    bombInWater.Reset();
    selectedBathBomb = ContentKey::None;
    Toy* toy = SelectedToy();
    if (toy) {
        toy->BakeMeshCollider();
        // The path starts where the toy stands on the belt.
        std::vector<engine::vec3> points = BathTub::PathPoints(transform());
        // Distance 0 now equals the toy's present position, so the first PlaceToy doesn't make it
        // jump. PathPoints must give at least one point.
        points.front() = toy->transform().position();
        pathToBath = engine::path::BezierPath(points);
    }
    pathDistance = 0.0f;
    if (engine::GameObject* water = paintedWaterPlane.get()) waterLevel = water->transform().position().y;
    UIController* ui = context().ui.get();
    if (ui) ui->SetBathBombPanelActive(true);
    OnStageStarted.Invoke();
    isRunningCycle = true;
    SetPaintingCollidersEnabled(true);
    ClearCompletionFlag();
    ArmLever(false);
    if (ui) ui->HideNextStageButton();
    DragController* drag = context().drag.get();
    if (drag) drag->isTrackingTap = true;
    ShowTutorialStep(DropBombStep, false);

    while (!completionFlag()) {
        // Armed again on each pass, so the bombs can be picked up again after a drop has stopped
        // the dragging.
        ArmDrag(drag, {"BathBomb"}, true, true);
        engine::GameObject* held = drag && drag->IsDragging("BathBomb") ? drag->selectedObject.get() : nullptr;
        BathBombColorHandler* bomb = held ? held->GetComponent<BathBombColorHandler>() : nullptr;
        if (bomb) {
            // Another bomb needs its own full hold, so time gathered with the previous one is
            // dropped.
            currentTimeInWater = 0.0f;
            bathBombColorHandler = bomb;
            BathBombColorHandler::StopAnimateBounce();
            startDragPosition = held->GetComponent<StartDragPosition>();
        }
        engine::render::Camera* cam = GameController::MainCamera();
        std::optional<engine::physics::RaycastHit> hit;
        if (cam)
            hit = engine::physics::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()),
                                                    DragInput::kRayLength, maskForBathBomb);
        const bool onBath = hit && hit->collider && hit->collider->gameObject().CompareTag("Bath");
        // A bomb goes in either when it is dragged over the tub or when it is merely tapped. A
        // non-null bomb implies a non-null drag here.
        if (bomb && (onBath || drag->IsTap())) {
            // Lets PaintToy accept a hold; before this, presses with the toy in the water do
            // nothing.
            isBombInWater = true;
            bombInWater = bomb;
            OnBombInWater.Invoke();
            Analytics::SendEvent(AnalyticsEvent::bath_bomb_picked, {{"bath_bomb_name", ContentKeyName(bomb->GetContentKey())}});
            engine::Transform* ball = held->transform().GetChild(0);
            drag->StopDraggingObject(false);
            if (ball && bathPointForBombs)
                engine::tween::Jump(*ball, bathPointForBombs->transform().position(), 0.4f, 1, 0.65f);
            engine::tween::DelayedCall(0.4f, [this] { Restart(wavesParticle); }).SetTarget(*this);
            const engine::render::TexturePtr pattern = BathTub::BombTexture(bomb->GetContentKey());
            // Both the tub and the dye use the same pattern: Dye paints with it, and the water
            // plane gets it below.
            waterDecal.blend = engine::paint::PaintBlend::ReplaceCustom(engine::Color(1, 1, 1, 1), pattern);
            waterDecal.texture = pattern;
            OnDragToy.Invoke();
            Hub::PlaySFXPainting.Fire();

            // The same 0.65 is given to the jump, so the bubbles start as the bomb lands. The
            // waits in this block add up to 1.75 s, and the completion flag isn't looked at until
            // they are over.
            co_await engine::Seconds(0.65f);
            if (engine::GameObject* b = bubblesParticle.get()) b->SetActive(true);
            co_await engine::Seconds(0.4f);
            if (engine::GameObject* plane = paintedWaterPlane.get())
                if (auto* r = plane->GetComponent<engine::render::MeshRenderer>())
                    if (engine::render::Material* m = r->material().get()) {
                        m->SetMainTexture(pattern);
                        m->SetColor(BathTub::WaterColour(bomb->GetContentKey()));
                    }
            engine::tween::Kill(*ball);
            if (ball) ball->SetLocalPosition(engine::vec3(0.0f));
            // The dragged object returns to its stored start, so the same bomb can be taken again
            // on a later pass.
            if (StartDragPosition* home = held ? held->GetComponent<StartDragPosition>() : nullptr)
                held->transform().SetLocalPosition(home->localStartPosition);
            co_await engine::Seconds(0.7f);
            // The toy may already have been lowered before the bomb, in which case the step of
            // dropping it is skipped.
            ShowTutorialStep(isToyInWater ? HoldToyStep : DropToyStep, false);
        }
        co_await engine::NextFrame();
    }

    Analytics::SendEvent(AnalyticsEvent::painted_toy, {{"paint_type", "bath_bomb"}});
    Hub::StopSound.Fire();
    // A toy still moving stops where pathDistance stands, and PlaceToy makes its position agree
    // with that.
    pathTween_.Kill();
    PlaceToy();
    // LeverAfterDip and BringBack's completion test this flag, so a late callback can't bring the
    // button back once the stage is over.
    isRunningCycle = false;
    afterDip_.Stop();
    StopAllRoutines();
    if (ui) ui->HideNextStageButton();
    if (drag) {
        drag->StopDraggingObject(true);
        drag->isTrackingTap = false;
    }
    if (Toy* t = SelectedToy())
        if (auto* capsule = t->capsuleCollider.get()) capsule->SetEnabled(true);
    SetPaintingCollidersEnabled(false);
    // Shared ownership keeps the record alive across the wait below, until Complete takes it.
    auto record = std::make_shared<AccuracyToyBathPaintingData>();
    record->isPainted = isPainted;
    record->bathBombType = bathBombType;
    GAManager::SendBathBombsChooseEvent(PlayerStorage::CurrentAnalyticsLevel() + 1, selectedBathBomb);
    ScoreAndReact(*record, true);
    if (ui) ui->SetBathBombPanelActive(false);
    co_await engine::Seconds(FinalWaitSeconds);
    Complete(record);
}

// Gathers the problems of all the orders instead of stopping at the first; an empty list means
// none was found. An unknown toy on the second order is reported under repairOrders[1].toyKey.
std::vector<std::string> ToyBathPainter::CheckRepairOrders(const std::vector<CustomersOrder>& orders,
                                                           const StorageSettings& storage) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < orders.size(); ++i) {
        const CustomersOrder& o = orders[i];
        const std::string field = "repairOrders[" + std::to_string(i) + "]";
        const auto& toys = storage.allToysData;
        const auto row = std::find_if(toys.begin(), toys.end(), [&](const auto& t) { return t.key == o.toyKey; });
        if (row == toys.end()) {
            problems.push_back(field + ".toyKey: " + ContentKeyName(o.toyKey) + " is no toy of the catalogue");
        } else {
            // Tested only when the toy exists. PrepareToy divides by this scale.
            const engine::vec3 s = row->chooseSpotScale;
            if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f)
                problems.push_back(field + ".toyKey: the catalogue's chooseSpotScale of " + ContentKeyName(o.toyKey) +
                                   " has a 0");
        }
        const auto& all = storage.AllAccesoirs();
        for (ContentKey k : o.toyRepairInitAccsesoiresKeys)
            if (std::none_of(all.begin(), all.end(), [&](const auto& a) { return a.contentKey == k; }))
                problems.push_back(field + ".toyRepairInitAccsesoiresKeys: " + ContentKeyName(k) +
                                   " is no accessory of the catalogue");
        // An empty name is allowed and stands for no broken look; only a name that is given has to
        // exist.
        if (!o.toyRepairInitTexture.empty() && !BrokenLook::Exists(o.toyRepairInitTexture))
            problems.push_back(field + ".toyRepairInitTexture: no broken look named " + o.toyRepairInitTexture);
    }
    return problems;
}

void ToyBathPainter::Build(engine::GameObject& root) {
    auto* station = root.AddComponent<ToyBathPainter>();
    BathTub::Build(root, *station);
}

// Gives the event whose firing ends a step, or null for a step this station doesn't know. The
// parameter is a std::string, so the comparisons are by content and not by pointer.
engine::Event<>* ToyBathPainter::TutorialCompletingEvent(const std::string& step) {
    if (step == DropBombStep) return &OnBombInWater;
    if (step == DropToyStep) return &OnToyInWater;
    if (step == HoldToyStep) return &OnToyOnConveyor;
    return nullptr;
}

}  // namespace tw
