// Small helpers over engine values: a rotation's x angle clamped, and layer masks.
#pragma once

#include "engine/math/Math.h"

namespace tw::Utility::EngineExt {

// Clamps the rotation's angle about x to [minX, maxX] degrees (the quaternion taken relative
// to its w); a half turn (w = 0) counts as 180 degrees.
engine::quat ClampXAxis(engine::quat rotation, float minX, float maxX);
bool Contains(int layerMask, int layer);
// The highest layer whose bit is set; -1 for an empty mask.
int MaskToLayer(int layerMask);

}  // namespace tw::Utility::EngineExt
