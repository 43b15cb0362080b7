/*
 * Runs the spray station as one coroutine, SpotCycle, which sets up the toy and panel, polls the
 * drag once a frame until the completion flag is set, then judges the toy and completes with a
 * record. A second routine, SpinToy, turns the toy meanwhile and has to end before the toy is
 * faced front. The slider callback and the frame loop both set the spray size through
 * ChangeRadius, which acts on the shared brush reference. CollectBrushes has to run before
 * MakeRecord, because the judgement counts only the colours it gathered.
 */
#include "game/workshop/stations/ToyPainter/ToyPainter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/services/Analytics.h"
#include "game/services/GAManager.h"
#include "game/state/CustomersOrder.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/PaintingSlider.h"
#include "game/ui/UIController.h"
#include "game/workshop/FlexibleHolderTrays.h"
#include "game/workshop/PainterDragController.h"
#include "game/workshop/SpotBonusProgressBarBase.h"
#include "game/workshop/Toy.h"
#include "game/workshop/stations/ToyPainter/AccuracyToyPaintingData.h"
#include "game/workshop/stations/ToyPainter/SprayBooth.h"

namespace tw {

namespace {
SpotBonusProgressBarBase* SprayBar(const StationContext& context) {
    UIController* ui = context.ui.get();
    return ui ? dynamic_cast<SpotBonusProgressBarBase*>(ui->paintingSpotBonusProgressBar.get()) : nullptr;
}
}  // namespace

void ToyPainter::RefreshContent() {
    FlexiblePaintersHolder* holder = contentHolder.get();
    if (!holder) return;
    holder->ClearContent();
    holder->SetContent(TrayContentKeys("Color"));
}

// Shapes the tray's path around this station's own x position; it needs both the dragger and the
// holder.
void ToyPainter::OnSpotEnabled() {
    if (ObjectHolderDragger* tray = objectHolderDragger.get())
        if (FlexiblePaintersHolder* holder = contentHolder.get())
            FlexibleHolderTrays::ShapePath(*tray, *holder, transform().position().x);
}

void ToyPainter::ChangeRadius(float multiply) {
    ColorHandler* held = brush.get();
    if (!held) return;
    currentRadius = multiply;
    const float radius = minRadius + (maxRadius - minRadius) * multiply;
    if (PaintSphere* sphere = held->paintSphere.get()) sphere->radius = radius;
    if (PaintDecal* decal = held->paintDecal.get()) decal->radius = radius;
    if (multiply > StageNextRadius && !_isFirstTime) {
        _isFirstTime = true;
        OnStageNext.Invoke();
    }
}

// The flags are only ever switched on here, so taking a default brush and then a paid one leaves
// both set for the record.
void ToyPainter::UpdateToyAccuracyData(const ColorHandler& picked) {
    switch (ItemTypeRewardedVideoFirst(picked.contentKey)) {
        case ToyAccuracyStageData::ItemType::RewardedVideo: isUsedRVPainter = true; break;
        case ToyAccuracyStageData::ItemType::Paid: isUsedPaidPainter = true; break;
        default: isUsedDefaultPainter = true; break;
    }
}

// Copies keys and colours, top row first, and skips references that no longer point to a brush.
// MakeRecord takes the first matching key, so on a duplicate the top row wins.
void ToyPainter::CollectBrushes() {
    colorHandlers.clear();
    FlexiblePaintersHolder* holder = contentHolder.get();
    if (!holder) return;
    for (const auto* row : {&holder->paintersTop, &holder->paintersBot})
        for (const auto& item : *row)
            if (const ColorHandler* b = item.get()) colorHandlers.push_back({b->contentKey, b->color});
}

// Swings the toy on level index 0 and otherwise turns it round at 120 degrees a second, one turn
// in three seconds. It has no end of its own: it runs until the toy is gone or the routine is
// stopped.
engine::Routine ToyPainter::SpinToy() {
    Toy* toy = SelectedToy();
    if (!toy) co_return;
    engine::Ref<Toy> alive(toy);
    const bool swing = PlayerStorage::CurrentLevelIndex() == 0;
    if (!swing)
        if (auto* capsule = toy->capsuleCollider.get()) capsule->SetEnabled(false);
    // The yaw is kept here: read back from the rotation, a yaw near 180 can come back as -165.
    float yaw = toy->transform().localEulerAngles().y;
    // Brings the start into the range the swing limits use: -165 becomes 195.
    if (yaw < 0.0f) yaw += 360.0f;
    float speed = swing ? SwingSpeed : TurnSpeed;
    for (;;) {
        co_await engine::EndOfFrame();
        // The toy can be destroyed while the routine waits, so it is looked up again after each
        // wait.
        Toy* t = alive.get();
        if (!t) co_return;
        if (swing) {
            // Each limit sets a fixed direction instead of flipping the sign. A yaw that
            // overshoots to 196 keeps moving back even if the next short frame still finds it
            // above 195, and a start at 0 simply turns up towards the range.
            if (yaw > SwingMax) speed = -SwingSpeed;
            if (yaw < SwingMin) speed = SwingSpeed;
        }
        yaw += speed * engine::Time::deltaTime();
        if (!swing && yaw >= 360.0f) yaw -= 360.0f;
        engine::vec3 euler = t->transform().localEulerAngles();
        euler.y = yaw;
        t->transform().SetLocalEulerAngles(euler);
    }
}

// Adds up the toy's colour counts over its parts and turns them into two results. With 1000
// counted in total, 400 in brush colours and 10 in the order's colour, paintedPart is 0.4 and
// hasCorrectColor is true, since a share above zero is enough. A toy with nothing to count gives 0
// and false instead of dividing by zero.
std::shared_ptr<AccuracyToyPaintingData> ToyPainter::MakeRecord() const {
    auto record = std::make_shared<AccuracyToyPaintingData>();
    record->isUsedDefaultItem = isUsedDefaultPainter;
    record->isUsedPaidItem = isUsedPaidPainter;
    record->isUsedRVItem = isUsedRVPainter;
    const CustomersOrder* order = context().order();
    const Brush* correct = nullptr;
    if (order)
        for (const Brush& b : colorHandlers)
            if (b.key == order->correctColor) {
                // Points into colorHandlers, which must not change while this method runs.
                correct = &b;
                break;
            }
    // Only toy and repair orders report a missing colour. In every case without a match the
    // correct count stays 0, so hasCorrectColor ends up false.
    if (!correct && order &&
        (order->orderType == CustomersOrder::OrderType::ToyOrder || order->orderType == CustomersOrder::OrderType::ToyRepair))
        engine::Log::Error("No brush found on spot for reference settings currentOrder.correctColor = {}",
                           ContentKeyName(order->correctColor));
    // Every part's colour counter, brought up to date (they refresh once a second).
    std::vector<engine::Color32> colours;
    for (const Brush& b : colorHandlers) colours.push_back(engine::Color32::From(b.color));
    int64_t inCorrect = 0, painted = 0, total = 0;
    if (const Toy* toy = SelectedToy())
        for (const auto& part : toy->partPaintings) {
            // A part without a counter is left out of the total as well, so it does not lower the
            // painted share.
            if (!part.colorCounter) continue;
            part.colorCounter->Refresh();
            total += part.colorCounter->Total();
            painted += part.colorCounter->GetCount(colours);
            if (correct) inCorrect += part.colorCounter->GetCount(engine::Color32::From(correct->color));
        }
    const double ratio = total > 0 ? static_cast<double>(inCorrect) / static_cast<double>(total) : 0.0;
    record->hasCorrectColor = ratio > 0.0;
    record->paintedPart = total > 0 ? static_cast<float>(static_cast<double>(painted) / static_cast<double>(total)) : 0.0f;
    return record;
}

engine::Routine ToyPainter::SpotCycle() {
    ReferencePulse();
    usedPainters.clear();
    if (Toy* toy = SelectedToy()) toy->BakeMeshCollider();
    RightGlow();
    OnStageStarted.Invoke();
    UIController* ui = context().ui.get();
    if (ui) ui->ShowPaintingUI();
    PaintingSlider* slider = context().paintingSlider.get();
    if (slider) sliderSubscription_ = slider->OnSliderValueChanged.Subscribe([this](float v) { ChangeRadius(v); });
    currentRadius = 0.5f;
    SetPaintingCollidersEnabled(true);
    PainterDragController* drag = context().painterDrag.get();
    if (drag) {
        drag->lastBrush = nullptr;
        drag->lastStartDragging = engine::vec3(0.0f);
    }
    // A flag left set from before would end the loop below before its first pass, so it is cleared
    // before the lever is armed.
    ClearCompletionFlag();
    StartRoutine(SpinToy());
    ArmLever(true);
    brush = nullptr;
    if (drag) {
        drag->isTrackingTap = false;
        drag->StartDraggingObject("Brush", false);
    }
    // The object whose pick-up has already been handled. It keeps the analytics, the event and the
    // start of spraying to once per take.
    engine::Ref<engine::GameObject> lastTaken;
    vibrationCountdown = 0.0f;
    ShowTutorialStep("DragPaintingSprayOnToyTutorialStep", true);
    SpotBonusProgressBarBase* bar = SprayBar(context());
    CollectBrushes();

    while (!completionFlag()) {
        engine::GameObject* held = drag && drag->isCheckedDragging ? drag->selectedObject.get() : nullptr;
        if (held) {
            Toy* toy = SelectedToy();
            if (bar) bar->UpdateSliderValue(toy ? static_cast<float>(toy->Coverage()) : 0.0f);
            const bool taken = held != lastTaken.get();
            // Set before ChangeRadius, which does nothing without a brush; this way a newly taken
            // brush gets the current slider radius in the same frame.
            if (taken) brush = held->GetComponent<ColorHandler>();
            ColorHandler* b = brush.get();
            ChangeRadius(currentRadius);
            if (slider && b) slider->ChangeSliderColor(b->color);
            UpdateVibrationPulse(true);
            if (taken && b) {
                UpdateToyAccuracyData(*b);
                Analytics::SendEvent(AnalyticsEvent::color_picked, {{"color_name", ContentKeyName(b->contentKey)}});
                OnPaintingSprayTaken.Invoke();
                b->StartPaintint();
                // The list holds each colour once, while the event above goes out on every take:
                // picking A, B and A again sends three events and stores A, B.
                if (std::find(usedPainters.begin(), usedPainters.end(), b->contentKey) == usedPainters.end())
                    usedPainters.push_back(b->contentKey);
                lastTaken = held;
                isPainted = true;
            }
        } else if (ColorHandler* b = brush.get(); b && lastTaken) {
            // Let go: the brush stops spraying (once, not every frame after).
            lastTaken = nullptr;
            // Only lastTaken is cleared. The brush reference stays, so the slider still reaches
            // the last brush, and taking the same one again counts as a new take.
            b->StopPainting();
        }
        co_await engine::NextFrame();
    }

    Analytics::SendEvent(AnalyticsEvent::painted_toy, {{"paint_type", "spray_paint"}});
    if (ui) ui->HidePaintingUI();
    // SpinToy has to be stopped before ToyFaceFront, or it would write its own yaw over the
    // front-facing one.
    StopAllRoutines();
    // If the lever ends the station while a brush is still held, the release branch in the loop
    // never ran, so spraying is stopped here.
    if (ColorHandler* b = brush.get(); b && b->IsPainting()) b->StopPainting();
    ToyFaceFront();
    SetPaintingCollidersEnabled(false);
    GetBonusReward(bar);
    std::shared_ptr<AccuracyToyPaintingData> record = MakeRecord();
    GAManager::SendPaintersChooseEvent(PlayerStorage::CurrentAnalyticsLevel() + 1, usedPainters);
    ScoreAndReact(*record);
    ReleaseDrag(objectHolderDragger.get(), drag);
    // Dropped before the wait, so moving the slider no longer changes the radius once the toy has
    // been judged.
    sliderSubscription_.Dispose();
    co_await engine::Seconds(FinalWait);
    Complete(record);
}

void ToyPainter::Build(engine::GameObject& root) {
    SprayBooth::Build(root);
}

// The spray tutorial step is completed by taking a brush, not by painting; other steps get null.
engine::Event<>* ToyPainter::TutorialCompletingEvent(const std::string& step) {
    return step == "DragPaintingSprayOnToyTutorialStep" ? &OnPaintingSprayTaken : nullptr;
}

}  // namespace tw
