/*
 * Queues input steps and plays them back as one frame of events per TakeFrame call. The builder
 * methods append to the queue and return the script for chaining. Fixed frames are stored ready
 * made, while waits, timed drags and named taps are worked out once they reach the front, where
 * they may push replacement steps that play before the rest of the queue.
 */
#include "engine/input/InputScript.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
InputScript::Event PointerEvent(InputScript::Event::Type type, vec2 pos, bool hasPos) {
    InputScript::Event e;
    e.type = type;
    e.position = pos;
    e.hasPosition = hasPos;
    return e;
}
// Waits and drags end when the time left is below this (frame steps are not exact sums).
constexpr double kTimeSlack = 1e-6;
}  // namespace

using Type = InputScript::Event::Type;

void InputScript::PushFrame(Frame f, std::string tapStep) {
    Step s;
    s.events = std::move(f);
    s.words = std::move(tapStep);
    steps_.push_back(std::move(s));
}

InputScript& InputScript::Press(vec2 pos) {
    PushFrame({PointerEvent(Type::Move, pos, true), PointerEvent(Type::Down, pos, true)});
    return *this;
}

InputScript& InputScript::Release() {
    // Without a position the zero vector is not a target: the pointer goes up where it is.
    PushFrame({PointerEvent(Type::Up, vec2(0.0f), false)});
    return *this;
}

InputScript& InputScript::MoveTo(vec2 pos) {
    PushFrame({PointerEvent(Type::Move, pos, true)});
    return *this;
}

InputScript& InputScript::Tap(vec2 pos, std::string step) {
    if (step.empty()) step = fmt::format("tap {} {}", pos.x, pos.y);
    // Only the press frame carries the words, so the observer hears of each tap once.
    PushFrame({PointerEvent(Type::Move, pos, true), PointerEvent(Type::Down, pos, true)}, std::move(step));
    PushFrame({PointerEvent(Type::Up, pos, true)});
    return *this;
}

InputScript& InputScript::Drag(vec2 from, vec2 to, int frames) {
    // At least one move, which also keeps the division below from being by zero. From x 0 to 100
    // in 4 frames the moves land on 25, 50, 75 and 100.
    frames = std::max(1, frames);
    Press(from);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        MoveTo(from + (to - from) * t);
    }
    PushFrame({PointerEvent(Type::Up, to, true)});
    return *this;
}

InputScript& InputScript::Wait(int frames) {
    for (int i = 0; i < frames; ++i) PushFrame({});
    return *this;
}

InputScript& InputScript::Key(KeyCode key) {
    Event down;
    down.type = Type::KeyDown;
    down.key = key;
    Event up = down;
    up.type = Type::KeyUp;
    PushFrame({down});
    PushFrame({up});
    return *this;
}

InputScript& InputScript::Type(std::string text) {
    Event e;
    e.type = Type::Text;
    e.text = std::move(text);
    PushFrame({e});
    return *this;
}

InputScript& InputScript::WaitSeconds(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0.0)) return *this;
    Step s;
    s.kind = Step::Kind::Wait;
    s.seconds = seconds;
    steps_.push_back(std::move(s));
    return *this;
}

InputScript& InputScript::DragOver(vec2 from, vec2 to, double seconds) {
    Step s;
    s.kind = Step::Kind::Drag;
    s.from = from;
    s.to = to;
    s.seconds = std::max(0.0, seconds);
    steps_.push_back(std::move(s));
    return *this;
}

InputScript& InputScript::TapNamed(std::string name, std::string step) {
    Step s;
    s.kind = Step::Kind::TapNamed;
    // Must come before name is moved from, since the default words are built from it.
    s.words = step.empty() ? "tap " + name : std::move(step);
    s.name = std::move(name);
    steps_.push_back(std::move(s));
    return *this;
}

InputScript::Frame InputScript::TakeFrame(double frameSeconds) {
    // Loops until a step yields a frame; a finished wait or a failed named tap uses none up.
    while (!steps_.empty()) {
        Step& s = steps_.front();
        switch (s.kind) {
            case Step::Kind::Fixed: {
                // Moved out before the pop, which destroys the step s refers to.
                Frame f = std::move(s.events);
                const std::string tap = std::move(s.words);
                steps_.pop_front();
                // The observer runs before the frame is returned, so it sees the screen as it was
                // before this press is delivered.
                if (!tap.empty() && observer_)
                    for (const Event& e : f)
                        if (e.type == Type::Down) observer_(e.position, tap);
                return f;
            }
            case Step::Kind::Wait:
                // A wait of 0.05 s at 0.02 s a frame leaves 0.03, then 0.01, and in the third
                // frame gives way to the next step. With frameSeconds 0 it never runs down.
                s.seconds -= frameSeconds;
                if (s.seconds > kTimeSlack) return {};
                steps_.pop_front();
                continue;  // the next step plays in this frame
            case Step::Kind::TapNamed: {
                const std::string name = std::move(s.name);
                std::string words = std::move(s.words);
                steps_.pop_front();
                // With no finder set, the object counts as not found.
                const std::optional<vec2> at = finder_ ? finder_(name) : std::nullopt;
                if (!at) {
                    Log::Warning("Input script: {}: no active object named '{}' on screen", words, name);
                    continue;
                }
                // Pushed to the front in reverse, release first, so the press plays in this very
                // frame and the release in the next. Both use the point found now, even if the
                // object moves in between.
                Step up;
                up.events = {PointerEvent(Type::Up, *at, true)};
                steps_.push_front(std::move(up));
                Step down;
                down.events = {PointerEvent(Type::Move, *at, true), PointerEvent(Type::Down, *at, true)};
                down.words = std::move(words);
                steps_.push_front(std::move(down));
                continue;
            }
            case Step::Kind::Drag: {
                // The press frame adds no time. A drag of 0.1 s at 0.05 s a frame presses, moves
                // halfway, moves to the end, then releases: four frames.
                if (!s.started) {
                    s.started = true;
                    return {PointerEvent(Type::Move, s.from, true), PointerEvent(Type::Down, s.from, true)};
                }
                s.elapsed += frameSeconds;
                const bool done = s.elapsed + kTimeSlack >= s.seconds;
                // Checking done first avoids dividing by zero for a drag of 0 seconds and makes
                // the last move land exactly on the target.
                const float t = done ? 1.0f : static_cast<float>(s.elapsed / s.seconds);
                const vec2 at = s.from + (s.to - s.from) * t;
                if (!done) return {PointerEvent(Type::Move, at, true)};
                // The last move, then the release in the next frame.
                const vec2 to = s.to;
                steps_.pop_front();
                Step up;
                up.events = {PointerEvent(Type::Up, to, true)};
                steps_.push_front(std::move(up));
                return {PointerEvent(Type::Move, to, true)};
            }
        }
    }
    return {};
}

}  // namespace engine
