// Paints where a finger's ray hits a paintable part: the caller builds the ray from the screen
// point (through TouchPosition, which raises it while isNeededTouchOffset is set) and casts it,
// and hands the hit here. The stamp is a decal projected along the ray (or against the hit
// normal) and/or a sphere at the hit point. It paints while the finger is held, or once when it
// is lifted; a release stamp raises OnStickerUsed, then stores undo states (when asked), then paints.
#pragma once

#include <span>

#include "engine/event/Event.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/SpherePainter.h"
#include "engine/paint/UndoStack.h"

namespace engine::paint {

// What a paint raycast found: the part's layer (as one of the targets) and the world hit.
struct PaintHit {
    PaintLayer* layer = nullptr;
    vec3 point{0.0f};
    vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};

enum class PointerPhase { Down, Held, Up };

class ScreenHitPainter {
public:
    // While set, every finger position handled through TouchPosition is raised by
    // kTouchOffsetPixels (y grows upwards on screen), shared by all screen-hit painters.
    static inline bool isNeededTouchOffset = false;
    static constexpr float kTouchOffsetPixels = 100.0f;
    static vec2 TouchPosition(vec2 screenPoint);

    enum class PaintIn { WhileHeld, Release };
    PaintIn paintIn = PaintIn::Release;
    DecalPainter* decal = nullptr;    // projected along the ray
    SpherePainter* sphere = nullptr;  // centred on the hit point
    bool alongNormal = false;         // project against the hit normal instead of along the ray
    vec3 up{0.0f, 1.0f, 0.0f};        // the decal's up, kept square to the projection
    vec3 scale{1.0f};                 // scale of the stamp's world matrix (decal depth, ellipsoid)
    bool onlyHitLayer = false;        // paint the hit part alone
    // Undo states stored before a release stamp, or before the first stamp of a held stroke.
    UndoStack* undo = nullptr;
    bool storeStates = false;

    Event<> OnStickerUsed;
    Event<const PaintHit&> OnBeforeStamp;
    Event<const PaintHit&> OnAfterStamp;

    // Feeds one pointer event; `hit` is null when the ray missed. Returns whether it stamped.
    bool HandlePointer(PointerPhase phase, const Ray& ray, const PaintHit* hit,
                       std::span<const PaintTarget> targets);
    // Stamps once at the hit (events around it, no undo). Returns the texels changed.
    int64_t Stamp(const Ray& ray, const PaintHit& hit, std::span<const PaintTarget> targets);
    // The stamp's world matrix at a hit: at the hit point, +Z along the projection.
    mat4 StampMatrix(const Ray& ray, const PaintHit& hit) const;

private:
    bool strokeStored_ = false;
};

}  // namespace engine::paint
