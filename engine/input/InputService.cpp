/*
 * Keeps the input state steady within a frame by separating arrival from effect. The On... methods
 * only append to queue_; Advance, hooked to the start of the frame, clears the last frame's down
 * and up flags, then feeds queued events and the script's frame through Apply. Apply refuses an
 * event that would change a button or key twice in one frame, and what is refused stays queued in
 * order. The query methods just read the resulting state.
 */
#include "engine/input/InputService.h"

namespace engine {

using Type = InputScript::Event::Type;

// The hook holds this, so the destructor has to remove it, and the engine must outlive the
// service.
InputService::InputService(Engine& engine) : engine_(engine) {
    hookId_ = engine_.AddHook(
        Phase::BeginFrame, [this] { Advance(); }, 0);
}

InputService::~InputService() {
    engine_.RemoveHook(hookId_);
}

namespace {
InputScript::Event Pointer(Type t, vec2 pos, bool hasPos, int button) {
    InputScript::Event e;
    e.type = t;
    e.position = pos;
    e.hasPosition = hasPos;
    e.button = button;
    return e;
}
bool Finite(vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
}  // namespace

// A press with a non-finite position is still queued, so held state stays right; hasPosition is
// then false and the pointer stays where it was. A move has nothing but its position, so
// OnPointerMove drops it instead.
void InputService::OnPointerDown(vec2 pos, int button) {
    queue_.push_back(Pointer(Type::Down, pos, Finite(pos), button));
}
void InputService::OnPointerMove(vec2 pos) {
    if (Finite(pos)) queue_.push_back(Pointer(Type::Move, pos, true, 0));
}
void InputService::OnPointerUp(vec2 pos, int button) {
    queue_.push_back(Pointer(Type::Up, pos, Finite(pos), button));
}

void InputService::OnKeyDown(KeyCode key) {
    InputScript::Event e;
    e.type = Type::KeyDown;
    e.key = key;
    queue_.push_back(e);
}

void InputService::OnKeyUp(KeyCode key) {
    InputScript::Event e;
    e.type = Type::KeyUp;
    e.key = key;
    queue_.push_back(e);
}

void InputService::OnTextInput(std::string text) {
    InputScript::Event e;
    e.type = Type::Text;
    e.text = std::move(text);
    queue_.push_back(std::move(e));
}

int InputService::AddCapture(Capture claims) {
    const int id = nextCaptureId_++;
    captures_.emplace_back(id, std::move(claims));
    return id;
}

// Affects later presses only: a press already claimed stays captured until its release frame is
// over. Ids are not reused, so a stale one removes nothing.
void InputService::RemoveCapture(int id) {
    std::erase_if(captures_, [id](const auto& c) { return c.first == id; });
}

void InputService::ReleaseAll() {
    // Unconditional: presses still queued are let go of too (a release of something not
    // pressed is ignored).
    for (int b = 0; b < kButtons; ++b) queue_.push_back(Pointer(Type::Up, position_, false, b));
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) OnKeyUp(static_cast<KeyCode>(k));
}

bool InputService::Apply(const InputScript::Event& e) {
    switch (e.type) {
        case Type::Move:
            if (e.hasPosition) position_ = e.position;
            return true;
        case Type::Down:
        case Type::Up: {
            if (!Valid(e.button)) return true;
            State& s = buttons_[e.button];
            const bool press = e.type == Type::Down;
            // Tested before changed, so a redundant event is consumed and cannot hold up the
            // queue. For Down then Up in one frame, Down sets held and changed; Up differs from
            // held, finds changed set and waits for the next Advance.
            if (s.held == press) return true;  // already in that state
            if (s.changed) return false;
            // Set only once the event is accepted, so a waiting release does not move the pointer
            // early, and before the captures below are asked about position_.
            if (e.hasPosition) position_ = e.position;
            s.held = press;
            (press ? s.down : s.up) = true;
            s.changed = true;
            if (press) {
                // Ownership is decided once, at the press. Every non-empty callback is called even
                // after one has claimed it, and none may add or remove captures, as that would
                // alter the list being walked.
                captured_[e.button] = false;
                for (const auto& c : captures_)
                    if (c.second && c.second(position_)) captured_[e.button] = true;
            }
            return true;
        }
        case Type::Text:
            text_ += e.text;
            return true;
        case Type::KeyDown:
        case Type::KeyUp: {
            if (!ValidKey(e.key)) return true;
            State& s = keys_[static_cast<int>(e.key)];
            const bool press = e.type == Type::KeyDown;
            if (s.held == press) return true;
            if (s.changed) return false;
            s.held = press;
            (press ? s.down : s.up) = true;
            s.changed = true;
            return true;
        }
    }
    return true;
}

void InputService::Advance() {
    // Taken before any event applies, so position_ minus previous_ is this frame's movement.
    previous_ = position_;
    // A captured press stays the capture's through its release frame.
    for (int b = 0; b < kButtons; ++b)
        if (!buttons_[b].held) captured_[b] = false;
    for (State& s : buttons_) s.down = s.up = s.changed = false;
    text_.clear();
    for (State& s : keys_) s.down = s.up = s.changed = false;
    // Platform events in order, up to the first that must wait for the next frame.
    while (!queue_.empty()) {
        // Stops at the first refusal even if later events could apply; otherwise a move after a
        // waiting release would overtake it.
        if (!Apply(queue_.front())) break;
        queue_.pop_front();
    }
    // The script's frame; anything it cannot do now goes ahead of the next platform events.
    const InputScript::Frame frame = script_.TakeFrame(engine_.time().unscaledDeltaTime);
    std::deque<InputScript::Event> later;
    for (const InputScript::Event& e : frame)
        if (!later.empty() || !Apply(e)) later.push_back(e);
    // Pushed back to front so the order holds: for A, B, first B and then A goes to the front.
    for (auto it = later.rbegin(); it != later.rend(); ++it) queue_.push_front(*it);
}

// Buttons go through ButtonDown, so captured presses do not count; keys have no captures and are
// read directly.
bool InputService::AnyDown() const {
    for (int b = 0; b < kButtons; ++b)
        if (ButtonDown(b)) return true;
    for (const State& s : keys_)
        if (s.down) return true;
    return false;
}

bool InputService::AnyHeld() const {
    for (int b = 0; b < kButtons; ++b)
        if (ButtonHeld(b)) return true;
    for (const State& s : keys_)
        if (s.held) return true;
    return false;
}

}  // namespace engine
