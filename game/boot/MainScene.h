// Builds the main scene: the level managers, the long-absence reload, the UI hub with its
// stage bar, order picture and next-stage button, and the event system. The GameManager
// comes last: enabling it creates the shop level.
#pragma once

namespace engine {
class Scene;
}

namespace tw {

void BuildMainScene(engine::Scene& scene);

}  // namespace tw
