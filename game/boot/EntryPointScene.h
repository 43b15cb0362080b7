// Builds the entry scene: the start-up, the service managers that live across scenes,
// the connectivity watchdog and the loading screen (bar and no-connection text).
#pragma once

namespace engine {
class Scene;
}

namespace tw {

void BuildEntryPointScene(engine::Scene& scene);

}  // namespace tw
