/*
 * Scales the reference picture in two ways that share the transform: a timed pulse and a toggle on
 * tap. The button is locked while a pulse runs and unlocked by the pulse's last callback.
 */
#include "game/ui/ReferenceScaller.h"

#include "engine/tween/Tweens.h"
#include "game/framework/Singleton.h"

namespace tw {

ReferenceScaller* ReferenceScaller::Instance() {
    return Singleton<ReferenceScaller>::Instance();
}

void ReferenceScaller::Awake() {
    if (!currentButton) currentButton = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* button = currentButton.get()) {
        button->SetInteractable(false);
        clickSubscription_ = button->onClick.Subscribe([this] { ScaleReference(); });
    }
    transform().SetLocalScale(engine::vec3(startScale));
}

void ReferenceScaller::OnEnable() {
    PulseReference(true);
}

void ReferenceScaller::KillScale() {
    scaleSequence.Kill();
    pulseSequence.Kill();
}

void ReferenceScaller::PulseReference(bool isNeededStartDelay) {
    // After the first tap only calls with the start delay still pulse.
    if (!isNeededScaleEveryStage && !isNeededStartDelay) return;
    if (engine::ui::Button* button = currentButton.get()) button->SetInteractable(false);
    // The pulse takes the picture over: it ends at the normal size, so the next tap enlarges.
    KillScale();
    isScaled = false;
    pulseSequence = engine::tween::Sequence(gameObject());
    // With the delay the button stays locked for 2.5 seconds (1.3 + 0.5 + 0.2 + 0.5), without it
    // for 1.2.
    if (isNeededStartDelay) pulseSequence.AppendInterval(StartDelaySeconds);
    pulseSequence
        .Append(engine::tween::Scale(transform(), endScale, PulseStepSeconds).SetEase(engine::Ease::OutBack))
        .AppendInterval(PulseHoldSeconds)
        .Append(engine::tween::Scale(transform(), startScale, PulseStepSeconds).SetEase(engine::Ease::OutBack))
        .AppendCallback([this] {
            isScaled = false;
            if (engine::ui::Button* button = currentButton.get()) button->SetInteractable(true);
        });
}

void ReferenceScaller::ScaleReference() {
    // Static, so one tap affects later pictures as well.
    isNeededScaleEveryStage = false;
    scaleSequence.Kill();
    const float to = isScaled ? startScale : endScale;
    scaleSequence = engine::tween::Scale(transform(), to, TapSpeed).SetSpeedBased().SetEase(engine::Ease::OutBack);
    // Flipped as the tween starts, so a tap halfway turns the scale around. A full run from 1.0 to
    // 1.6 at 0.5 units per second takes 1.2 seconds.
    isScaled = !isScaled;
}

}  // namespace tw
