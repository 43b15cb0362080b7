// Sets its decal a random hair's breadth off its surface when created, so decals stacked on
// one surface never flicker against each other.
#pragma once

#include "engine/core/Component.h"

namespace tw {

class DecalPreProcessor : public engine::Component {
public:
    static constexpr float MinDistance = 0.0001f, MaxDistance = 0.001f;
    void Awake() override;
};

}  // namespace tw
