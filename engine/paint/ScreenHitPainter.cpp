/*
 * Turns pointer events into stamps. HandlePointer decides from the phase and paintIn whether to
 * act, stores undo states when asked, then calls Stamp, which hands one world matrix to both
 * painters. Between events only strokeStored_ is carried over, so a held stroke relies on Down or
 * Up to reset it.
 */
#include "engine/paint/ScreenHitPainter.h"

namespace engine::paint {

vec2 ScreenHitPainter::TouchPosition(vec2 screenPoint) {
    if (isNeededTouchOffset) screenPoint.y += kTouchOffsetPixels;
    return screenPoint;
}

mat4 ScreenHitPainter::StampMatrix(const Ray& ray, const PaintHit& hit) const {
    vec3 forward = alongNormal ? -hit.normal : ray.direction;
    // The negated test catches a NaN normal as well as a zero one; both fall back to the ray.
    if (!(glm::length(forward) > 1e-6f)) forward = ray.direction;
    return TRS(hit.point, LookRotation(forward, up), scale);
}

int64_t ScreenHitPainter::Stamp(const Ray& ray, const PaintHit& hit, std::span<const PaintTarget> targets) {
    if (!hit.layer) return 0;
    // Kept at function scope because targets, a non-owning span, may point into it until both
    // Paint calls are done.
    std::vector<PaintTarget> only;
    if (onlyHitLayer) {
        for (const PaintTarget& t : targets)
            if (t.layer == hit.layer) only.push_back(t);
        targets = only;
    }
    OnBeforeStamp.Invoke(hit);
    const mat4 world = StampMatrix(ray, hit);
    int64_t changed = 0;
    if (decal) changed += decal->Paint(targets, world);
    if (sphere) changed += sphere->Paint(targets, world);
    OnAfterStamp.Invoke(hit);
    return changed;
}

bool ScreenHitPainter::HandlePointer(PointerPhase phase, const Ray& ray, const PaintHit* hit,
                                     std::span<const PaintTarget> targets) {
    if (phase == PointerPhase::Down) strokeStored_ = false;
    if (paintIn == PaintIn::WhileHeld) {
        if (phase == PointerPhase::Up) {
            strokeStored_ = false;
            return false;
        }
        if (!hit || !hit->layer) return false;
        // The flag is set at the first hit, not at Down, so a stroke that starts off the part
        // still stores once.
        if (storeStates && undo && !strokeStored_) {
            undo->StoreAll();
            strokeStored_ = true;
        }
        Stamp(ray, *hit, targets);
        return true;
    }
    if (phase != PointerPhase::Up || !hit || !hit->layer) return false;
    OnStickerUsed.Invoke();
    if (storeStates && undo) undo->StoreAll();
    Stamp(ray, *hit, targets);
    return true;
}

}  // namespace engine::paint
