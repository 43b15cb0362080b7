// What later subsystems add to each sticker of a tray (the missions' lock on their reward
// stickers): each builder gets the sticker item once it is set up. Per engine.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace tw {

class StickerHandler;

struct StickerItemExtras : engine::EngineService {
    explicit StickerItemExtras(engine::Engine&) {}
    std::vector<std::function<void(StickerHandler& sticker)>> builders;
};

}  // namespace tw
