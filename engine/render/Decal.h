// A decal laid on a surface: how far it floats off the surface, so it never fights the
// surface for the same depth.
#pragma once

#include "engine/core/Component.h"

namespace engine::render {

class Decal : public Component {
public:
    float distanceFromSurface() const { return distance_; }
    void SetDistanceFromSurface(float d) { distance_ = d > 0.0f ? d : 0.0f; }

private:
    float distance_ = 0.001f;
};

}  // namespace engine::render
