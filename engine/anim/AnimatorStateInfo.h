// What a layer of an animator is playing: the state (by name hash), its tag, how far it is
// (normalised time: 1 = one full length; it keeps growing for looping states) and its length.
#pragma once

#include <string>

namespace engine::anim {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;  // hash of "<layer name>.<state name>"
    int tagHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one pass at the state's speed
    float speed = 1.0f;
    bool loop = false;
    bool valid = false;

    bool IsName(const std::string& name) const;
    bool IsTag(const std::string& tag) const;
};

}  // namespace engine::anim
