// Stand-in for the social feed until it is built: the feed object made by the UI hub's
// CreateInstagram takes the phone photo, shows it for two seconds, advances the analytics
// level, saves and switches itself off (the shop's photo cycle waits for that).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/state/Day.h"

namespace tw {

class PhoneCamera;

class InstagramController : public engine::Component {
public:
    static constexpr float PhotoSeconds = 2.0f;
    static constexpr int PhotoSize = 400;

    // The feed now open, or none.
    static InstagramController* Instance();
    // Asks the camera for a photo; it arrives through SetSpriteData.
    static void TakeScreenshot(PhoneCamera& camera, Day::Task task);
    static void SetSpriteData(const std::vector<uint8_t>& png, engine::render::TexturePtr texture);
    // The feed behaviour on a feed screen the UI hub made (added with its photo frame when
    // the screen has none).
    static InstagramController* Ensure(engine::GameObject& feed);

    engine::Ref<engine::ui::Image> photo;
    std::vector<uint8_t> lastPng;

    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine ShowPhoto();
};

}  // namespace tw
