/*
 * Turns the segment into a ray of the same length and copies as many hits as the caller's buffer
 * holds; the buffer is never resized.
 */
#include "game/framework/PhysicsExt.h"

#include <algorithm>

#include "engine/physics/Physics.h"

namespace tw::Utility::PhysicsExt {

int LinecastNonAlloc(const engine::vec3& a, const engine::vec3& b, std::vector<engine::physics::RaycastHit>& hits,
                     unsigned layerMask) {
    const engine::vec3 d = b - a;
    const float length = glm::length(d);
    // Too short to have a direction: a zero ray, which hits nothing.
    const engine::vec3 dir = length <= 0.00001f ? engine::vec3(0.0f) : d / length;
    if (hits.empty() || dir == engine::vec3(0.0f)) return 0;
    const std::vector<engine::physics::RaycastHit> all =
        engine::physics::Physics::RaycastAll(engine::Ray(a, dir), length, layerMask);
    // With five hits and room for three, three are copied; entries past the returned count keep
    // their old contents.
    const int n = static_cast<int>(std::min(all.size(), hits.size()));
    std::copy_n(all.begin(), n, hits.begin());
    return n;
}

}  // namespace tw::Utility::PhysicsExt
