// What a station works with, handed to it by the level cycle before its SpotCycle starts:
// the level (the toy being built and its place on the conveyor), the next-stage lever, the
// UI hub, the tray hints and the drag input, the reaction effects, the order and the won
// bonuses, the scorer, the tutorial and haptics. A station looks none of them up itself:
// ForLevel is the one place that finds them in the scene, and a test hands a station a
// context of its own. A part that is missing is empty, and the steps that need it skip.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "game/workshop/ToyAccuracyStageResult.h"

namespace engine {
class GameObject;
}

namespace tw {

class CameraEffectsHolder;
class DragController;
class GameController;
class LevelPrefabManager;
class Lever;
class PainterDragController;
class PaintingSlider;
class PainterCanDragController;
class TableGlows;
class Toy;
class Tutorial;
class UIController;
struct CustomersOrder;
struct ToyAccuracyStageData;

struct StationContext {
    engine::Ref<GameController> level;         // the toy slot and the toy's holder
    engine::Ref<UIController> ui;              // panels, next-stage button, bonus bars
    engine::Ref<Lever> lever;                  // the next-stage lever of the UI
    engine::Ref<TableGlows> trayGlows;         // the table-edge hints where the tray is
    engine::Ref<DragController> drag;          // the drag input of the general items
    engine::Ref<PainterDragController> painterDrag;  // the drag input of the spray brushes
    engine::Ref<PaintingSlider> paintingSlider;      // the spray radius slider of the UI
    engine::Ref<CameraEffectsHolder> effects;  // the customer's reaction effects
    engine::Ref<Tutorial> tutorial;
    engine::Ref<LevelPrefabManager> levels;  // the current order and the won bonuses
    engine::Ref<PainterCanDragController> canDrag;  // the drag input of the paint cans
    // Scores a record; by default under the current day task with the shipped values.
    std::function<ToyAccuracyStageResult(const ToyAccuracyStageData&)> scorer = ScoreForCurrentDay;
    // One short vibration pulse; by default the device's.
    std::function<void()> haptics = PulseDevice;

    // The toy being built (the level's selectedToy); the choosing station sets it.
    Toy* toy() const;
    void SetToy(Toy* toy) const;
    // Where the toy sits on the conveyor (the level's middlePoint).
    engine::GameObject* toyHolder() const;
    // The order being built, or none outside the level flow.
    const CustomersOrder* order() const;

    // The parts of `level`'s scene (level may be none).
    static StationContext ForLevel(GameController* level);

    static ToyAccuracyStageResult ScoreForCurrentDay(const ToyAccuracyStageData& record);
    static void PulseDevice();
};

}  // namespace tw
