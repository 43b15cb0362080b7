// Code attached to an animator state: told when its animator enters the state, on every
// update while in it, and when it leaves it (exit of the old state always comes before the
// enter of the new one). Each animator owns its own instances. Types can be registered by
// name so controllers read from JSON can name them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimatorStateInfo.h"

namespace engine::anim {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}

    using Factory = std::function<std::shared_ptr<StateMachineBehaviour>()>;
    static void Register(const std::string& typeName, Factory factory);
    template <class T>
    static void Register(const std::string& typeName) {
        Register(typeName, [] { return std::make_shared<T>(); });
    }
    // nullptr for a name nobody registered.
    static std::shared_ptr<StateMachineBehaviour> Create(const std::string& typeName);
};

}  // namespace engine::anim
