// An item's home on its tray, recorded the first time a drag controller picks it up (or when
// a bath bomb starts bouncing): its local position and its world rotation in Euler degrees,
// each in [0, 360). A dropped item goes back here; nothing overwrites it later.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

class StartDragPosition : public engine::Component {
public:
    engine::vec3 localStartPosition{0.0f};
    engine::vec3 localStartRotation{0.0f};

    // Adds the home pose of `item` as it stands now, unless it has one already.
    static StartDragPosition* Ensure(engine::GameObject& item);
    // Degrees folded into [0, 360).
    static engine::vec3 Wrap360(const engine::vec3& euler);
};

}  // namespace tw
