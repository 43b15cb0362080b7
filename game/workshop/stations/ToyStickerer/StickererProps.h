// The sticker station's scenery behind the belt: a sticker press (a pastel cabinet with a
// round press head on two rails) and a board of big sample stickers on the wall.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

struct StickererProps {
    static void Build(engine::GameObject& station);
};

}  // namespace tw
