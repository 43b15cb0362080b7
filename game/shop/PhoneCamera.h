// A photo camera of the shop room: off until a photo is asked for, then it draws one frame
// into a picture of the asked size and hands the PNG to the social feed. Without a GPU the
// picture is blank but still delivered, so nothing waits for it for ever.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"

namespace tw {

class PhoneCamera : public engine::Component {
public:
    engine::Ref<engine::render::Camera> camera;
    bool isNeededScreenshot = false;
    bool keepFaceInPicture = false;

    void Awake() override;
    void SetCameraEnabled(bool value);
    void TakeScreenshot(int width, int height);
    // Aims the phone at a toy held up for the photo: the toy fills `ToyShare` of the
    // picture's height; with `beside` (the holder's head) the aim leans towards the face and
    // the picture is taken from in front of it, turned towards the phone's own side.
    // With `keepFaceInPicture` a head held high over the toy (a pose rather than a selfie)
    // keeps in the picture: the aim leans further up, or the phone steps back.
    void FrameToy(const engine::GameObject& toy, const engine::GameObject* beside);
    // The toy (and the head beside it) the next photo is aimed at when it is taken, so the
    // holder's pose by then is the one framed; without one the phone shoots from its place.
    void AimNextShotAt(engine::GameObject& toy, engine::GameObject* beside);

    static constexpr float ToyShare = 0.45f;
    static constexpr float LeanTowardsBeside = 0.2f;
    static constexpr float FaceOn = 0.6f;
    // A face-keeping phone keeps the holder's head at most this high in the picture (0 bottom,
    // 1 top) and this near its middle across, the toy this far inside the edges.
    static constexpr float FaceHighest = 0.68f;
    static constexpr float FaceSideMost = 0.38f;  // from the picture's middle, across
    static constexpr float ToyMargin = 0.03f;
    static constexpr float LevelDrop = 0.15f;  // the steepest downward slope of a face-keeping phone

private:
    engine::Routine DeliverAfterRender();
    engine::render::RenderTexturePtr target_;
    engine::Ref<engine::GameObject> aimToy_;
    engine::Ref<engine::GameObject> aimBeside_;
    engine::vec3 homePosition_{0.0f};
    engine::quat homeRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tw
