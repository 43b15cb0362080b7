/*
 * Registers two scenes by name, each with an empty callback, so that StartGame can load the first
 * immediately.
 */
#include "game/GameBoot.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tw {

void RegisterGame(engine::Engine& engine, const BootOptions&) {
    engine.scenes().Register("EntryPoint", 0, [](engine::Scene&) {});
    engine.scenes().Register("Main", 1, [](engine::Scene&) {});
}

void StartGame(engine::Engine& engine) { engine.scenes().LoadSceneImmediate("EntryPoint"); }

}  // namespace tw
