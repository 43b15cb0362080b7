#include "game/shop/PhoneCamera.h"

#include "engine/render/Image.h"
#include "game/shop/InstagramController.h"

namespace tw {

void PhoneCamera::Awake() {
    if (!camera) camera = GetComponent<engine::render::Camera>();
    SetCameraEnabled(false);
}

void PhoneCamera::SetCameraEnabled(bool value) {
    gameObject().SetActive(value);
    if (engine::render::Camera* c = camera.get()) c->SetEnabled(value);
}

void PhoneCamera::TakeScreenshot(int width, int height) {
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
}

}  // namespace tw
