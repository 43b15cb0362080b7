// The spray station's template: a paint booth from primitives behind the toy (a splashed back
// wall, dripping pillars, an arch with its nozzles and paint bulbs) and the brush tray in
// front of it.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

struct SprayBooth {
    static void Build(engine::GameObject& root);
};

}  // namespace tw
