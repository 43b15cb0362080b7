/*
 * Runs the toy choice as one coroutine, SpotCycle, which looks at the drag controller each frame
 * and awaits DropToy or DropMaterial when something lands. Its shared state is selectedToy and
 * selectedMaterial: PutOnConveyor and DropMaterial set them, ClearConveyor empties them, and the
 * lever is armed only while selectedToy is set. Awake must have picked the shelf and the ray masks
 * beforehand. Once the lever is pulled, the cycle builds the record from the two selections,
 * reports and scores it, and completes the station.
 */
#include "game/workshop/stations/ToyChooser/ToyChooser.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/framework/Hub.h"
#include "game/framework/ResourceAsset.h"
#include "game/framework/Singleton.h"
#include "game/services/Analytics.h"
#include "game/services/GAManager.h"
#include "game/state/CustomersOrder.h"
#include "game/state/GameExtensions.h"
#include "game/state/GameManager.h"
#include "game/state/LevelsData.h"
#include "game/state/PlayerStorage.h"
#include "game/state/StorageSettings.h"
#include "game/ui/UIController.h"
#include "game/workshop/DragController.h"
#include "game/workshop/GameController.h"
#include "game/workshop/MaterialHolder.h"
#include "game/workshop/ObjectHolderDragger.h"
#include "game/workshop/ObjectHolderGroupDragger.h"
#include "game/workshop/Toy.h"
#include "game/workshop/WorkshopLayers.h"

