/*
 * Builds tweens of UI components by pairing one getter and one setter member function and handing
 * both to detail::MakeValue. The public functions differ only in the pair and the value type they
 * choose; Property does the binding and names the component as target. No value is read or written
 * while the tween is being built here, since both accessors are only wrapped in lambdas.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/TweenFactory.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

namespace {
// A value of the component `c` through its getter and setter; the component is the target.
template <class T, class C, class Get, class Set>
Tween Property(C& c, Get get, Set set, T to, float duration) {
    // The lambdas hold this plain address, which does not keep the component alive, so its
    // liveness is passed along with them.
    C* p = &c;
    // The cast makes a T value of the getter's result, so a getter returning a reference fits too.
    return detail::MakeValue<T>([p, get] { return static_cast<T>((p->*get)()); },
                                [p, set](T v) { (p->*set)(v); }, to, duration,
                                static_cast<const Object*>(p), p->liveness());
}
}  // namespace

Tween Fade(ui::Graphic& graphic, float to, float duration) {
    return Property<float>(graphic, &ui::Graphic::alpha, &ui::Graphic::SetAlpha, to, duration);
}

Tween Fade(ui::CanvasGroup& group, float to, float duration) {
    return Property<float>(group, &ui::CanvasGroup::alpha, &ui::CanvasGroup::SetAlpha, to, duration);
}

// Color includes alpha, so this drives the same channel as Fade.
Tween ColorTo(ui::Graphic& graphic, const Color& to, float duration) {
    return Property<Color>(graphic, &ui::Graphic::color, &ui::Graphic::SetColor, to, duration);
}

Tween FillAmount(ui::Image& image, float to, float duration) {
    return Property<float>(image, &ui::Image::fillAmount, &ui::Image::SetFillAmount, to, duration);
}

Tween AnchorPos(ui::RectTransform& rect, const vec2& to, float duration) {
    return Property<vec2>(rect, &ui::RectTransform::anchoredPosition, &ui::RectTransform::SetAnchoredPosition,
                          to, duration);
}

Tween SizeDelta(ui::RectTransform& rect, const vec2& to, float duration) {
    return Property<vec2>(rect, &ui::RectTransform::sizeDelta, &ui::RectTransform::SetSizeDelta, to,
                          duration);
}

}  // namespace engine::tween
