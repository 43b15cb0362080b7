/*
 * Keeps a list of animator pointers it does not own and steps them from an engine hook that lasts
 * as long as the service. Update walks a snapshot but checks the live list, so an animator added
 * during the pass waits for the next one.
 */
#include "engine/anim/AnimatorService.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine::anim {

AnimatorService::AnimatorService(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(
        Phase::AfterUpdate, [this] { Update(); }, 50);
}

AnimatorService::~AnimatorService() {
    engine_.RemoveHook(hook_);
}

void AnimatorService::Add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorService::Remove(Animator* a) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), a), animators_.end());
}

void AnimatorService::Update() {
    const TimeState& t = engine_.time();
    const std::vector<Animator*> list = animators_;  // callbacks may enable, disable or destroy animators
    for (Animator* a : list) {
        // Must come before a is used: an earlier animator's callback may have removed and
        // destroyed it.
        if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) continue;
        if (!a->isActiveAndEnabled()) continue;
        a->Advance(a->updateMode == Animator::UpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    }
}

}  // namespace engine::anim
