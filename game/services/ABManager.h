// The A/B switch the game carries without an experiment: every player gets the current
// version of the game.
#pragma once

namespace tw {

class ABManager {
public:
    static bool IsCurrentGameVersionOld() { return false; }
};

}  // namespace tw
