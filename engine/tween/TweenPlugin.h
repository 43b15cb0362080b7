// What a tween animates: reads the start value when the tween first runs and writes the
// value for a point of its loop. One implementation per kind of property.
#pragma once

namespace engine::tween {

class TweenCore;

class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;
    // Reads the start values; `relative` makes the end an offset from the start.
    virtual void Startup(bool relative) = 0;
    // Writes the value at normalised loop time t (eased by the core), after `increments`
    // whole changes added by incremental loops.
    virtual void Apply(const TweenCore& core, float t, int increments) = 0;
    // Length of the change (units or degrees), for speed-based durations; after Startup.
    virtual float Distance() const = 0;
    // Turns the tween into a "from" tween now: the property jumps to the end value (or
    // current + end when relative) and will tween back to where it was. False when the
    // kind has no such form.
    virtual bool MakeFrom(bool /*relative*/) { return false; }
};

}  // namespace engine::tween
