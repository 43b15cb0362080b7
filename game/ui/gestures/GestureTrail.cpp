#include "game/ui/gestures/GestureTrail.h"

#include "engine/core/Time.h"
#include "engine/core/GameObject.h"

namespace tw {

void GestureTrail::LateUpdate() {
    const float now = engine::Time::time();
    while (!points_.empty() && now - points_.front().first > time) points_.pop_front();
    if (emitting && follow) points_.emplace_back(now, follow->transform().localPosition());
}

}  // namespace tw
