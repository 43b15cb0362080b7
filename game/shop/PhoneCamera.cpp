#include "game/shop/PhoneCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
    engine::vec3 towards = box.center - t.position();
    towards = glm::length(towards) > 1e-4f ? glm::normalize(towards) : t.forward();
    const float halfView = std::tan(glm::radians(c->fieldOfView()) * 0.5f);
    const float distance = toySize / (ToyShare * 2.0f * halfView);
    if (!beside) {
        t.SetPosition(box.center - towards * distance);
        t.LookAt(box.center);
        return;
    }
    // Taken from in front of the face, a little above it, on the phone's side of the room.
    const engine::Transform& face = beside->transform();
    const engine::vec3 facing = -face.forward() + engine::vec3(0.0f, -0.3f, 0.0f);
    if (glm::length(facing) > 1e-4f) towards = glm::normalize(glm::mix(towards, glm::normalize(facing), FaceOn));
    if (keepFaceInPicture) {
        // Nearly level with the toy: seen from the front, not from above, so its face shows.
        towards.y = std::max(towards.y, -LevelDrop * glm::length(engine::vec2(towards.x, towards.z)));
        towards = glm::normalize(towards);
    }
    // Where a point seen from `from` looking at `aim` lies in the square photo (0..1 across,
    // 0 bottom to 1 top).
    auto inPicture = [&](engine::vec3 from, engine::vec3 aim, engine::vec3 p) {
        const engine::vec3 f = glm::normalize(aim - from);
        engine::vec3 right = glm::cross(f, engine::vec3(0, 1, 0));
        right = glm::length(right) > 1e-4f ? glm::normalize(right) : engine::vec3(1, 0, 0);
        const engine::vec3 up = glm::cross(right, f);
        const float depth = std::max(glm::dot(p - from, f), 1e-4f);
        return engine::vec2(0.5f + 0.5f * glm::dot(p - from, right) / (depth * halfView),
                            0.5f + 0.5f * glm::dot(p - from, up) / (depth * halfView));
    };
    // A face held high over the toy (a pose, not a selfie) would be cut at the top: a phone
    // that keeps the face in the picture leans its aim further up and, if that is not enough,
    // steps back, until the face sits no higher than FaceHighest and no further than
    // FaceSideMost from the middle, with the whole toy in view.
    engine::vec3 aim{0.0f}, from{0.0f};
    const std::vector<float> backs = keepFaceInPicture ? std::vector<float>{1.0f, 1.15f, 1.3f, 1.5f, 1.75f, 2.0f}
                                                       : std::vector<float>{1.0f};
    const std::vector<float> leans = keepFaceInPicture ? std::vector<float>{LeanTowardsBeside, 0.3f, 0.4f, 0.5f}
                                                       : std::vector<float>{LeanTowardsBeside};
    for (const float back : backs) {
        for (const float lean : leans) {
            aim = box.center + lean * (face.position() - box.center);
            from = aim - towards * distance * back;
            bool toyInside = true;
            for (int corner = 0; corner < 8 && toyInside; ++corner) {
                const engine::vec3 p(corner & 1 ? box.max().x : box.min().x, corner & 2 ? box.max().y : box.min().y,
                                     corner & 4 ? box.max().z : box.min().z);
                const engine::vec2 at = inPicture(from, aim, p);
                toyInside = at.y >= ToyMargin && at.y <= 1.0f - ToyMargin && at.x >= ToyMargin && at.x <= 1.0f - ToyMargin;
            }
            const engine::vec2 faceAt = inPicture(from, aim, face.position());
            if (toyInside && faceAt.y <= FaceHighest && std::abs(faceAt.x - 0.5f) <= FaceSideMost) {
                t.SetPosition(from);
                t.LookAt(aim);
                return;
            }
        }
    }
    t.SetPosition(from);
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
