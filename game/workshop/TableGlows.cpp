/*
 * Runs one looping tween sequence that fades the edge images in and out. Each Glow call first
 * clears the previous glow through OffGlows, so one pattern runs at a time, and it goes on until
 * the next Glow or OffGlows call.
 */
#include "game/workshop/TableGlows.h"

#include "engine/tween/UiTweens.h"
#include "game/framework/Singleton.h"

namespace tw {

namespace {
engine::tween::Tween Fade(engine::ui::Image& image, float to) {
    return engine::tween::Fade(image, to, TableGlows::HalfPulseSeconds);
}
}  // namespace

TableGlows* TableGlows::Instance() {
    return Singleton<TableGlows>::Instance();
}

void TableGlows::Awake() {
    seq = engine::tween::Sequence(gameObject());
}

void TableGlows::GlowLeft() {
    GlowSide(leftGlow.get());
}

void TableGlows::GlowRight() {
    GlowSide(rightGlow.get());
}

void TableGlows::GlowSide(engine::ui::Image* image) {
    OffGlows();
    seq.Kill();
    if (!image) return;
    seq = engine::tween::Sequence(gameObject());
    seq.Append(Fade(*image, 1.0f)).Append(Fade(*image, 0.0f)).SetLoops(-1);
}

void TableGlows::GlowBoth() {
    OffGlows();
    seq.Kill();
    engine::ui::Image* left = leftGlow.get();
    engine::ui::Image* right = rightGlow.get();
    // With either image missing neither side glows.
    if (!left || !right) return;
    seq = engine::tween::Sequence(gameObject());
    // Join runs beside the Append before it: both sides rise for 0.7 s, then fall for 0.7 s, a 1.4
    // s loop.
    seq.Append(Fade(*left, 1.0f))
        .Join(Fade(*right, 1.0f))
        .Append(Fade(*left, 0.0f))
        .Join(Fade(*right, 0.0f))
        .SetLoops(-1);
}

void TableGlows::OffGlows() {
    seq.Pause();
    seq.Kill();
    // Done after the kill, so no running fade can write the alpha again.
    if (leftGlow) leftGlow->SetAlpha(0.0f);
    if (rightGlow) rightGlow->SetAlpha(0.0f);
}

}  // namespace tw
