// What --clock and --input-script set up in a running engine: a wall clock that starts at a
// chosen time and follows the frames, and an input script whose taps find named objects on
// screen and log what they hit.
#pragma once

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/input/InputScript.h"

namespace engine {
class Engine;
}

namespace tw::app {

// Reads and checks a script file; on failure `error` says which line and why.
std::optional<engine::InputScript> LoadInputScript(const std::string& path, std::string& error);
// Puts the script in the engine's input, with the finder and the tap log.
void PlayInputScript(engine::Engine& engine, engine::InputScript script);
// Replaces the engine's wall clock with one that starts at `start` and advances with each
// frame's time step.
void StartClockAt(engine::Engine& engine, const ClockStart& start);
// What lies under a screen point: "UI 'Name'", "scene 'Name'" or "nothing".
std::string DescribeHit(const engine::vec2& screen);

}  // namespace tw::app
