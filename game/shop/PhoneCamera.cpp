#include "game/shop/PhoneCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "game/shop/InstagramController.h"

namespace tw {

void PhoneCamera::Awake() {
    if (!camera) camera = GetComponent<engine::render::Camera>();
    homePosition_ = transform().localPosition();
    homeRotation_ = transform().localRotation();
    SetCameraEnabled(false);
}

void PhoneCamera::SetCameraEnabled(bool value) {
    gameObject().SetActive(value);
    if (engine::render::Camera* c = camera.get()) c->SetEnabled(value);
}

void PhoneCamera::FrameToy(const engine::GameObject& toy, const engine::GameObject* beside) {
    engine::render::Camera* c = camera.get();
    bool any = false;
    engine::Bounds box;
    for (const engine::render::Renderer* r : toy.GetComponentsInChildren<engine::render::Renderer>()) {
        if (!r->enabled()) continue;
        const engine::Bounds b = r->bounds();
        if (!any) {
            box = b;
            any = true;
        } else {
            box.Encapsulate(b.min());
            box.Encapsulate(b.max());
        }
    }
    if (!c || !any) return;
    const engine::vec3 size = box.size();
    const float toySize = std::max({size.x, size.y, size.z});
    if (toySize <= 0.0f) return;
    engine::Transform& t = transform();
    engine::vec3 aim = box.center;
    engine::vec3 towards = aim - t.position();
    towards = glm::length(towards) > 1e-4f ? glm::normalize(towards) : t.forward();
    if (beside) {
        // Taken from in front of the face, a little above it, on the phone's side of the room.
        const engine::Transform& face = beside->transform();
        aim += LeanTowardsBeside * (face.position() - box.center);
        const engine::vec3 facing = -face.forward() + engine::vec3(0.0f, -0.3f, 0.0f);
        if (glm::length(facing) > 1e-4f) towards = glm::normalize(glm::mix(towards, glm::normalize(facing), FaceOn));
    }
    const float halfView = std::tan(glm::radians(c->fieldOfView()) * 0.5f);
    const float distance = toySize / (ToyShare * 2.0f * halfView);
    t.SetPosition(aim - towards * distance);
    t.LookAt(aim);
}

void PhoneCamera::AimNextShotAt(engine::GameObject& toy, engine::GameObject* beside) {
    aimToy_ = &toy;
    aimBeside_ = beside;
}

void PhoneCamera::TakeScreenshot(int width, int height) {
    if (engine::GameObject* toy = aimToy_.get()) {
        FrameToy(*toy, aimBeside_.get());
    }
    aimToy_.Reset();
    aimBeside_.Reset();
    SetCameraEnabled(true);
    target_ = std::make_shared<engine::render::RenderTexture>(width, height);
    if (engine::render::Camera* c = camera.get()) c->SetTargetTexture(target_);
    isNeededScreenshot = true;
    StartRoutine(DeliverAfterRender());
}

engine::Routine PhoneCamera::DeliverAfterRender() {
    co_await engine::EndOfFrame();
    if (!isNeededScreenshot || !target_) co_return;
    engine::render::Image picture = target_->ReadPixels();
    std::vector<uint8_t> png = engine::render::EncodePng(picture);
    engine::render::TexturePtr texture = engine::render::TextureFromImage(picture);
    if (texture) texture->filter = engine::render::FilterMode::Bilinear;
    InstagramController::SetSpriteDataOnFeed(png, texture);
    target_.reset();
    if (engine::render::Camera* c = camera.get()) c->SetTargetTexture(nullptr);
    isNeededScreenshot = false;
    SetCameraEnabled(false);
    transform().SetLocalPosition(homePosition_);  // the next photo is aimed from the phone's own place
    transform().SetLocalRotation(homeRotation_);
}

}  // namespace tw
