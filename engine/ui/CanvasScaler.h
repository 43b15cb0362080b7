// How a canvas maps its reference resolution to the screen: a constant pixel size, or scaled
// with the screen, matching its width (0), its height (1) or a blend (in log space) of both.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine::ui {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;  // 0 = width, 1 = height
    float scaleFactor = 1.0f;         // ConstantPixelSize

    // Pixels per reference unit for a screen of this size (always > 0).
    float ScaleFor(const ivec2& screenSize) const;
};

}  // namespace engine::ui
