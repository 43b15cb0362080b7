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

    void Awake() override;
    void SetCameraEnabled(bool value);
    void TakeScreenshot(int width, int height);

private:
    engine::Routine DeliverAfterRender();
    engine::render::RenderTexturePtr target_;
};

}  // namespace tw
