#include "game/framework/EngineExt.h"

#include <algorithm>
#include <cmath>

namespace tw::Utility::EngineExt {

engine::quat ClampXAxis(engine::quat q, float minX, float maxX) {
    if (std::abs(q.w) < 1e-6f) {
        // x/w is unbounded here: take the half turn and rebuild from the clamped angle.
        const float angle = std::clamp(q.x >= 0.0f ? 180.0f : -180.0f, minX, maxX);
        const float half = glm::radians(angle) * 0.5f;
        return engine::quat(std::cos(half), std::sin(half), 0.0f, 0.0f);
    }
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    const float angleX = std::clamp(2.0f * glm::degrees(std::atan(q.x)), minX, maxX);
    q.x = std::tan(glm::radians(angleX) * 0.5f);
    return q;
}

bool Contains(int layerMask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) & (1u << layer)) != 0;
}

int MaskToLayer(int layerMask) {
    unsigned m = static_cast<unsigned>(layerMask);
    if (m == 0) return -1;
    int layer = 0;
    while (m >>= 1) ++layer;
    return layer;
}

}  // namespace tw::Utility::EngineExt
