// The bath station: a tub of water beside the belt. The player drops a bath bomb into the tub
// (the water takes the bomb's pattern), pulls the toy down its path into the water (or taps
// it) and holds a finger on the screen until the timer circle is full; the toy comes back up
// dyed and the lever shows. First station of a repair order, where it also builds the broken
// toy the customer brought.
//
// Frame order: the toy is grabbed by reading the drag input's raycastedObjectTag on the press
// frame. The drag input steps in the drag input pass at the start of every frame, before any
// component update, so this station's Update always sees this frame's press.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/paint/DecalPainter.h"
#include "engine/path/BezierPath.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "game/workshop/BathBombColorHandler.h"
#include "game/workshop/InteractionSpot.h"
#include "game/workshop/StartDragPosition.h"
#include "game/workshop/stations/ToyBathPainter/AccuracyToyBathPaintingData.h"

namespace tw {

struct CustomersOrder;
struct StorageSettings;

class ToyBathPainter : public InteractionSpot {
public:
    static constexpr const char* TemplateName = "ToyBathPainter";
    static constexpr float PathSpeed = 5.5f;   // units per second down and back up
    static constexpr float RiseSpeed = 5.0f;   // after a dip
    static constexpr float QuickTapSeconds = 0.1f;
    static constexpr float DipStepSeconds = 0.65f;
    static constexpr float FinalWaitSeconds = 0.65f;

    engine::Event<> OnBombInWater, OnToyInWater, OnToyOnConveyor;
    engine::Event<> OnStageStarted, OnDragToy, OnStageNext;

    // Scene.
    engine::path::BezierPath pathToBath;  // world space, from the toy on the belt into the water
    engine::Ref<engine::GameObject> bathPointForBombs;
    engine::Ref<engine::GameObject> paintedWaterPlane;
    engine::Ref<engine::GameObject> wavesParticle, bubblesParticle;
    engine::paint::DecalPainter waterDecal;  // dyes what is under the water line
    float waterLevel = 0.0f;                 // world y of the water surface

    engine::Ref<BathBombColorHandler> bathBombColorHandler;  // the last bomb taken
    engine::Ref<BathBombColorHandler> bombInWater;           // the bomb dropped in the water
    StartDragPosition* startDragPosition = nullptr;
    unsigned maskForBathBomb = ~0u;
    bool isToyInWater = false, startedPainting = false, isRunningCycle = false, toyIsSelected = false;
    bool isBombInWater = false, isPainted = false;
    bool canDragToy = true, toyInWaterTrigger = true;
    float neededTimeToBeInWater = 1.5f, currentTimeInWater = 0.0f;
    engine::vec3 lastMousePosition{0.0f};
    float pathDistance = 0.0f, tapTime = 0.0f;
    ToyAccuracyStageData::ItemType bathBombType{};
    ContentKey selectedBathBomb = ContentKey::None;

    void Awake() override;
    void Update() override;
    engine::Routine SpotCycle() override;
    void RefreshContent() override {}

    // The hold in the water (each frame while the toy is in it).
    void PaintToy();
    // Builds the broken toy of a repair order on the belt.
    void PrepareToy();
    void UpdateToyAccuracyData(const BathBombColorHandler& bomb);

    // The problems of the repair orders against the catalogue (the asset check).
    static std::vector<std::string> CheckRepairOrders(const std::vector<CustomersOrder>& orders,
                                                      const StorageSettings& storage);
    static void Build(engine::GameObject& root);

private:
    engine::Event<>* TutorialCompletingEvent(const std::string& step) override;
    void PlaceToy();
    void SinkToy();
    void BringBack();
    engine::Routine DropBomb(engine::GameObject* tray, BathBombColorHandler* bomb);
    engine::Routine AfterDip(bool withBomb);
    void LeverAfterDip();
    void Dye(float progress);

    engine::tween::Tween pathTween_;
    bool riseDone_ = false, dipStepDone_ = false;
    engine::RoutineHandle afterDip_;
};

}  // namespace tw
