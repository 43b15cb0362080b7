/*
 * Answers the game's input queries by forwarding them to the current engine's InputService, looked
 * up afresh on each call. With no current engine the answers are false, zero or a default touch.
 * The one pointer serves both as mouse button 0 and as touch 0.
 */
#include "engine/input/Input.h"

#include "engine/input/InputService.h"

namespace engine {

namespace {
InputService* Svc() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->Service<InputService>() : nullptr;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    auto* s = Svc();
    return s && s->ButtonDown(button);
}
bool Input::GetMouseButton(int button) {
    auto* s = Svc();
    return s && s->ButtonHeld(button);
}
bool Input::GetMouseButtonUp(int button) {
    auto* s = Svc();
    return s && s->ButtonUp(button);
}
vec3 Input::mousePosition() {
    auto* s = Svc();
    return s ? vec3(s->position(), 0.0f) : vec3(0.0f);
}

int Input::touchCount() {
    auto* s = Svc();
    // The release frame still counts as a touch, otherwise GetTouch would return before it could
    // report Ended.
    return s && (s->ButtonHeld(0) || s->ButtonUp(0)) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    Touch t;
    auto* s = Svc();
    if (!s) return t;
    // Set before the index check, so even a Canceled touch carries the pointer's position.
    t.position = s->position();
    if (index != 0 || touchCount() == 0) return t;
    // Tested first, so a press and release seen in the same frame read as Began.
    if (s->ButtonDown(0)) {
        t.phase = TouchPhase::Began;
    } else if (s->ButtonUp(0)) {
        t.phase = TouchPhase::Ended;
        t.deltaPosition = s->position() - s->previousPosition();
    } else {
        t.deltaPosition = s->position() - s->previousPosition();
        t.phase = t.deltaPosition != vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    return t;
}

bool Input::anyKeyDown() {
    auto* s = Svc();
    return s && s->AnyDown();
}
bool Input::anyKey() {
    auto* s = Svc();
    return s && s->AnyHeld();
}
bool Input::GetKeyDown(KeyCode key) {
    auto* s = Svc();
    return s && s->KeyDown(key);
}
bool Input::GetKey(KeyCode key) {
    auto* s = Svc();
    return s && s->KeyHeld(key);
}
bool Input::GetKeyUp(KeyCode key) {
    auto* s = Svc();
    return s && s->KeyUp(key);
}

}  // namespace engine
