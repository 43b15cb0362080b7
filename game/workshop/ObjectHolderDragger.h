// A station's item tray: the player scrolls it sideways along its path with a finger (x 2),
// it keeps going with an inertia that decays every frame and then snaps to the nearest item
// slot; the table glows show which way there is more. A first vertical move is left to the
// drag input, which lets go of an item when the first move is horizontal.
//
// The path is in the space of the tray's parent; the tray's own collider (behind its items)
// is what a scroll starts on.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/path/BezierPath.h"
#include "engine/routine/Routine.h"

namespace tw {

class ObjectHolderDragger : public engine::Component {
public:
    static constexpr float kScrollFactor = 2.0f;
    static constexpr float kInertiaEnd = 0.1f;
    static constexpr float kDecayPerSecond = 5.0f;
    static constexpr float kEdgeGlowDistance = 0.2f;
    static constexpr float kSnapTolerance = 1e-4f;

    engine::path::BezierPath path;
    float currentDistance = 0.0f;
    float distanceBetweenObjects = 1.0f;
    unsigned mask = ~0u;
    bool isCanDrag = true;
    bool isStarted = false;
    bool isCheckedDragging = false;
    engine::vec3 worldPoint{0.0f};
    engine::vec3 startDraggingPoint{0.0f};

    void Awake() override;
    void Start() override;
    void Update() override;

    // Sets the path (a station building its tray's path); the tray goes to its end.
    void SetPath(engine::path::BezierPath newPath);
    void MoveObjectHolder(float delta);
    void MoveObjectHolderDistance(float distance);
    void MoveToClosestPoint();
    void ShowGlowUI(int id);
    engine::Routine HideMove();
    engine::Routine InertionMove(float delta);
    engine::Routine CalibrateMove(float target);
    // A snap is running towards this slot (for the station and its tests).
    bool IsCalibrating() const { return calibrating_; }

private:
    // False (and said once) when the path or the spacing cannot give slots.
    bool HasSlots();
    engine::vec3 RayPoint() const;
    void Place();

    bool calibrating_ = false;
    bool warned_ = false;
};

}  // namespace tw
