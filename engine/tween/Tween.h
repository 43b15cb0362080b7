// A handle to one tween (made by Move, Scale, To, ... in Tweens.h), or to any tween or
// sequence found by id or target. Copy it freely; an empty handle ignores every call.
#pragma once

#include "engine/tween/TweenOptions.h"

namespace engine::tween {

class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    Tween(const TweenBase& other) : TweenOptions<Tween>(other.core()) {}  // NOLINT: any handle
    explicit Tween(std::shared_ptr<TweenCore> core) : TweenOptions<Tween>(std::move(core)) {}

    // The end value is an offset from the start value (read when the tween first runs).
    Tween& SetRelative(bool relative = true);
    // Makes it a "from" tween now: the property jumps to the given value (the current one
    // plus it when relative) and tweens back to where it was.
    Tween& From(bool relative = false);
    // The duration given means units (or degrees) per second; the real duration comes from
    // the distance when the tween first runs. Inside a sequence it has no effect: there the
    // number stays a duration, so give distance / speed.
    Tween& SetSpeedBased(bool speedBased = true);
};

}  // namespace engine::tween
