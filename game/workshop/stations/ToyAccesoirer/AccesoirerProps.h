// The accessory station's scenery behind the belt: a dressing booth with a round mirror on
// pastel pillars, a hat shelf with three catalogue hats on stands, and a little star sign.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

struct AccesoirerProps {
    static void Build(engine::GameObject& station);
};

}  // namespace tw
