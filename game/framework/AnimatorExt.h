// Questions about an animator's strongest layer: which it is, the state playing on it, and
// whether it is blending into another state.
#pragma once

namespace engine::anim {
class Animator;
}

namespace tw::Utility::AnimatorExt {

// The layer with the largest weight (the first of equal ones; 0 when every weight is 0).
int GetCurrentLayer(const engine::anim::Animator& animator);
// The current state's short-name hash on that layer is stateHash.
bool IsPlayingState(const engine::anim::Animator& animator, int stateHash);
bool IsTransitioning(const engine::anim::Animator& animator);

}  // namespace tw::Utility::AnimatorExt
