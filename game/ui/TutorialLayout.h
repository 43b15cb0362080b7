// The tutorial's objects on the hub's canvas, as the designers lay them out: the hand pointer
// (its fingertip on the point it shows) with the tap circle under the finger, and the eight
// entries of hint points, one per station and one pair for the off-screen swipe.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

class Tutorial;

class TutorialLayout {
public:
    // The tutorial under `canvas`, drawn over the hub's screens.
    static Tutorial* Build(engine::GameObject& canvas);
};

}  // namespace tw
