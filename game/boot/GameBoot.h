// The game's entry: registers its scenes, level templates and settings with the engine and
// loads the entry scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::platform {
class ConnectivityProbe;
}

namespace tw {

struct BootOptions {
    std::string probeUrl;  // empty: the setting's default
    std::string dataDir;   // the user data folder
    // A connectivity probe to use instead of an HTTP probe of probeUrl (tests).
    std::shared_ptr<engine::platform::ConnectivityProbe> probe;
};

// The options the running engine's game was registered with.
struct BootSettings : engine::EngineService {
    explicit BootSettings(engine::Engine&) {}
    static const BootOptions* Of(engine::Engine& engine);  // none before RegisterGame
    BootOptions options;
};

void RegisterGame(engine::Engine& engine, const BootOptions& options);
// Tells the asset checks about every settings asset the game reads; the level templates
// they check by name are registered with `engine` (no scene is loaded).
void RegisterAssetChecks(engine::Engine& engine);
// Loads and checks every registered settings asset, as the game does before it starts
// (the checks' level templates go to `engine`): each problem is one line naming the file
// and the field (empty: all sound).
std::vector<std::string> CheckShippedAssets(engine::Engine& engine);
void StartGame(engine::Engine& engine);

}  // namespace tw
