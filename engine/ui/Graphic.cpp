/*
 * Keeps a graphic's colour and computes its cross-faded tint from a start time whenever it is
 * asked for, so no per-frame update is needed. It also looks up the element's RectTransform and,
 * through that, its root canvas.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
float Safe(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
}  // namespace

Color32 ToColor32(const Color& c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(Safe(v)) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void Graphic::SetColor(const Color& c) {
    color_ = {Safe(c.r), Safe(c.g), Safe(c.b), Safe(c.a)};
}

void Graphic::SetAlpha(float a) {
    color_.a = Safe(a);
}

double Graphic::Now() const {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return 0.0;
    return tintUnscaled_ ? e->time().unscaledTime : e->time().time;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale) {
    // Must be read before tintUnscaled_ changes: a fade still running has to be evaluated on its
    // own clock. Starting from the current tint avoids a jump.
    const Color now = currentTint();
    tintUnscaled_ = ignoreTimeScale;
    tintFrom_ = now;
    tintTo_ = target;
    tintStart_ = Now();
    tintDuration_ = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Starts from the target, not the current tint, so a colour fade in progress still ends at its
    // colour.
    Color target = tintTo_;
    target.a = Safe(alpha);
    CrossFadeColor(target, duration, ignoreTimeScale);
}

Color Graphic::currentTint() const {
    // This early return also prevents a division by zero for instant fades.
    if (tintDuration_ <= 0.0f) return tintTo_;
    const float t = static_cast<float>((Now() - tintStart_) / tintDuration_);
    if (t >= 1.0f) return tintTo_;
    return Color::Lerp(tintFrom_, tintTo_, Mathf::Clamp01(t));
}

void Graphic::Awake() {
    if (RectTransform* rt = rectTransform()) rt->PartsChanged();
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rootCanvas() : nullptr;
}

}  // namespace engine::ui
