/*
 * Keeps a value within two limits and mirrors it in the anchors of a fill and a handle. Changes to
 * the value or its limits go through Set, which clamps, redraws and notifies if the value changed.
 * Pointer input is turned into a fraction of the handle's or fill's parent rectangle and enters by
 * the same route through SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

float Slider::ClampValue(float v) const {
    if (!std::isfinite(v)) v = min_;
    // std::clamp needs its bounds in order, and the minimum may be set above the maximum.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float nv = ClampValue(v);
    if (nv == value_) {
        // The visuals are refreshed even for an unchanged value, because the limits may have
        // moved: a value of 5 sits at 0.5 in 0 to 10 but at 0.25 in 0 to 20.
        UpdateVisuals();
        return;
    }
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v) || v == min_) return;
    min_ = v;
    // Fits the value into the new range: raising the minimum from 0 to 3 turns a value of 1 into 3
    // and notifies listeners.
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v) || v == max_) return;
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    if (on == whole_) return;
    whole_ = on;
    Set(value_, true);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so the slider shows as empty.
    if (min_ == max_) return 0.0f;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float t) {
    if (!std::isfinite(t)) return;
    SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(t)));
}

void Slider::Start() {
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        vec2 mn = fill->anchorMin(), mx = fill->anchorMax();
        // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. The other axis keeps
        // its anchors.
        mn[a] = reversed() ? 1.0f - t : 0.0f;
        mx[a] = reversed() ? 1.0f : t;
        if (mn != fill->anchorMin() || mx != fill->anchorMax()) fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.get()) {
        vec2 mn = handle->anchorMin(), mx = handle->anchorMax();
        // Both anchors share one point, so the handle moves along the axis without stretching.
        mn[a] = mx[a] = reversed() ? 1.0f - t : t;
        if (mn != handle->anchorMin() || mx != handle->anchorMax()) handle->SetAnchors(mn, mx);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // The value follows the pointer from its first movement, without waiting for a drag threshold.
    e.useDragThreshold = false;
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Clears the grip of an earlier press, which would otherwise shift a press on the bar.
    offset_ = vec2(0.0f);
    RectTransform* handle = handleRect.get();
    if (handle && handle->ContainsScreenPoint(e.position)) {
        // Pressing the handle itself keeps it where it is under the finger.
        RectTransform* area = handle->parentRect();
        vec2 local, centre;
        if (area && area->ScreenPointToLocal(e.position, local)) {
            const Rect hr = handle->rect();
            const vec2 c(hr.center());
            const mat4 toArea = glm::inverse(area->LocalToScreenMatrix()) * handle->LocalToScreenMatrix();
            centre = vec2(toArea * vec4(c, 0.0f, 1.0f));
            // A press 6 units right of the handle's centre stores 6, and UpdateDrag subtracts it,
            // so the handle does not jump to centre itself on the pointer.
            offset_ = local - centre;
        }
        return;
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = handleRect ? handleRect->parentRect() : nullptr;
    if (!area && fillRect) area = fillRect->parentRect();
    if (!area) return;
    vec2 local;
    if (!area->ScreenPointToLocal(e.position, local)) return;
    local -= offset_;
    const Rect r = area->rect();
    const int a = axis();
    const float size = a == 0 ? r.width : r.height;
    // Written as a negation so that a NaN size is rejected along with zero and negative ones.
    if (!(size > 0.0f)) return;
    // Local coordinates need not start at the rectangle's edge: with r.x = -100 and width 200, a
    // local x of 50 gives 150 / 200 = 0.75, which becomes 0.25 when reversed.
    float t = ((a == 0 ? local.x - r.x : local.y - r.y)) / size;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

}  // namespace engine::ui
