/*
 * Switches a can's drag collider off while it is held and back on when the move is rejected or the
 * can is released. Release runs the drop through toyCanPainter, remembers the can in lastBrush and
 * picks between going home at once or after a pause.
 */
#include "game/workshop/PainterCanDragController.h"

#include "engine/tween/Tweens.h"
#include "game/state/ToyCreateItem.h"
#include "game/workshop/StartDragPosition.h"

namespace tw {

void PainterCanDragController::SetDragCollider(engine::GameObject& can, bool on) {
    if (auto* item = can.GetComponent<ToyCreateItem>())
        if (item->dragCollider) item->dragCollider->SetEnabled(on);
}

void PainterCanDragController::OnPicked(engine::GameObject& item) {
    SetDragCollider(item, false);
}

bool PainterCanDragController::DecideMove(engine::GameObject& item, float dx, float dy) {
    if (dy < dx) {
        // With dy below dx the can is given up, so its collider must come back here.
        SetDragCollider(item, true);
        isNeededUnselectObject = true;
        return false;
    }
    if (dy != dx) {
        isCheckedDragging = true;
        HideVisualSelect(lastBrush.get());
        HideVisualSelect(&item);
    }
    return true;
}

void PainterCanDragController::Release(engine::GameObject& item) {
    const bool tap = ReleaseIsTap();
    if (tap) isTap = true;
    HideVisualSelect(lastBrush.get());
    ShowVisualSelect(&item);
    // Asked while the collider is still off, so the can doesn't block the ray to the toy.
    const bool painted = toyCanPainter ? toyCanPainter() : false;
    SetDragCollider(item, true);
    lastBrush = &item;
    isNeededUnselectObject = true;
    if (tap) return;
    auto* home = item.GetComponent<StartDragPosition>();
    if (!home) return;
    if (isNeededEndAnimation || !painted) {
        SendHome(item);
        return;
    }
    const engine::vec3 to = home->localStartPosition;
    // The Ref lets the delayed callback notice a can destroyed meanwhile.
    engine::Ref<engine::GameObject> can = &item;
    engine::tween::Sequence(item)
        .AppendInterval(kPaintedHomeDelay)
        .AppendCallback([can, to] {
            if (can) can->transform().SetLocalPosition(to);
        });
}

}  // namespace tw
