/*
 * Collects the scene parts of one level into a context and answers questions about the level
 * through it. ForLevel looks everything up once, while the toy, holder and order accessors go back
 * to the level or the level manager at each call, so they follow later changes. Scoring and the
 * vibration pulse are plain static functions that serve as the defaults of the replaceable
 * callbacks.
 */
#include "game/workshop/StationContext.h"

#include "engine/platform/Haptics.h"
#include "game/framework/CameraEffectsHolder.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/PlayerStorage.h"
#include "game/state/StorageSettings.h"
#include "game/ui/PaintingSlider.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIController.h"
#include "game/workshop/DragController.h"
#include "game/workshop/GameController.h"
#include "game/workshop/PainterDragController.h"
#include "game/workshop/PainterCanDragController.h"
#include "game/workshop/TableGlows.h"
#include "game/workshop/ToyAccuracy.h"

namespace tw {

Toy* StationContext::toy() const {
    GameController* l = level.get();
    return l ? l->selectedToy.get() : nullptr;
}

// Without a level the toy is dropped silently, and toy() goes on returning null.
void StationContext::SetToy(Toy* toy) const {
    if (GameController* l = level.get()) l->selectedToy = toy;
}

engine::GameObject* StationContext::toyHolder() const {
    GameController* l = level.get();
    return l ? l->middlePoint.get() : nullptr;
}

// Points into the level manager's own currentOrder, not at a copy, so it shows later changes and
// must not outlive the manager.
const CustomersOrder* StationContext::order() const {
    LevelPrefabManager* l = levels.get();
    return l ? &l->currentOrder : nullptr;
}

StationContext StationContext::ForLevel(GameController* level) {
    StationContext c;
    c.level = level;
    c.ui = UIController::Instance();
    // The lever is taken from the UI hub, so the hub has to be looked up first.
    c.lever = c.ui ? c.ui->nextButton : engine::Ref<Lever>();
    c.trayGlows = TableGlows::Instance();
    c.drag = DragController::Instance();
    c.painterDrag = engine::FindObjectOfType<PainterDragController>();
    c.paintingSlider = engine::FindObjectOfType<PaintingSlider>(true);
    c.effects = CameraEffectsHolder::Instance();
    c.tutorial = engine::FindObjectOfType<Tutorial>();
    c.levels = LevelPrefabManager::Instance();
    c.canDrag = engine::FindObjectOfType<PainterCanDragController>();
    return c;
}

ToyAccuracyStageResult StationContext::ScoreForCurrentDay(const ToyAccuracyStageData& record) {
    const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
    // The day and level indices are read at each call, so a score follows the task current at that
    // moment; without storage settings it counts as ToyOrder.
    const Day::Task task = storage ? storage->GetCurrentTask(PlayerStorage::CurrentDayIndex(),
                                                             PlayerStorage::CurrentLocalLevelIndex())
                                   : Day::Task::ToyOrder;
    return ToyAccuracy::GetToyStageResult(&record, task);
}

void StationContext::PulseDevice() {
    engine::platform::Haptics::PlayPreset(engine::platform::HapticPreset::LightImpact);
}

}  // namespace tw
