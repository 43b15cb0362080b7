// A world-space canvas that keeps facing the camera (its front towards it when
// isNeededRotation, since a canvas faces away from where it looks).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace tw {

class BillboardCanvas : public engine::Component {
public:
    engine::Ref<engine::render::Camera> gameCamera;
    bool isNeededRotation = true;

    void Start() override;
    void Update() override;
};

}  // namespace tw
