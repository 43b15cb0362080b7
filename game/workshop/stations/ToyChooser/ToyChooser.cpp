#include "game/workshop/stations/ToyChooser/ToyChooser.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/framework/ItemModelBuilder.h"
#include "game/framework/ResourceAsset.h"
#include "game/framework/Singleton.h"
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
#include "game/workshop/ObjectHolderDragger.h"
#include "game/workshop/ObjectHolderGroupDragger.h"
#include "game/workshop/Toy.h"
#include "game/workshop/WorkshopLayers.h"

namespace tw {

namespace {

bool IsPartOf(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

GameManager* FindGameManager() {
    return Singleton<GameManager>::Exists() ? GameManager::Instance()
                                            : engine::FindObjectOfType<GameManager>(true);
}

}  // namespace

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

engine::render::MaterialPtr ToyChooser::ToyMaterial(ContentKey key) {
    const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
    const StorageSettings::MaterialData* data = storage ? storage->FindMaterial(key) : nullptr;
    if (!data) {
        engine::Log::Error("No data found with key ={0} in {1}", ContentKeyName(key), "StorageSettings");
        return nullptr;
    }
    auto material = engine::render::Material::Create("Toon", engine::Color::white());
    material->SetFloat("_Outline", 0.0f);
    material->SetFloat("_PaintOver", 1.0f);
    material->SetColor("_OutlineColor", engine::Color(1.0f, 0.95f, 0.35f));
    // The pattern lies over the toy's own design at part strength; a plain white material
    // leaves the design as it is. (The texture slot is the paint layer's once painting starts.)
    if (data->material.pattern != "solid" || data->material.base != engine::Color::white()) {
        const engine::render::TexturePtr swatch = ItemModelBuilder::MaterialTexture(data->material);
        auto overlay = std::make_shared<engine::render::Texture2D>(*swatch);
        for (auto& texel : overlay->pixels()) texel.a = kPatternAlpha;
        overlay->MarkAllDirty();
        material->SetTexture("_MainTex", overlay);
    }
    return material;
}

void ToyChooser::Awake() {
    WorkshopLayers::Define();
    maskForToy = ~engine::LayerMask::GetMask({"Default"});
    maskForMaterial = ~engine::LayerMask::GetMask({"Material", "Ignore Raycast"});
    for (auto* shelf : {materialSystem.get(), materialSystemLevel2.get()})
        if (shelf) shelf->SetActive(false);
    const bool firstMaterialLevel = PlayerStorage::CurrentLevelIndex() == 1;
    currentMaterialSystem = firstMaterialLevel ? materialSystemLevel2 : materialSystem;
    currentObjectHolderDragger = firstMaterialLevel ? objectHolderDraggerLevel2 : objectHolderDragger;
    if (engine::GameObject* shelf = currentMaterialSystem.get()) shelf->SetActive(true);
    if (ObjectHolderGroupDragger* rack = objectHolderGroupDragger.get()) {
        rack->defaultMaterial = defaultMaterial;
        rack->defaultMaterialKey = defaultMaterialKey;
    }
}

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

void ToyChooser::ClearConveyor() {
    selectedToy = nullptr;
    context().SetToy(nullptr);
    selectedMaterial.reset();
    toyInterractionCompleted = false;
    materialInterractionCompleted = false;
    ClearCompletionFlag();
    ReleaseLever();
}

void ToyChooser::SlideShelfIn() {
    if (engine::GameObject* shelf = currentMaterialSystem.get())
        engine::tween::LocalMoveX(shelf->transform(), 0.0f, kShelfSlideSeconds);
}

engine::Routine ToyChooser::PutOnConveyor(Toy* toy) {
    selectedToy = toy;
    context().SetToy(toy);
    engine::tween::Kill(toy->transform());  // a glide home that had started
    engine::GameObject* holder = context().toyHolder();
    co_await toy->MoveToyOnConveyor(holder ? &holder->transform() : nullptr);
}

engine::Routine ToyChooser::DropToy(Toy* dragged) {
    engine::Ref<Toy> toy = dragged;
    DragController* drag = context().drag.get();
    if (!selectedToy) {
        if (drag) drag->StopDraggingObject(false);
        co_await PutOnConveyor(toy.get());
    } else {
        if (UIController* ui = context().ui.get()) ui->HideNextStageButton();
        if (drag) drag->StopDraggingObject(false);
        engine::Ref<Toy> current = selectedToy;
        ClearConveyor();
        if (current) {
            // Back on the rack it wears the default again: the choice of material went with it.
            current->SetMaterial(defaultMaterial, defaultMaterialKey);
            current->isMaterialAdded = false;
            co_await current->MoveToyOnHolder();
        }
        if (!toy || toy == current) {
            if (drag) drag->selectedObject = nullptr;
            co_return;
        }
        co_await PutOnConveyor(toy.get());
    }
    OnToyChosed.Invoke();
    if (PlayerStorage::CurrentLevelIndex() >= 1) {
        SlideShelfIn();
        co_await engine::Seconds(kMaterialHintDelay);
        ShowTutorialStep("DropMaterialOnToyTutorialStep", false);
    }
}

engine::Routine ToyChooser::SpotCycle() {
    ObjectHolderGroupDragger* rack = objectHolderGroupDragger.get();
    if (rack) {
        rack->Initialize();
        rack->SetMeshOffscreenUpdateEnabled(false);
        engine::RoutineHandle preview = rack->StartRoutine(rack->PreviewItems());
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
    if (order && order->orderType == CustomersOrder::OrderType::AuctionInvite && levelIndex > 1) {
        ShowTutorialStep("ScrollToyHolderTutorialStep", false);
        if (rack)
            scrollHint = rack->OnScrollToys.Subscribe(
                [this] { ShowTutorialStep("DropToyOnConveyorTutorialStep", false); });
    } else {
        ShowTutorialStep("DropToyOnConveyorTutorialStep", levelIndex == 1);
    }

    while (!(toyInterractionCompleted && completionFlag())) {
        ArmDrag(drag, tags, true, true);
        if (drag && drag->IsDragging(ToyTag)) {
            engine::GameObject* dragged = drag->selectedObject.get();
            Toy* toy = dragged ? dragged->GetComponent<Toy>() : nullptr;
            if (toy && IsToyDropped(*drag, *dragged)) co_await DropToy(toy);
        }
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

    Toy* toy = selectedToy.get();
    if (drag) drag->objectTags = {ToyTag};
    toy->ActivatePainting();
    OnLeverPressed.Invoke();
    auto record = std::make_shared<AccuracyToyChooseData>(ChooseRecord(toy->GetContentKey(), selectedMaterial));
    const int level = PlayerStorage::CurrentAnalyticsLevel() + 1;
    GAManager::SendToyChooseEvent(level, toy->GetContentKey());
    GAManager::SendMaterialChooseEvent(level, selectedMaterial.value_or(ContentKey::None));
    ScoreAndReact(*record);
    ReleaseDrag(currentObjectHolderDragger.get(), drag);
    if (drag) drag->isTrackingTap = false;

    co_await engine::Seconds(kFinalWait);
    if (rack) rack->SetMeshOffscreenUpdateEnabled(false);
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

}  // namespace tw
