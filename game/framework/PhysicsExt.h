// A line cast from a towards b, as far as b, into the caller's hit buffer.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace tw::Utility::PhysicsExt {

// The hits (nearest first), at most hits.size() of them; returns how many were written.
int LinecastNonAlloc(const engine::vec3& a, const engine::vec3& b, std::vector<engine::physics::RaycastHit>& hits,
                     unsigned layerMask);

}  // namespace tw::Utility::PhysicsExt
