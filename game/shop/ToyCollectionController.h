// The toy collection room (the storage level): when it opens it shows the hub's interface with
// the collection's own, wraps the room in purple fog, and on its first frame lets the engine
// drop assets the level just left no longer uses.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace tw {

class ToyCollectionController : public engine::Component {
public:
    static const engine::Color FogColor;
    static constexpr float FogStart = 25.8f, FogEnd = 33.2f;

    std::vector<engine::vec3> toyPlaces;  // where collected toys will stand

    void Awake() override;
    void Start() override;
    void LoadToys() {}
};

}  // namespace tw
