// What the level flow needs of a workshop level's driver: its completion event and the
// toy it built. The workshop's level cycle implements it.
#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"

namespace tw {

class ILevelCycle {
public:
    virtual ~ILevelCycle() = default;
    engine::Event<> OnLevelCompleted;
    // The toy of the level (its component), or none.
    virtual engine::Component* SelectedToy() const = 0;
};

}  // namespace tw
