/*
 * Works in two stages: enabling starts a wait, the end of the wait starts the looping pulse, and
 * disabling stops both along with a punch still running on the target.
 */
#include "game/ui/UIBouncer.h"

#include "engine/tween/Tweens.h"

namespace tw {

engine::Transform& UIBouncer::Target() const {
    engine::GameObject* go = currentTransform.get();
    return go ? go->transform() : transform();
}

void UIBouncer::Awake() {
    const float x = Target().localScale().x;
    startScale = x == 0.0f ? 1.0f : x;
}

void UIBouncer::OnEnable() {
    seqWaitForTime.Kill();
    seqWaitForTime = engine::tween::Sequence(gameObject());
    seqWaitForTime.AppendInterval(timeBeforeScaling).AppendCallback([this] { StartPulse(); });
}

void UIBouncer::StartPulse() {
    seq.Kill();
    engine::Transform& target = Target();
    seq = engine::tween::Sequence(gameObject());
    seq.AppendCallback([this, &target] {
           engine::tween::Kill(target);
           // A pulse cut short leaves the scale part-way, so each loop starts again from
           // startScale; with 1 and a scaleTo of 1.15 the punch is 0.15.
           target.SetLocalScale(engine::vec3(startScale));
       })
        .Append(engine::tween::PunchScale(target, engine::vec3(scaleTo - startScale), scaleTime, 1, 1.0f))
        .AppendInterval(scaleDelay)
        .SetLoops(scalingCount);
}

void UIBouncer::OnDisable() {
    seqWaitForTime.Kill();
    seq.Kill();
    engine::tween::Kill(Target());
}

}  // namespace tw
