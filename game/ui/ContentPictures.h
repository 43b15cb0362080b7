// Pictures of content for the screens: a catalogue item's own 3D model in its owned look,
// drawn once on a clear background from the front and kept for the run. Screens put the
// picture in an image, so the unlock announcer, the gift screen and the wheels show the
// real toy parts. None without a drawing backend (headless) or a catalogue model.
#pragma once

#include "engine/ui/Sprite.h"
#include "game/state/ContentKey.h"

namespace tw {

class ContentPictures {
public:
    static constexpr int Size = 256;
    static engine::ui::SpritePtr Get(ContentKey key);
    static void ClearCache();
};

}  // namespace tw
