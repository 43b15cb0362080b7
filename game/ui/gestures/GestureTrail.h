// The trail behind a demonstrating hand: while emitting it keeps the hand's recent local
// positions (the last `time` seconds) so a line can be drawn through them; Clear() drops them.
#pragma once

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace tw {

class GestureTrail : public engine::Component {
public:
    engine::Ref<engine::GameObject> follow;  // what leaves the trail
    float time = 0.3f;                      // how long a point stays
    bool emitting = false;

    void Clear() { points_.clear(); }
    size_t pointCount() const { return points_.size(); }
    const std::deque<std::pair<float, engine::vec3>>& points() const { return points_; }

    void LateUpdate() override;

private:
    std::deque<std::pair<float, engine::vec3>> points_;  // (time added, local position)
};

}  // namespace tw
