/*
 * Turns a screen size into a pixels-per-unit factor, falling back to 1 when the inputs give no
 * usable one.
 */
#include "engine/ui/CanvasScaler.h"

namespace engine::ui {

float CanvasScaler::ScaleFor(const ivec2& screenSize) const {
    float s = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screenSize.x > 0 &&
            screenSize.y > 0) {
            const float logW = std::log2(screenSize.x / referenceResolution.x);
            const float logH = std::log2(screenSize.y / referenceResolution.y);
            const float match = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 0.0f;
            // A 2160x1920 screen against 1080x1920 gives logW 1 and logH 0; match 0.5 yields
            // 2^0.5, about 1.41.
            s = std::exp2(logW + (logH - logW) * match);
        } else {
            s = 1.0f;
        }
    }
    return (std::isfinite(s) && s > 1e-4f) ? s : 1.0f;
}

}  // namespace engine::ui
