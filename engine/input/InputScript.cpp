#include "engine/input/InputScript.h"

namespace engine {

namespace {
InputScript::Event PointerEvent(InputScript::Event::Type type, vec2 pos, bool hasPos) {
    InputScript::Event e;
    e.type = type;
    e.position = pos;
    e.hasPosition = hasPos;
    return e;
}
}  // namespace

using Type = InputScript::Event::Type;

InputScript& InputScript::Press(vec2 pos) {
    frames_.push_back({PointerEvent(Type::Move, pos, true), PointerEvent(Type::Down, pos, true)});
    return *this;
}

InputScript& InputScript::Release() {
    frames_.push_back({PointerEvent(Type::Up, vec2(0.0f), false)});
    return *this;
}

InputScript& InputScript::MoveTo(vec2 pos) {
    frames_.push_back({PointerEvent(Type::Move, pos, true)});
    return *this;
}

InputScript& InputScript::Tap(vec2 pos) {
    Press(pos);
    frames_.push_back({PointerEvent(Type::Up, pos, true)});
    return *this;
}

InputScript& InputScript::Drag(vec2 from, vec2 to, int frames) {
    frames = std::max(1, frames);
    Press(from);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        MoveTo(from + (to - from) * t);
    }
    frames_.push_back({PointerEvent(Type::Up, to, true)});
    return *this;
}

InputScript& InputScript::Wait(int frames) {
    for (int i = 0; i < frames; ++i) frames_.emplace_back();
    return *this;
}

InputScript& InputScript::Key(KeyCode key) {
    Event down;
    down.type = Type::KeyDown;
    down.key = key;
    Event up = down;
    up.type = Type::KeyUp;
    frames_.push_back({down});
    frames_.push_back({up});
    return *this;
}

InputScript::Frame InputScript::TakeFrame() {
    if (frames_.empty()) return {};
    Frame f = std::move(frames_.front());
    frames_.pop_front();
    return f;
}

}  // namespace engine
