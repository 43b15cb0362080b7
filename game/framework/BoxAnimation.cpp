/*
 * Moves a box with tweens around the positions recorded in Awake: the hop uses the world height,
 * and StopAnimation returns to the local position from wherever the hop was cut off.
 */
#include "game/framework/BoxAnimation.h"

#include "engine/tween/Tweens.h"

namespace tw {

void BoxAnimation::Awake() {
    currentPosition = transform().position();
    currentLocalPosition = transform().localPosition();
    if (!animator) animator = GetComponent<engine::anim::Animator>();
    if (isClosedFromStart && animator) animator->SetBool("IsClosedFromStart", true);
}

void BoxAnimation::Initialize(const engine::vec3& offset) {
    engine::Ref<engine::anim::Animator> anim = animator;
    engine::tween::LocalMove(transform(), offset, 1.0f).OnComplete([anim] {
        if (anim) anim->SetTrigger("Close");
    });
}

void BoxAnimation::StandOutAnimation() {
    animationSeq.Kill();
    animationSeq = engine::tween::Sequence(gameObject());
    // The closing pause makes up for the opening one, so boxes with offsets from 0 to 0.4 share a
    // 1.2 s cycle: an offset of 0.1 gives 0.1 + 0.4 + 0.4 + 0.3.
    animationSeq.AppendInterval(animationOffset)
        .Append(
            engine::tween::MoveY(transform(), currentPosition.y + 0.5f, 0.4f).SetEase(engine::Ease::InSine))
        .Append(engine::tween::MoveY(transform(), currentPosition.y, 0.4f).SetEase(engine::Ease::InSine))
        .AppendInterval(std::max(0.0f, 0.4f - animationOffset))
        .SetLoops(-1);
}

void BoxAnimation::StopAnimation() {
    animationSeq.Pause();
    animationSeq.Kill();
    engine::tween::LocalMove(transform(), currentLocalPosition, 0.5f).SetEase(engine::Ease::InSine);
}

}  // namespace tw
