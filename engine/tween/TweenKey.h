// Selects tweens for the global operations (Kill, Complete, Pause, ...): by string id, by
// int id, or by target (an object, a transform, or a Ref's object).
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace engine::tween {

class TweenCore;

class TweenKey {
public:
    TweenKey(std::string id) : kind_(Kind::String), id_(std::move(id)) {}      // NOLINT: implicit on purpose
    TweenKey(const char* id) : kind_(Kind::String), id_(id ? id : "") {}       // NOLINT
    TweenKey(int id) : kind_(Kind::Int), intId_(id) {}                         // NOLINT
    TweenKey(const Object& target) : kind_(Kind::Target), target_(&target) {}  // NOLINT
    TweenKey(const Object* target) : kind_(Kind::Target), target_(target) {}   // NOLINT
    TweenKey(const Transform& target) : kind_(Kind::Target), target_(&target) {}  // NOLINT
    TweenKey(const Transform* target) : kind_(Kind::Target), target_(target) {}   // NOLINT
    template <class T>
    TweenKey(const Ref<T>& target) : TweenKey(static_cast<const Object*>(target.get())) {}  // NOLINT

    bool Matches(const TweenCore& core) const;

private:
    enum class Kind { String, Int, Target };
    Kind kind_;
    std::string id_;
    int intId_ = 0;
    const void* target_ = nullptr;
};

}  // namespace engine::tween
