// A scroll view: dragging moves the content inside the viewport (horizontally, vertically or
// both); on release it keeps moving with inertia and, when pulled past an edge, springs back
// (elastic) or stops at the edge (clamped). The viewport clips with a RectMask2D.
#pragma once

#include "engine/event/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second

    vec2 velocity() const { return velocity_; }
    void SetVelocity(const vec2& v) { velocity_ = v; }
    bool dragging() const { return dragging_; }
    // 0 = left/bottom edge of the content at the viewport's, 1 = right/top.
    vec2 normalizedPosition();
    void SetNormalizedPosition(const vec2& p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    void StopMovement() { velocity_ = vec2(0.0f); }

    Event<vec2> onValueChanged;  // the normalised position, when the content moved

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* View();
    // Content bounds (min, max) in the viewport's local space, grown to the viewport's size
    // around the content's pivot when smaller.
    bool Bounds(vec2& viewMin, vec2& viewMax, vec2& contentMin, vec2& contentMax);
    // How far the content must move (in viewport space) to be back within bounds.
    vec2 CalculateOffset(const vec2& delta);
    void SetContentPosition(vec2 position);
    // Places the content so the normalised position along axis 0 (x) or 1 (y) is v.
    void SetNormalizedPositionOnAxis(int axis, float v);
    static float RubberDelta(float overStretching, float viewSize);

    bool dragging_ = false;
    vec2 pointerStartLocal_{0.0f};
    vec2 contentStart_{0.0f};
    vec2 velocity_{0.0f};
    vec2 prevPosition_{0.0f};
    bool hasPrev_ = false;
};

}  // namespace engine::ui
