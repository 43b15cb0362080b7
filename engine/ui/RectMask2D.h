// Clips its object's descendants (drawing and hits) to its rectangle on screen; a scroll
// view's viewport carries one.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

class RectMask2D : public Component {
public:
    void Awake() override;
};

}  // namespace engine::ui
