/*
 * Plays a fade to black and back as one sequence and restores the idle state in EnableCkick when
 * it completes. inActive is true from the start of the fade until then.
 */
#include "game/framework/CanvasEffectManager.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/UiTweens.h"

namespace tw {

void CanvasEffectManager::BlackEffectForSwitching() {
    inActive = true;
    engine::tween::Sequence fade(*this);
    if (engine::ui::Image* image = blackEffect.get()) {
        image->raycastTarget = true;
        // Starts from the last recorded alpha, which is 0 once a fade has completed.
        image->SetAlpha(alphaCannalEffect);
        fade.Append(engine::tween::Fade(*image, 1.0f, HalfSeconds).SetEase(engine::Ease::InQuad))
            .Append(engine::tween::Fade(*image, 0.0f, HalfSeconds).SetEase(engine::Ease::InQuad))
            .OnUpdate([this] {
                if (blackEffect) alphaCannalEffect = blackEffect->alpha();
            });
    } else {
        // Without an image the sequence still lasts 1 s, so inActive clears after the same time.
        fade.AppendInterval(2.0f * HalfSeconds);
    }
    fade.SetUpdate(true).OnComplete([this] { EnableCkick(); });
}

void CanvasEffectManager::EnableCkick() {
    if (blackEffect) {
        blackEffect->SetAlpha(0.0f);
        blackEffect->raycastTarget = false;
    }
    alphaCannalEffect = 0.0f;
    inActive = false;
}

}  // namespace tw
