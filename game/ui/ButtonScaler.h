// An endless back-and-forth scale of a button, to draw the eye.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace tw {

class ButtonScaler : public engine::Component {
public:
    float MaxScale = 1.1f;
    engine::Ease Easing = engine::Ease::InOutSine;
    float time = 0.6f;

    void StartScaling();
};

}  // namespace tw
