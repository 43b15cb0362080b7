// A directional light: colour and intensity, shining along its transform's forward (+Z).
// The lit shaders use the brightest enabled one; the ambient term is in RenderSettings.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine::render {

enum class LightType { Directional };

class Light : public Component {
public:
    LightType type() const { return LightType::Directional; }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = std::max(0.0f, i); }
    // The direction the light travels, in world space.
    vec3 direction() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color(1.0f, 0.97f, 0.92f, 1.0f);
    float intensity_ = 1.0f;
};

}  // namespace engine::render
