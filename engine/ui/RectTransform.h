// The rectangle of a UI object, placed relative to its parent's rectangle by anchors (fractions
// of the parent), a pivot, an anchored position and a size delta. It keeps the object's
// transform local position in step, so transform scale, rotation and world positions (screen
// pixels for screen-space canvases) work as for any object; a move of the transform is taken
// into the anchored position at the next layout.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

class Canvas;
class Graphic;
class CanvasGroup;
class RectMask2D;
class LayoutGroup;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    using KeptOnObject = RectTransform;  // GetComponent<RectTransform> needs no search

    // A new object on the "UI" layer with a RectTransform (under parent, when given).
    static GameObject* CreateUIObject(const std::string& name, Transform* parent = nullptr);

    void Awake() override;

    const vec2& anchorMin() const { return anchorMin_; }
    const vec2& anchorMax() const { return anchorMax_; }
    const vec2& pivot() const { return pivot_; }
    const vec2& anchoredPosition() const { return anchoredPosition_; }
    const vec2& sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const vec2& v);
    void SetAnchorMax(const vec2& v);
    void SetAnchors(const vec2& min, const vec2& max);
    void SetPivot(const vec2& v);
    void SetAnchoredPosition(const vec2& v);
    void SetSizeDelta(const vec2& v);
    // Fills the parent: anchors 0..1, no offsets.
    void SetStretch();
    // Changes sizeDelta so the rectangle has `size` along the axis with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space (origin at the pivot), from the parent's current rectangle.
    Rect rect() const;
    vec2 size() const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(vec3 corners[4]) const;
    // Axis-aligned screen rectangle around the corners.
    Rect ScreenRect() const;
    // Local space (pivot origin) -> screen pixels, through parents, scale and rotation.
    mat4 LocalToScreenMatrix() const;
    // Screen point -> this rectangle's local space; false when the rectangle is degenerate
    // (a zero scale, say).
    bool ScreenPointToLocal(const vec2& screen, vec2& local) const;
    bool ContainsScreenPoint(const vec2& screen) const;

    RectTransform* parentRect() const;
    // The outermost canvas this object is drawn in (nullptr outside canvases).
    Canvas* rootCanvas() const;

    // The UI components on this object, found once and kept until components come or go
    // (the layout pass runs every frame and must not search for them each time).
    struct Parts {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask2D* mask = nullptr;
        LayoutGroup* layout = nullptr;
        int groupCount = 0;  // canvas groups on the object (`group` is the first)
    };
    const Parts& parts();
    // Called by UI components when they are added or destroyed.
    void PartsChanged() { partsDirty_ = true; }

    // Layout pass (canvas): place against the parent's rectangle and return the rectangle.
    const Rect& ApplyLayout(const vec2& parentSize, const vec2& parentPivot);
    const Rect& ApplyLayoutAsRoot();
    const Rect& cachedRect() const { return rect_; }

private:
    Rect ComputeRect(const vec2& parentSize) const;
    vec2 ComputeLocalPosition(const vec2& parentSize, const vec2& parentPivot) const;
    void SyncTransform();
    // The first time this component touches the transform it takes the transform's position
    // as it is (an object placed before its RectTransform came keeps its place).
    void AdoptTransformOnce(const vec2& parentSize, const vec2& parentPivot);
    void EnsureAdopted();

    vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
    vec2 anchoredPosition_{0.0f}, sizeDelta_{100.0f};
    vec2 lastWritten_{0.0f};  // the local position this component last gave the transform
    bool adopted_ = false;
    Rect rect_;
    Parts parts_;
    std::shared_ptr<Liveness> partLives_[4];
    size_t partsComponentCount_ = 0;
    bool partsDirty_ = true;
};

}  // namespace engine::ui
