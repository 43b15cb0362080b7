// How the tween-making functions build a tween: a plugin, a duration, the default ease, and
// optionally a target that selects it for Kill(target) and whose death ends it. Shared by the
// transform and UI tween makers; game code uses Tweens.h and UiTweens.h instead.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlugin.h"
#include "engine/tween/ValuePlugin.h"

namespace engine::tween::detail {

// `life` may be empty (no target, or a target that cannot die).
Tween Make(std::unique_ptr<TweenPlugin> plugin, float duration, const void* target,
           std::shared_ptr<Liveness> life);

template <class T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T to, float duration,
                const void* target, std::shared_ptr<Liveness> life) {
    return Make(std::make_unique<ValuePlugin<T>>(std::move(getter), std::move(setter), to), duration, target,
                std::move(life));
}

}  // namespace engine::tween::detail
