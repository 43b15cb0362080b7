#include "game/framework/BillboardCanvas.h"

namespace tw {

// The workshop's main camera is the scene's main camera (the one tagged "MainCamera").
void BillboardCanvas::Start() {
    if (!gameCamera) gameCamera = engine::render::Camera::main();
}

void BillboardCanvas::Update() {
    if (!gameCamera) gameCamera = engine::render::Camera::main();
    engine::render::Camera* camera = gameCamera.get();
    if (!camera) return;
    transform().LookAt(camera->transform().position());
    if (isNeededRotation) transform().Rotate(engine::vec3(0.0f, 180.0f, 0.0f));
}

}  // namespace tw
