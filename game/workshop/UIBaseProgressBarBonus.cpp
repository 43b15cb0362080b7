/*
 * Turns a bar's value changes into one-time light-up and dim calls. Initialize arms the marker and
 * subscribes to the slider; each change then goes through OnProgressChanged, where
 * isNeededAnimation lets AnimateIn run once per crossing. Deinitialize ends the subscription,
 * which is also what IsBound reports.
 */
#include "game/workshop/UIBaseProgressBarBonus.h"

namespace tw {

void UIBaseProgressBarBonus::Initialize(const SpotBonus& bonus, engine::ui::Slider* slider) {
    relatedSpotBonus = bonus;
    progressBar = slider;
    animator = GetComponent<engine::anim::Animator>();
    if (engine::ui::Image* top = topImage.get()) top->transform().SetLocalScale(engine::vec3(0.0f));
    KillSequence();
    animationSequence = engine::tween::Sequence(gameObject());
    isNeededAnimation = true;
    // Dropped even when slider is null, so a rebound marker stops answering its former bar.
    valueSubscription_.Dispose();
    if (slider) valueSubscription_ = slider->onValueChanged.Subscribe([this](float p) { OnProgressChanged(p); });
}

void UIBaseProgressBarBonus::Deinitialize() {
    valueSubscription_.Dispose();
}

void UIBaseProgressBarBonus::OnProgressChanged(float progress) {
    // Reaching the mark exactly counts: with a mark of 0.5, values 0.5 and 0.7 light once, 0.4
    // re-arms.
    if (progress >= relatedSpotBonus.neededProgress) {
        if (!isNeededAnimation) return;
        isNeededAnimation = false;
        KillSequence();
        AnimateIn();
    } else {
        isNeededAnimation = true;
        KillSequence();
        AnimateOut();
    }
}

void UIBaseProgressBarBonus::AnimateIn() {
    if (engine::GameObject* p = particle.get()) {
        // Off then on, so a particle object that is already active starts over.
        p->SetActive(false);
        p->SetActive(true);
    }
    if (engine::anim::Animator* a = animator.get()) a->SetBool(ActiveBool, true);
}

void UIBaseProgressBarBonus::AnimateOut() {
    if (engine::anim::Animator* a = animator.get()) a->SetBool(ActiveBool, false);
}

void UIBaseProgressBarBonus::KillSequence() {
    if (animationSequence.IsActive()) {
        animationSequence.Pause();
        animationSequence.Kill();
    }
}

}  // namespace tw
