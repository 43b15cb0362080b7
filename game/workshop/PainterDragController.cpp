/*
 * Remembers the brush last released and its drag start point, so that a later press away from the
 * brushes can pick it up again. Release fills lastBrush and lastStartDragging; AfterPressTags does
 * nothing until then.
 */
#include "game/workshop/PainterDragController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace tw {

void PainterDragController::OnPicked(engine::GameObject& item) {
    HideVisualSelect(lastBrush.get());
    HideVisualSelect(&item);
}

void PainterDragController::AfterPressTags(const engine::physics::RaycastHit* hit) {
    if (!lastBrush || objectTags.empty()) return;
    const bool onArmedItem = hit && hit->collider && hit->collider->gameObject().CompareTag(objectTags.front());
    if (onArmedItem) return;
    engine::GameObject& brush = *lastBrush;
    HideVisualSelect(&brush);
    // Restores the point saved at the last release, as this press didn't land on the brush.
    startDraggingPoint = lastStartDragging;
    Pick(brush, objectTags.front(), engine::vec3(0.0f, -kRepickBelowFinger, 0.0f), true);
}

void PainterDragController::Release(engine::GameObject& item) {
    HideVisualSelect(lastBrush.get());
    ShowVisualSelect(&item);
    lastBrush = &item;
    lastStartDragging = startDraggingPoint;
    DragInput::Release(item);
}

}  // namespace tw
