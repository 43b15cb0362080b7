// The toy's own accessory objects (hidden until worn), found by their content keys.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "game/state/ContentKey.h"

namespace tw {

class ToyAccesoirHolder : public engine::Component {
public:
    struct Data {
        ContentKey key{};
        engine::Ref<engine::GameObject> gameObject;
    };
    std::vector<engine::Ref<engine::GameObject>> rawAccesoirs;
    std::vector<Data> data;

    // Rebuilds data from rawAccesoirs: each object named exactly as an accessory key.
    void Validate();
    std::vector<ContentKey> AllKeys() const;
    const std::vector<Data>& AllData() const { return data; }
    // The first entry's object for the key, or none.
    engine::GameObject* FindAccesoir(ContentKey key) const;
};

}  // namespace tw
