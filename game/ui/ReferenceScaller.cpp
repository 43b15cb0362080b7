#include "game/ui/ReferenceScaller.h"

#include "engine/tween/Tweens.h"

namespace tw {

void ReferenceScaller::Awake() {
    if (!button) button = GetComponent<engine::ui::Button>();
    if (button) button->SetInteractable(false);
    transform().SetLocalScale(startScale);
}

void ReferenceScaller::PulseReference(bool isNeededStartDelay) {
    if (!isNeededScaleEveryStage && !isNeededStartDelay) return;
    if (button) button->SetInteractable(false);
    engine::Ref<engine::ui::Button> b = button;
    auto seq = engine::tween::Sequence(gameObject());
    if (isNeededStartDelay) seq.AppendInterval(1.3f);
    seq.Append(engine::tween::Scale(transform(), endScale, 0.5f).SetEase(engine::Ease::OutBack))
        .AppendInterval(0.2f)
        .Append(engine::tween::Scale(transform(), startScale, 0.5f).SetEase(engine::Ease::OutBack))
        .AppendCallback([b] {
            if (b) b->SetInteractable(true);
        });
}

}  // namespace tw
