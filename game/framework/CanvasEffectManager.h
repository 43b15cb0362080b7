// A black full-screen fade for switching screens: it darkens and clears again on real
// time (so it plays while the game time is stopped) and blocks touches while it runs.
// alphaCannalEffect follows the image's alpha while the fade runs.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace tw {

class CanvasEffectManager : public engine::Component {
public:
    static constexpr float HalfSeconds = 0.5f;

    engine::Ref<engine::ui::Image> blackEffect;
    float alphaCannalEffect = 0.0f;
    bool inActive = false;

    void BlackEffectForSwitching();
    void EnableCkick();
};

}  // namespace tw
