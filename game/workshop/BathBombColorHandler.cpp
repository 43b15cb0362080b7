/*
 * Enabling the bomb starts a wait and then an endless bounce of its model. The bounce records the
 * resting pose when it starts and restores the position when it is killed, so a stop in mid-bounce
 * leaves no offset.
 */
#include "game/workshop/BathBombColorHandler.h"

#include "engine/tween/Tweens.h"
#include "game/workshop/StartDragPosition.h"

namespace tw {

void BathBombColorHandler::OnEnable() {
    StartRoutine(BounceAfterDelay());
}

engine::Routine BathBombColorHandler::BounceAfterDelay() {
    co_await engine::Seconds(startDelay);
    StartAnimateBounce();
}

void BathBombColorHandler::StartAnimateBounce() {
    if (!animateTransform) return;
    engine::Transform& model = animateTransform->transform();
    // The callbacks test this reference because the handler may be gone when they run.
    engine::Ref<BathBombColorHandler> self = this;
    engine::tween::Sequence(*animateTransform)
        .Append(engine::tween::PunchPosition(model, model.forward() * -0.3f, 0.7f, 1, 1.0f))
        .SetLoops(-1)
        .SetId(kBounceId)
        .OnStart([self] {
            if (self) self->InitPosition();
        })
        .OnKill([self] {
            if (self) self->CompletetdAnimation();
        });
}

void BathBombColorHandler::StopAnimateBounce() {
    // An endless tween has no end to complete to, so its looping is ended first. The kill then
    // triggers OnKill, which returns each model to its start position.
    for (auto& tween : engine::tween::TweensById(kBounceId)) {
        tween.Pause();
        tween.SetLoops(0);
    }
    engine::tween::Complete(kBounceId, true);
    engine::tween::Kill(kBounceId);
}

void BathBombColorHandler::InitPosition() {
    if (!animateTransform) return;
    startPosition = animateTransform->transform().position();
    // An existing component is reused, so later bounces update the same home instead of adding
    // another.
    auto* home = gameObject().GetComponent<StartDragPosition>();
    if (!home) home = gameObject().AddComponent<StartDragPosition>();
    home->localStartPosition = animateTransform->transform().localPosition();
    home->localStartRotation = StartDragPosition::Wrap360(animateTransform->transform().eulerAngles());
}

void BathBombColorHandler::CompletetdAnimation() {
    if (animateTransform) animateTransform->transform().SetPosition(startPosition);
}

}  // namespace tw
