// The next-stage lever of the UI (UIController::nextButton): pressing it tells the running
// station that the player is done. It lives with the UI and outlives the levels, so
// stations must release their handlers.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"

namespace tw {

class Lever : public engine::Component {
public:
    engine::Event<> OnLevelPressed;

    // Binds Press to the button on the same object, when there is one.
    void Awake() override;
    void Press();
};

}  // namespace tw
