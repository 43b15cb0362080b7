// Tweens of UI elements: the alpha or colour of a graphic (image, text), the alpha of a
// canvas group, an image's fill amount, and a rect transform's anchored position and size.
// Like transform tweens they ease with DefaultEase(), read their start value when they
// first run, have the element as target (Kill(image) stops them) and die with it.
//
//   Fade(*glow, 1.0f, 0.7f).SetEase(Ease::InOutSine);
//   Sequence(gameObject()).Append(Fade(*group, 0.0f, 0.3f)).AppendCallback([this] { Hide(); });
#pragma once

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace engine::tween {

// The graphic's own colour alpha (not the cross-fade tint).
Tween Fade(ui::Graphic& graphic, float to, float duration);
Tween Fade(ui::CanvasGroup& group, float to, float duration);
Tween ColorTo(ui::Graphic& graphic, const Color& to, float duration);
// Fill amounts stay within 0..1 (the image clamps them).
Tween FillAmount(ui::Image& image, float to, float duration);
Tween AnchorPos(ui::RectTransform& rect, const vec2& to, float duration);
Tween SizeDelta(ui::RectTransform& rect, const vec2& to, float duration);

}  // namespace engine::tween
