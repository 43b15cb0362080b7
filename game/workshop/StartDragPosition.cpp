/*
 * Ensure writes a pose only in the call that adds the component; Wrap360 folds its angles first.
 */
#include "game/workshop/StartDragPosition.h"

#include <cmath>

namespace tw {

engine::vec3 StartDragPosition::Wrap360(const engine::vec3& euler) {
    engine::vec3 out;
    for (int i = 0; i < 3; ++i) {
        float a = std::fmod(euler[i], 360.0f);
        if (a < 0.0f) a += 360.0f;
        // A tiny negative such as -0.000001 plus 360 rounds to 360.0 as a float, which is outside
        // the range, so it becomes 0.
        if (a >= 360.0f) a = 0.0f;
        out[i] = a;
    }
    return out;
}

StartDragPosition* StartDragPosition::Ensure(engine::GameObject& item) {
    if (auto* home = item.GetComponent<StartDragPosition>()) return home;
    auto* home = item.AddComponent<StartDragPosition>();
    home->localStartPosition = item.transform().localPosition();
    home->localStartRotation = Wrap360(item.transform().eulerAngles());
    return home;
}

}  // namespace tw
