// Fades a panel image to opaque and back to clear over a second.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"

namespace tw {

class UISmoothBlackout : public engine::Component {
public:
    engine::Ref<engine::ui::Image> panel;
    engine::Ease ease = engine::Ease::InOutSine;
    float time = 0.5f;

    void SmoothBlackout();
};

}  // namespace tw
