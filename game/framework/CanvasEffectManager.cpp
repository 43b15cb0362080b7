#include "game/framework/CanvasEffectManager.h"

#include "engine/tween/Tweens.h"

namespace tw {

void CanvasEffectManager::BlackEffectForSwitching() {
    inActive = true;
    if (blackEffect) blackEffect->raycastTarget = true;
    auto getter = [this] { return alphaCannalEffect; };
    auto setter = [this](float a) { alphaCannalEffect = a; };
    engine::tween::Sequence(*this)
        .Append(engine::tween::To(getter, setter, 1.0f, HalfSeconds).SetEase(engine::Ease::InQuad))
        .Append(engine::tween::To(getter, setter, 0.0f, HalfSeconds).SetEase(engine::Ease::InQuad))
        .SetUpdate(true)
        .OnComplete([this] { EnableCkick(); });
}

void CanvasEffectManager::EnableCkick() {
    if (blackEffect) {
        blackEffect->SetAlpha(0.0f);
        blackEffect->raycastTarget = false;
    }
    alphaCannalEffect = 0.0f;
    inActive = false;
}

void CanvasEffectManager::Update() {
    if (inActive && blackEffect) blackEffect->SetAlpha(alphaCannalEffect);
}

}  // namespace tw
