// Per-engine input state. The platform (or a test) reports pointer and key events as they
// come; the state advances once per frame in Phase::BeginFrame, where queued events take
// effect (at most one press or release per button and key per frame: a release that arrives
// in the same frame as its press waits for the next one), then the script's next frame.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace engine {

class InputService : public EngineService {
public:
    static constexpr int kButtons = 3;

    explicit InputService(Engine& engine);
    ~InputService() override;

    void OnPointerDown(vec2 pos, int button = 0);
    void OnPointerMove(vec2 pos);
    void OnPointerUp(vec2 pos, int button = 0);
    void OnKeyDown(KeyCode key);
    void OnKeyUp(KeyCode key);
    void OnTextInput(std::string text);
    // Lets go of every button and key (the window lost focus mid-press).
    void ReleaseAll();

    InputScript& Script() { return script_; }

    // Called at the start of each frame.
    void Advance();

    bool ButtonDown(int b) const { return RawButtonDown(b) && !captured_[b]; }
    bool ButtonHeld(int b) const { return RawButtonHeld(b) && !captured_[b]; }
    bool ButtonUp(int b) const { return RawButtonUp(b) && !captured_[b]; }
    bool KeyDown(KeyCode k) const { return ValidKey(k) && keys_[static_cast<int>(k)].down; }
    bool KeyHeld(KeyCode k) const { return ValidKey(k) && keys_[static_cast<int>(k)].held; }
    bool KeyUp(KeyCode k) const { return ValidKey(k) && keys_[static_cast<int>(k)].up; }
    // Text typed this frame (UTF-8), empty when none.
    const std::string& text() const { return text_; }

    using Capture = std::function<bool(vec2 position)>;
    int AddCapture(Capture claims);
    void RemoveCapture(int id);
    // The current press of that button belongs to a capture.
    bool Captured(int b) const { return Valid(b) && captured_[b]; }
    bool RawButtonDown(int b) const { return Valid(b) && buttons_[b].down; }
    bool RawButtonHeld(int b) const { return Valid(b) && buttons_[b].held; }
    bool RawButtonUp(int b) const { return Valid(b) && buttons_[b].up; }

    bool AnyDown() const;
    bool AnyHeld() const;
    vec2 position() const { return position_; }
    vec2 previousPosition() const { return previous_; }

private:
    struct State {
        bool held = false, down = false, up = false, changed = false;
    };
    static bool Valid(int b) { return b >= 0 && b < kButtons; }
    static bool ValidKey(KeyCode k) { return static_cast<int>(k) >= 0 && k < KeyCode::Count; }
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const InputScript::Event& e);

    Engine& engine_;
    int hookId_ = 0;
    std::deque<InputScript::Event> queue_;
    InputScript script_;
    std::array<State, kButtons> buttons_{};
    std::array<State, static_cast<size_t>(KeyCode::Count)> keys_{};
    std::array<bool, kButtons> captured_{};
    std::vector<std::pair<int, Capture>> captures_;
    int nextCaptureId_ = 1;
    std::string text_;
    vec2 position_{0.0f}, previous_{0.0f};
};

}  // namespace engine
