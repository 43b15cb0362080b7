/*
 * Moves a content rectangle inside a viewport by drag, inertia and spring. The drag handlers place
 * the content directly from the pointer, while LateUpdate measures velocity during a drag and then
 * uses it to carry the content on after release. Limits on both paths come from Bounds, which
 * expresses the content in viewport space, and CalculateOffset, which turns that into the
 * correction needed. LateUpdate also compares positions between frames to raise onValueChanged, so
 * a move is reported there and not where it happens.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

namespace {
// A critically damped spring towards target (the engine's smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below away from zero when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from either side. The result then lands
    // exactly on the target and the velocity drops to zero, so the spring does not swing back.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(vec2& viewMin, vec2& viewMax, vec2& contentMin, vec2& contentMax) {
    RectTransform* view = View();
    RectTransform* c = content.get();
    if (!view || !c) return false;
    const Rect vr = view->rect();
    viewMin = {vr.xMin(), vr.yMin()};
    viewMax = {vr.xMax(), vr.yMax()};
    // Goes from content space to screen space and back into the viewport's space, so the two
    // rectangles can be compared even when their parents or scales differ.
    const mat4 toView = glm::inverse(view->LocalToScreenMatrix()) * c->LocalToScreenMatrix();
    const Rect cr = c->rect();
    const vec2 a(toView * vec4(cr.xMin(), cr.yMin(), 0.0f, 1.0f)),
        b(toView * vec4(cr.xMax(), cr.yMax(), 0.0f, 1.0f));
    // A negative scale can swap the two corners, so they are sorted again.
    contentMin = glm::min(a, b);
    contentMax = glm::max(a, b);
    // Content smaller than the view behaves as if it filled it, anchored at its pivot.
    const vec2 viewSize = viewMax - viewMin, size = contentMax - contentMin;
    // With a view 100 high, content 60 high and pivot y = 1, the excess of 40 is all taken below:
    // the top edge stays where it is and the bottom drops by 40. After this the content is at
    // least as large as the view on both axes.
    for (int i = 0; i < 2; ++i)
        if (size[i] < viewSize[i]) {
            const float excess = viewSize[i] - size[i];
            contentMin[i] -= excess * c->pivot()[i];
            contentMax[i] += excess * (1.0f - c->pivot()[i]);
        }
    return true;
}

// Tests a move before it is made: delta shifts the content bounds, and the result is the extra
// move that would bring them back to the edge. Disabled axes and the Unrestricted type give zero.
vec2 ScrollRect::CalculateOffset(const vec2& delta) {
    vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    vec2 vMin, vMax, cMin, cMax;
    if (!Bounds(vMin, vMax, cMin, cMax)) return offset;
    cMin += delta;
    cMax += delta;
    const bool axes[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        const float minOffset = vMin[i] - cMin[i];
        const float maxOffset = vMax[i] - cMax[i];
        // With a view of 0 to 100, content at 5 to 205 gives -5, and content at -110 to 90 gives
        // 10. Both gaps cannot be open at once, since Bounds makes the content no smaller than the
        // view. The 0.001 tolerance keeps rounding noise from waking the spring.
        if (minOffset < -0.001f)
            offset[i] = minOffset;
        else if (maxOffset > 0.001f)
            offset[i] = maxOffset;
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Resistance grows with the pull: 100 past the edge of a 100-unit view shows as about 35.5,
    // and the result stays below viewSize however far the pointer goes. The sign follows
    // overStretching.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

void ScrollRect::SetContentPosition(vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const vec2 cur = c->anchoredPosition();
    // An axis that is switched off keeps its current coordinate, so callers may compute both axes
    // freely.
    if (!horizontal) position.x = cur.x;
    if (!vertical) position.y = cur.y;
    if (position != cur) c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Drops leftover velocity before a drag gets going, so content coasting on inertia stops under
    // the pointer.
    velocity_ = vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = View();
    if (!view || !content || !isActiveAndEnabled()) return;
    // From where the finger went down, so the content keeps up with it past the drag threshold.
    if (!view->ScreenPointToLocal(e.pressPosition, pointerStartLocal_)) return;
    contentStart_ = content->anchoredPosition();
    // Set only after both start points are stored, because OnDrag measures from them.
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    RectTransform* view = View();
    RectTransform* c = content.get();
    vec2 local;
    if (!view || !c || !view->ScreenPointToLocal(e.position, local)) return;
    // Viewport-space movement -> the content's anchored-position space (its parent's).
    const vec2 pointerDelta = local - pointerStartLocal_;
    // Measured from the start of the drag and not added up event by event, so clamping or rubber
    // resistance in one event does not build up into an error in the next.
    vec2 position = contentStart_ + pointerDelta;
    // Bounds sees the content where it is now, so the trial move is given relative to the current
    // position.
    const vec2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    // Adding the offset has put the content exactly on the edge, which is the final place for
    // Clamped. Elastic then lets it out again by the reduced rubber distance.
    if (movementType == MovementType::Elastic) {
        vec2 vMin, vMax, cMin, cMax;
        if (Bounds(vMin, vMax, cMin, cMax)) {
            const vec2 viewSize = vMax - vMin;
            for (int i = 0; i < 2; ++i)
                if (offset[i] != 0.0f) position[i] -= RubberDelta(offset[i], viewSize[i]);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // velocity_ is kept, so LateUpdate can continue the motion.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    Engine* eng = Engine::CurrentOrNull();
    // Unscaled time keeps scrolling independent of the game's time scale.
    const float dt = eng ? eng->time().unscaledDeltaTime : 0.0f;
    const vec2 offset = CalculateOffset(vec2(0.0f));
    if (!dragging_ && (offset != vec2(0.0f) || velocity_ != vec2(0.0f)) && dt > 0.0f) {
        vec2 position = c->anchoredPosition();
        for (int i = 0; i < 2; ++i) {
            if (movementType == MovementType::Elastic && offset[i] != 0.0f) {
                float speed = velocity_[i];
                // The target is the edge, given as the current position plus the correction. The
                // spring starts from the current velocity, so a fling past the edge slows
                // smoothly.
                position[i] = SmoothDamp(position[i], position[i] + offset[i], speed, elasticity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[i] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 falls to about 367 after half a second, in however many frames.
                // Speeds under 1 unit per second are cut to zero so the motion ends.
                velocity_[i] *= std::pow(Mathf::Clamp01(decelerationRate), dt);
                if (std::fabs(velocity_[i]) < 1.0f) velocity_[i] = 0.0f;
                position[i] += velocity_[i] * dt;
            } else {
                velocity_[i] = 0.0f;
            }
        }
        // Inertia may have carried the new position past an edge, so it is pulled back before it
        // is applied.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    const vec2 now = c->anchoredPosition();
    if (dragging_ && inertia && dt > 0.0f && hasPrev_) {
        const vec2 newVelocity = (now - prevPosition_) / dt;
        // Blending smooths out jitter in single frames: a 0.02 s frame takes a fifth of the new
        // speed, and one of 0.1 s or longer takes all of it.
        velocity_ = glm::mix(velocity_, newVelocity, Mathf::Clamp01(dt * 10.0f));
    }
    // Catches moves from whatever cause, at most once per update; the first update only records a
    // position. A move made by a listener is seen on the next update, because now was read before
    // the call.
    if (hasPrev_ && now != prevPosition_) onValueChanged.Invoke(normalizedPosition());
    prevPosition_ = now;
    hasPrev_ = true;
}

vec2 ScrollRect::normalizedPosition() {
    vec2 vMin, vMax, cMin, cMax;
    if (!Bounds(vMin, vMax, cMin, cMax)) return vec2(0.0f);
    vec2 out(0.0f);
    for (int i = 0; i < 2; ++i) {
        const float range = (cMax[i] - cMin[i]) - (vMax[i] - vMin[i]);
        // With content 300 wide in a view 100 wide the range is 200, so a content edge 50 left of
        // the view's gives 0.25. Without a range the answer is 0 or 1, which avoids dividing by
        // zero.
        out[i] = range > 0.0f ? (vMin[i] - cMin[i]) / range : (vMin[i] > cMin[i] ? 1.0f : 0.0f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const vec2& p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedPositionOnAxis(0, v);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedPositionOnAxis(1, v);
}

void ScrollRect::SetNormalizedPositionOnAxis(int axis, float v) {
    vec2 vMin, vMax, cMin, cMax;
    RectTransform* c = content.get();
    if (!c || !std::isfinite(v) || !Bounds(vMin, vMax, cMin, cMax)) return;
    const float range = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
    // The inverse of normalizedPosition: v = 0.25 with a range of 200 puts the content's lower
    // edge 50 below the view's. v is not clamped, and the position is set directly, so this also
    // works on an axis closed to dragging.
    const float target = vMin[axis] - v * range;
    vec2 pos = c->anchoredPosition();
    pos[axis] += target - cMin[axis];
    c->SetAnchoredPosition(pos);
}

}  // namespace engine::ui
