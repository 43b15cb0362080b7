// Pictures of content for the screens: a catalogue item's own 3D model in its owned look,
// drawn once on a clear background from the front and kept for the run. Screens put the
// picture in an image, so the unlock announcer, the gift screen and the wheels show the
// real toy parts. None without a drawing backend (headless) or a catalogue model.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"
#include "game/state/ContentKey.h"

namespace tw {

class ContentItem;

class ContentPictures {
public:
    static constexpr int Size = 256;
    static engine::ui::SpritePtr Get(ContentKey key);
    // The item drawn the same way after `dress` has changed its look (an order's colour),
    // on `background`; not kept.
    static engine::ui::SpritePtr Draw(ContentKey key, const std::function<void(ContentItem&)>& dress,
                                      engine::Color background, const std::string& name);
    static void ClearCache();
};

}  // namespace tw
