// Builds the claw machine: the cabinet with its glass box, carriage, claw on a rope, outlet,
// spawn points and lights in the shop room, and its screen over the UI hub's claw screen.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

class UIController;

class ClawMachineBuilder {
public:
    // Where the machine stands in the shop (world units; its axes along the world's).
    static constexpr engine::vec3 MachinePosition{-2.3f, 0.0f, 0.6f};
    // The machine in the shop level `root`, with the shop camera found under it.
    static void BuildMachine(engine::GameObject& root);
    // The claw screen of the hub: start control, back and no-thanks buttons, hints, the
    // try-again text and the prize screen.
    static void BuildScreen(UIController& ui);
};

}  // namespace tw
