/*
 * Scans the layer weights afresh on each call, so the state and transition answers follow a layer
 * whose weight has just changed.
 */
#include "game/framework/AnimatorExt.h"

#include "engine/anim/Animator.h"

namespace tw::Utility::AnimatorExt {

int GetCurrentLayer(const engine::anim::Animator& animator) {
    int best = 0;
    float weight = 0.0f;
    // The strict comparison keeps the earlier of equal layers: weights 0.5, 1, 1 give layer 1.
    for (int i = 0; i < animator.layerCount(); ++i)
        if (animator.GetLayerWeight(i) > weight) {
            weight = animator.GetLayerWeight(i);
            best = i;
        }
    return best;
}

bool IsPlayingState(const engine::anim::Animator& animator, int stateHash) {
    return animator.GetCurrentAnimatorStateInfo(GetCurrentLayer(animator)).shortNameHash == stateHash;
}

bool IsTransitioning(const engine::anim::Animator& animator) {
    return animator.IsInTransition(GetCurrentLayer(animator));
}

}  // namespace tw::Utility::AnimatorExt
