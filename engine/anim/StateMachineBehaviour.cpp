/*
 * Keeps one table from type name to factory, guarded by a mutex; registering a name again replaces
 * its factory.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <map>
#include <mutex>

namespace engine::anim {

namespace {
std::mutex g_mutex;
std::map<std::string, StateMachineBehaviour::Factory>& Factories() {
    // Built on first use, so registering from another file's static initialiser works too.
    static std::map<std::string, StateMachineBehaviour::Factory> f;
    return f;
}
}  // namespace

void StateMachineBehaviour::Register(const std::string& typeName, Factory factory) {
    std::lock_guard lock(g_mutex);
    Factories()[typeName] = std::move(factory);
}

std::shared_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(const std::string& typeName) {
    Factory f;
    {
        std::lock_guard lock(g_mutex);
        auto it = Factories().find(typeName);
        if (it == Factories().end()) return nullptr;
        // Copied so it can run unlocked: a factory that calls Register or Create would otherwise
        // deadlock.
        f = it->second;
    }
    return f ? f() : nullptr;
}

}  // namespace engine::anim
