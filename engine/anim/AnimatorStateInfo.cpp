/*
 * Compares names and tags by hash, a name against both its short and full path form; an info that
 * is not valid matches nothing.
 */
#include "engine/anim/AnimatorStateInfo.h"

#include "engine/anim/Animator.h"

namespace engine::anim {

bool AnimatorStateInfo::IsName(const std::string& name) const {
    const int h = Animator::StringToHash(name);
    return valid && (h == shortNameHash || h == fullPathHash);
}

bool AnimatorStateInfo::IsTag(const std::string& tag) const {
    return valid && Animator::StringToHash(tag) == tagHash;
}

}  // namespace engine::anim
