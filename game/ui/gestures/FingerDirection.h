// An on-screen joystick visual: a press shows the outer circle at the pointer, the inner
// circle follows the finger inside it (at most maxLengthFromCenter from its centre), a
// release hides the outer circle and puts the inner one back in the middle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace tw {

class FingerDirection : public engine::Component {
public:
    engine::Ref<engine::ui::Image> internalCircle;  // a child of the outer circle
    engine::Ref<engine::ui::Image> externalCircle;
    float maxLengthFromCenter = 100.0f;
    bool useFingerDirection = true;

    void Update() override;
};

}  // namespace tw
