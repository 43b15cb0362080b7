/*
 * Sets options that must be fixed before the tween starts; later calls leave it unchanged.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

Tween& Tween::SetRelative(bool relative) {
    if (core_ && !core_->startupDone) core_->relative = relative;
    return *this;
}

Tween& Tween::From(bool relative) {
    auto c = core_;
    if (!c || c->startupDone || !c->active) return *this;
    if (!c->plugin || !c->Alive()) return *this;
    if (!c->plugin->MakeFrom(relative || c->relative)) {
        Log::Warning("This kind of tween has no 'from' form; it plays as a normal tween");
        return *this;
    }
    // MakeFrom has already set both ends. Marking startup as done keeps EnsureStartup from calling
    // Startup, which would take the "from" value as the start.
    c->startupDone = true;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (core_ && !core_->isSequence && !core_->parent && !core_->started) core_->speedBased = speedBased;
    return *this;
}

}  // namespace engine::tween
