// The loading screen's little scene: a chubby toy turning on a pastel stand, with sparkles
// and soft fog, shown behind the loading bar.
#pragma once

#include "engine/core/Component.h"

namespace tw {

class LoadingShowcase : public engine::Component {
public:
    // Builds the scene under a new root object (camera, light, toy, sparkles).
    static engine::GameObject* Build();
    void Update() override;
    float turnSpeed = 40.0f;  // degrees per second
};

}  // namespace tw
