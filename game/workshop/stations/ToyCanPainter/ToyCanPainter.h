// The paint-can station: the player picks a paint can from the tray (a tap, or a drag onto the
// toy) and taps toy parts; each part hit is flooded with the can's paint by a decal whose
// radius grows from 0.1 to 4 in half a second. A part left idle for 3 s starts to blink. Once
// more than 80 % of the toy is painted the lever shows, and stays. The record holds the
// coverage and the last can used on each part.
#pragma once

#include <utility>
#include <vector>

#include "engine/event/Event.h"
#include "engine/paint/DecalPainter.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/CustomersOrder.h"
#include "game/workshop/ColorCanHandler.h"
#include "game/workshop/InteractionSpot.h"
#include "game/workshop/stations/ToyCanPainter/AccuracyToyCanPaintingData.h"

namespace tw {

class FlexiblePaintingCansHolder;
class ObjectHolderDragger;
class PainterCanDragController;
class SpotBonusProgressBarBase;

class ToyCanPainter : public InteractionSpot {
public:
    static constexpr const char* TemplateName = "ToyCanPainter";
    static constexpr const char* CanTag = "CanPainter";
    static constexpr const char* TutorialStep = "TapOnCanPainterTutorialStep";
    static constexpr const char* TapOnToyTutorialStep = "TapOnToyWithCanPainterTutorialStep";
    static constexpr float TapSeconds = 0.15f;  // real time from press to release on one part
    static constexpr float StartRadius = 0.1f, EndRadius = 4.0f, FloodSeconds = 0.5f;
    static constexpr float LeverCoverage = 0.8f;
    static constexpr float FinalWaitSeconds = 0.65f;

    engine::Event<> OnPaintingCanTaken, OnPaintingCanUsed, OnStageStarted;

    engine::Ref<ObjectHolderDragger> objectHolderDragger;
    engine::Ref<FlexiblePaintingCansHolder> contentHolder;
    engine::paint::DecalPainter decalTemplate;            // the flood's painter, set by the can
    engine::Ref<engine::GameObject> painterStartPosition;  // its parent receives the floods
    engine::Ref<engine::GameObject> paintingBrushTransform;
    engine::Ref<engine::render::MeshRenderer> brushTopRenderer;  // tinted with the selected colour
    engine::render::MaterialPropertyBlock brushTopMaterialPropertyBlock;

    // The last can used on each part (by part index), in the order the parts were first painted.
    std::vector<std::pair<size_t, ContentKey>> usedColors;
    engine::Ref<ColorCanHandler> selectedCan;
    engine::Ref<PainterCanDragController> dragController;
    bool isCycleStarted = false;
    engine::Ref<engine::GameObject> tempSelectedPart;
    float tempSelectedPartTime = 0.0f;
    float lastInputTime = 0.0f;
    float delay = 3.0f;
    bool isHighlightTriggered = false;
    float coverage = 0.0f;

    engine::Routine SpotCycle() override;
    void RefreshContent() override;
    void Update() override;

    void HandleCanSelection(ColorCanHandler& can);
    void SetBrushTopColor(const engine::Color& colour);
    // The can drag controller's question on a release: did the can paint the toy?
    bool HandleDropToyPainting();
    void HandleTapToyPainting();
    void HandleToyHighlighting();
    void UpdateToyAccuracyData(size_t part);

    // The record's colour verdict: toy and repair orders compare the order's can colour with
    // the cans used; other orders pass.
    static bool HasCorrectColor(CustomersOrder::OrderType type, ContentKey correctCanColor,
                                const std::vector<ContentKey>& used);

    static void Build(engine::GameObject& root);

protected:
    void OnSpotEnabled() override;

private:
    SpotBonusProgressBarBase* Bar() const;
    PainterCanDragController* CanDrag();
    // The toy part whose painting collider (or an additional one) is `collider`, or none.
    std::optional<size_t> PartOf(const engine::physics::Collider* collider) const;
    // A hit on the toy: its "Toy"-tagged collider or one of its parts' painting colliders.
    bool IsToy(const engine::physics::RaycastHit& hit) const;
    void HandlePaintingBrushPosition(const engine::physics::RaycastHit& hit);
    // Floods the part under the hit; the record follows (after the can was sent, on a tap).
    void Stamp(const engine::physics::RaycastHit& hit, const engine::vec3& rayDirection, bool tapPath);
    void NoteInput();

    CustomersOrder::OrderType orderType_ = CustomersOrder::OrderType::ToyOrder;
    engine::vec3 brushStartPosition_{0.0f};
    engine::Subscription leverSubscription_;
};

}  // namespace tw
