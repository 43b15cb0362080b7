// Tells whether the pointer is over the UI, so the workshop's drag input, the bath station
// and the claw machine can ignore presses that land on a button or panel. Decorative
// full-screen images are no raycast targets, so they never count.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

class UITest : public engine::Component {
public:
    static UITest* Instance();

    int UILayer = -1;  // the layer named "UI"

    void Awake() override;
    bool IsPointerOverUIElement() const;
};

}  // namespace tw