namespace tw {

namespace {

// Climbs from the object through its parents, so the root itself counts as part of itself, as does
// a collider on a child at any depth.
bool IsPartOf(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Asks for the instance only when one exists and otherwise searches the scene. The result may
// still be null, which SpotCycle tests before using it.
GameManager* FindGameManager() {
    return Singleton<GameManager>::Exists() ? GameManager::Instance()
                                            : engine::FindObjectOfType<GameManager>(true);
}

}  // namespace

ToyChooser* ToyChooser::Instance() {
    return Singleton<ToyChooser>::Instance();
}

// A content type other than rewarded video or paid counts as Default.
ToyAccuracyStageData::ItemType ToyChooser::KindOf(ContentKey key) {
    switch (GameExtensions::GetContentType(key)) {
        case ContentKey::ContentType_RewardedVideo: return ToyAccuracyStageData::ItemType::RewardedVideo;
        case ContentKey::ContentType_Paid: return ToyAccuracyStageData::ItemType::Paid;
        default: return ToyAccuracyStageData::ItemType::Default;
    }
}

AccuracyToyChooseData ToyChooser::ChooseRecord(ContentKey toy, std::optional<ContentKey> material) {
    AccuracyToyChooseData record;
    record.toyType = KindOf(toy);
    record.materialType = material ? KindOf(*material) : ToyAccuracyStageData::ItemType::Default;
    return record;
}

// The first material level has a fixed short list. Otherwise the order follows the storage
// settings, and the list is empty if those settings can't be found.
std::vector<ContentKey> ToyChooser::ShelfMaterials(bool firstMaterialLevel) {
    if (firstMaterialLevel)
        return {ContentKey::Texture_Fabric_1_Toy, ContentKey::Texture_Fabric_2_Toy, ContentKey::Texture_Blanket_1_Toy};
    std::vector<ContentKey> keys;
    if (const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance())
        for (const auto& m : storage->toyMaterials) keys.push_back(m.key);
    return keys;
}

void ToyChooser::Awake() {
    // The layers are defined first because the masks below look them up by name. Both masks are
    // inverted: a ray with maskForToy passes through Default and hits the rest, and one with
    // maskForMaterial passes through the swatches.
    WorkshopLayers::Define();
    maskForToy = ~engine::LayerMask::GetMask({"Default"});
    maskForMaterial = ~engine::LayerMask::GetMask({"Material", "Ignore Raycast"});
    // Both shelves are hidden before one is chosen, so just the shelf for this level ends up
    // visible. The level index counts from zero: index 1, the second level, gets the Level2 shelf
    // and its dragger.
    for (auto* shelf : {materialSystem.get(), materialSystemLevel2.get()})
        if (shelf) shelf->SetActive(false);
    const bool firstMaterialLevel = PlayerStorage::CurrentLevelIndex() == 1;
    currentMaterialSystem = firstMaterialLevel ? materialSystemLevel2 : materialSystem;
    currentObjectHolderDragger = firstMaterialLevel ? objectHolderDraggerLevel2 : objectHolderDragger;
    if (engine::GameObject* shelf = currentMaterialSystem.get()) shelf->SetActive(true);
    if (ObjectHolderGroupDragger* rack = objectHolderGroupDragger.get())
        if (MaterialHolder* holder = defaultMaterialHolder.get()) {
            rack->defaultMaterial = holder->material;
            rack->defaultMaterialKey = holder->GetContentKey();
        }
}

// A tap or a low release decides at once, without a camera. Otherwise the first hit that isn't
// part of the dragged toy settles it: if that is something other than the belt, the toy isn't
// dropped, even if the belt comes later in the list.
bool ToyChooser::IsToyDropped(const DragController& drag, engine::GameObject& dragged) const {
    if (drag.isTap) return true;
    if (dragged.transform().position().y <= kDropBelowY) return true;
    engine::render::Camera* camera = GameController::MainCamera();
    if (!camera) return false;
    const auto ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    // The held toy is under the finger; the ray looks past it for the belt.
    for (const auto& hit : engine::physics::Physics::RaycastAll(ray, DragInput::kRayLength, maskForToy)) {
        if (!hit.collider || IsPartOf(hit.collider->gameObject(), dragged)) continue;
        return hit.collider->gameObject().tag() == ConveyorTag;
    }
    return false;
}

// Forgets the toy without moving it, so a caller that still needs it must keep its own reference
// first, as DropToy does. SpotCycle also calls this on each pass with an empty belt, so it has to
// stay harmless when repeated.
void ToyChooser::ClearConveyor() {
    selectedToy = nullptr;
    context().SetToy(nullptr);
    selectedMaterial = nullptr;
    toyInterractionCompleted = false;
    materialInterractionCompleted = false;
    ClearCompletionFlag();
    ReleaseLever();
}

void ToyChooser::SlideShelfIn() {
    if (engine::GameObject* shelf = currentMaterialSystem.get())
        engine::tween::LocalMoveX(shelf->transform(), 0.0f, kShelfSlideSeconds);
}

// The toy is registered as selected before it starts to move. The old tween is killed so that it
// doesn't pull against the move to the conveyor.
engine::Routine ToyChooser::PutOnConveyor(Toy* toy) {
    selectedToy = toy;
    context().SetToy(toy);
    engine::tween::Kill(toy->transform());  // a glide home that had started
    engine::GameObject* holder = context().toyHolder();
    co_await toy->MoveToyOnConveyor(holder ? &holder->transform() : nullptr);
}

// The flag is cleared after SetMaterial, and also when there is no default holder: the default
// doesn't count as a material the player added.
void ToyChooser::DressInDefault(Toy& toy) const {
    if (const MaterialHolder* holder = defaultMaterialHolder.get()) toy.SetMaterial(holder->material, holder->GetContentKey());
    toy.isMaterialAdded = false;
}

// The ray may strike a collider on a child, hence the search through the parents for the Toy. A
// tap falls back to the selected toy only if the ray found none, so a ray that meets a rack toy
// still ends in null.
Toy* ToyChooser::MaterialTarget(const DragController& drag, engine::GameObject& dragged) const {
    Toy* target = nullptr;
    engine::render::Camera* camera = GameController::MainCamera();
    if (camera && !dragged.GetComponent<Toy>()) {
        const auto ray = camera->ScreenPointToRay(engine::Input::mousePosition());
        const auto hit = engine::physics::Physics::Raycast(ray, DragInput::kRayLength, maskForMaterial);
        if (hit && hit->collider && hit->collider->gameObject().tag() == ToyTag)
            target = hit->collider->GetComponentInParent<Toy>();
    }
    if (!target && drag.isTap) target = selectedToy.get();
    // Only the toy on the conveyor takes a material: over a rack toy (or with the belt empty)
    // the swatch goes home.
    return target && target == selectedToy.get() ? target : nullptr;
}

// The caller waits through the whole sequence, 0.5 + 0.1 + 0.5 = 1.1 seconds, and handles no other
// drop meanwhile. Holder and toy are kept as Refs and tested again after the waits, while the key
// is copied at the start so that it doesn't depend on the holder later.
engine::Routine ToyChooser::DropMaterial(MaterialHolder* dropped, Toy* onto) {
    engine::Ref<MaterialHolder> holder = dropped;
    engine::Ref<Toy> toy = onto;
    const ContentKey key = holder->GetContentKey();
    engine::GameObject& item = holder->gameObject();
    engine::Ref<engine::GameObject> materialObject =
        item.transform().childCount() > 0 ? &item.transform().GetChild(0)->gameObject() : nullptr;
    selectedMaterial = holder;
    Analytics::SendEvent(AnalyticsEvent::toy_material_picked, {{"material_name", ContentKeyName(key)}});
    if (DragController* drag = context().drag.get()) drag->StopDraggingObject(false);
    // The swatch lands midway between head and hip: with heights of 1.0 and 0.4 that is 0.7. If
    // either point is missing, the toy's own position serves.
    const engine::vec3 landing = toy->TopHead() && toy->Hip()
                                     ? (toy->TopHead()->position() + toy->Hip()->position()) * 0.5f
                                     : toy->transform().position();
    if (materialObject)
        engine::tween::Jump(materialObject->transform(), landing, kMaterialJumpPower, 1, kMaterialJumpSeconds);
    // This wait equals the length of the jump, so the puff and the new material appear as the
    // swatch arrives.
    co_await engine::Seconds(kMaterialJumpSeconds);
    if (poofParticle) poofParticle(landing);
    if (toy && holder) {
        toy->SetMaterial(holder->material, key);
        toy->ShakeBody();
    }
    if (materialObject) {
        materialObject->SetActive(false);
        materialObject->SetActive(true);
        // The jump moved the child away from its holder. Zeroing its local position, and then the
        // holder's, puts the swatch back in its place on the shelf for another use.
        materialObject->transform().SetLocalPosition(engine::vec3(0.0f));
    }
    if (holder) holder->transform().SetLocalPosition(engine::vec3(0.0f));
    co_await engine::Seconds(0.1f);
    OnMaterialChosed.Invoke();
    Hub::PlaySFXMaterial.Fire();
    if (toy) toy->isMaterialAdded = true;
    co_await engine::Seconds(0.5f);
}

// Three cases: on an empty belt the toy simply goes on; if it is the toy already there, it goes
// back to the rack and the belt stays empty; a different toy first sends the current one home and
// then takes its place.
engine::Routine ToyChooser::DropToy(Toy* dragged) {
    engine::Ref<Toy> toy = dragged;
    DragController* drag = context().drag.get();
    if (!selectedToy) {
        if (drag) drag->StopDraggingObject(false);
        co_await PutOnConveyor(toy.get());
    } else {
        if (UIController* ui = context().ui.get()) ui->HideNextStageButton();
        if (drag) drag->StopDraggingObject(false);
        // Saved before ClearConveyor, which sets selectedToy to null.
        engine::Ref<Toy> current = selectedToy;
        ClearConveyor();
        if (current) {
            // Back on the rack it wears the default again: the choice of material went with it.
            DressInDefault(*current);
            co_await current->MoveToyOnHolder();
        }
        // The toy dropped was the one just sent home, or it is gone. Returning here skips
        // OnToyChosed and the shelf, since nothing was chosen.
        if (!toy || toy == current) {
            if (drag) drag->selectedObject = nullptr;
            co_return;
        }
        co_await PutOnConveyor(toy.get());
    }
    OnToyChosed.Invoke();
    // A swap comes through here too, but the slide has a fixed target of x = 0, so a shelf already
    // in place stays there. The hint's 1.5 second delay outlasts the 0.8 second slide, so the
    // shelf has arrived when it shows.
    if (PlayerStorage::CurrentLevelIndex() >= 1) {
        SlideShelfIn();
        co_await engine::Seconds(kMaterialHintDelay);
        ShowTutorialStep("DropMaterialOnToyTutorialStep", false);
    }
}

// Goes through three phases: the rack's preview, the choosing loop, and the closing steps that
// record the choice. Drops are awaited inside the loop, so one finishes before the next is looked
// at.
engine::Routine ToyChooser::SpotCycle() {
    ObjectHolderGroupDragger* rack = objectHolderGroupDragger.get();
    if (rack) {
        rack->Initialize();
        rack->SetMeshOffscreenUpdateEnabled(false);
        engine::RoutineHandle preview = rack->StartRoutine(rack->PreviewItems());
        // Waiting here keeps the drag from being armed while the rack is still showing its items.
        co_await preview;
    }

    RightGlow();
    DragController* drag = context().drag.get();
    if (drag) drag->isTrackingTap = true;
    const std::vector<std::string> tags{ToyTag, MaterialTag};
    ClearCompletionFlag();
    toyInterractionCompleted = materialInterractionCompleted = false;
    const int levelIndex = PlayerStorage::CurrentLevelIndex();
    const CustomersOrder* order = context().order();
    engine::Subscription scrollHint;
    // For auction invites after level index 1 the scroll hint comes first, and scrolling the rack
    // brings up the drop hint. The subscription captures this station and is disposed of once the
    // loop ends.
    if (order && order->orderType == CustomersOrder::OrderType::AuctionInvite && levelIndex > 1) {
        ShowTutorialStep("ScrollToyHolderTutorialStep", false);
        if (rack)
            scrollHint = rack->OnScrollToys.Subscribe(
                [this] { ShowTutorialStep("DropToyOnConveyorTutorialStep", false); });
    } else {
        ShowTutorialStep("DropToyOnConveyorTutorialStep", levelIndex == 1);
    }

    // Both conditions are needed: a toy on the conveyor and the completion flag. ClearConveyor
    // resets both, so a flag raised for a toy that has since gone home doesn't end the loop.
    while (!(toyInterractionCompleted && completionFlag())) {
        ArmDrag(drag, tags, true, true);
        if (drag && drag->IsDragging(ToyTag)) {
            engine::GameObject* dragged = drag->selectedObject.get();
            Toy* toy = dragged ? dragged->GetComponent<Toy>() : nullptr;
            if (toy && IsToyDropped(*drag, *dragged)) {
                co_await DropToy(toy);
                // Armed again at once, so a press in the very next frame is not lost.
                ArmDrag(drag, tags, true, true);
            }
        }
        if (drag && drag->IsDragging(MaterialTag)) {
            engine::GameObject* dragged = drag->selectedObject.get();
            MaterialHolder* holder = dragged ? dragged->GetComponent<MaterialHolder>() : nullptr;
            if (Toy* target = holder ? MaterialTarget(*drag, *dragged) : nullptr) {
                co_await DropMaterial(holder, target);
                ArmDrag(drag, tags, true, true);
            }
        }
        // Both interactions are marked complete as soon as a toy is on the belt, because a
        // material is optional.
        if (selectedToy) {
            ArmLever(true);
            toyInterractionCompleted = materialInterractionCompleted = true;
        } else {
            if (UIController* ui = context().ui.get()) ui->HideNextStageButton();
            // The lever only counts while a toy is on the conveyor.
            ClearConveyor();
        }
        co_await engine::NextFrame();
    }
    scrollHint.Dispose();

    // Using the toy below rests on the loop's exit condition: toyInterractionCompleted is set only
    // in a pass that found selectedToy.
    Toy* toy = selectedToy.get();
    if (drag) drag->objectTags = {ToyTag};
    toy->ActivatePainting();
    OnLeverPressed.Invoke();
    // With no swatch dropped this stays empty: the record then says Default, and the material
    // event is sent with None.
    const std::optional<ContentKey> material =
        selectedMaterial ? std::optional<ContentKey>(selectedMaterial->GetContentKey()) : std::nullopt;
    auto record = std::make_shared<AccuracyToyChooseData>(ChooseRecord(toy->GetContentKey(), material));
    const int level = PlayerStorage::CurrentAnalyticsLevel() + 1;
    GAManager::SendToyChooseEvent(level, toy->GetContentKey());
    GAManager::SendMaterialChooseEvent(level, material.value_or(ContentKey::None));
    ScoreAndReact(*record);
    ReleaseDrag(currentObjectHolderDragger.get(), drag);
    if (drag) drag->isTrackingTap = false;

    co_await engine::Seconds(kFinalWait);
    if (rack) rack->SetMeshOffscreenUpdateEnabled(false);
    // More than one paintable renderer makes it a toy of several parts. The size test guards the
    // index, so the list must be longer than NewMultiPartToy. If the switch fails, the error is
    // logged, the level keeps its present list, and the station still completes.
    if (toy->meshRenderersWithColliders.size() > 1) {
        const LevelsData* levels = ResourceAsset<LevelsData>(GameManager::LevelsDataPath).Value();
        GameManager* game = FindGameManager();
        if (levels && game && levels->levelsData.size() > static_cast<size_t>(LevelsData::NewMultiPartToy))
            game->currentLevelData = levels->levelsData[LevelsData::NewMultiPartToy];
        else
            engine::Log::Error("Ingame/LevelsData has no station list for toys of several parts");
    }
    Complete(record);
}

// Links each hint to the event that fulfils it. The result is null for an unknown step, and for
// the scroll hint when there is no rack.
engine::Event<>* ToyChooser::TutorialCompletingEvent(const std::string& step) {
    if (step == "ScrollToyHolderTutorialStep")
        return objectHolderGroupDragger ? &objectHolderGroupDragger->OnScrollToys : nullptr;
    if (step == "DropToyOnConveyorTutorialStep") return &OnToyChosed;
    if (step == "DropMaterialOnToyTutorialStep") return &OnMaterialChosed;
    return nullptr;
}

// A player may choose a toy without scrolling at all, so that choice also takes the scroll hint
// away.
engine::Event<>* ToyChooser::TutorialHidingEvent(const std::string& step) {
    return step == "ScrollToyHolderTutorialStep" ? &OnToyChosed : nullptr;
}

}  // namespace tw
