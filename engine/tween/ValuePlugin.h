// Tweens a value read and written through a getter and a setter: numbers, vectors and
// colours. Ints interpolate as reals and round half to even.
#pragma once

#include <cmath>
#include <functional>

#include "engine/math/Math.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPlugin.h"

namespace engine::tween {

namespace valueops {
// The templates serve types with their own operators, such as float and the glm vectors; the plain
// overloads below win for an exact type match. ValuePlugin calls these by qualified name, so an
// overload for a new type must be declared above that class to be found.
template <class T>
T Add(const T& a, const T& b) {
    return a + b;
}
template <class T>
T Sub(const T& a, const T& b) {
    return a - b;
}
template <class T>
T At(const T& start, const T& change, float k) {
    return start + change * k;
}
template <class T>
float Length(const T& v) {
    return glm::length(v);
}

inline float Length(const float& v) {
    return std::fabs(v);
}
// Double holds every int exactly, which float does not. From 0 with a change of 5, k = 0.5 gives
// 2.5 and rounds to 2; a change of 7 gives 3.5 and rounds to 4.
inline int At(const int& start, const int& change, float k) {
    return static_cast<int>(std::nearbyint(static_cast<double>(start) + static_cast<double>(change) * k));
}
inline float Length(const int& v) {
    return static_cast<float>(std::abs(v));
}
inline Color Add(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color Sub(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color At(const Color& s, const Color& c, float k) {
    return {s.r + c.r * k, s.g + c.g * k, s.b + c.b * k, s.a + c.a * k};
}
inline float Length(const Color& c) {
    return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a);
}
}  // namespace valueops

template <class T>
class ValuePlugin final : public TweenPlugin {
public:
    ValuePlugin(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), start_(end), end_(end), change_() {}

    // With relative set, the end value is an offset: start 2 and end 3 become end 5, change 3.
    // Without a getter the start is the given end value.
    void Startup(bool relative) override {
        start_ = getter_ ? getter_() : end_;
        if (relative) end_ = valueops::Add(start_, end_);
        change_ = valueops::Sub(end_, start_);
    }

    // Each increment shifts the result by one whole change: from 0 to 10 with increments 2 and an
    // eased 0.5, the value is 0 + 10 * 2.5 = 25.
    void Apply(const TweenCore& core, float t, int increments) override {
        if (!setter_) return;
        const float e = core.Eval(t);
        if (increments == 0 && e == 1.0f)
            setter_(end_);  // lands exactly on the end value
        else if (increments == 0 && e == 0.0f)
            setter_(start_);
        else
            setter_(valueops::At(start_, change_, static_cast<float>(increments) + e));
    }

    float Distance() const override { return valueops::Length(change_); }

    // Swaps the roles: the given end becomes the start and the current value the end. Relative,
    // with current 4 and end 1, it runs from 5 back to 4. The start is written at once, so the
    // value jumps without waiting for Apply.
    bool MakeFrom(bool relative) override {
        const T current = getter_ ? getter_() : end_;
        start_ = relative ? valueops::Add(current, end_) : end_;
        end_ = current;
        change_ = valueops::Sub(end_, start_);
        if (setter_) setter_(start_);
        return true;
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_, end_, change_;
};

}  // namespace engine::tween
