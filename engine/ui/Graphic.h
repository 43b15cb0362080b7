// Base of everything a canvas draws (images, texts): colour, whether it catches pointer hits,
// and a tint that selectables cross-fade (kept apart from the colour game code sets).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine::ui {

class UiGeometry;
class GeometryKey;
class RectTransform;
class Canvas;

class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& c);
    float alpha() const { return color_.a; }
    void SetAlpha(float a);

    bool raycastTarget = true;

    void Awake() override;

    // Cross-fades the tint (multiplied with the colour) over `duration` seconds.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    Color currentTint() const;
    const Color& targetTint() const { return tintTo_; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Writes the element's triangles for its local rectangle; `color` already holds the tint
    // and the canvas groups' alpha.
    virtual void Populate(UiGeometry& geometry, const Rect& rect, const Color& color) = 0;
    // Adds to `key` everything Populate reads besides the rectangle, colour, matrix and canvas
    // scale the canvas passes, so that equal keys mean equal triangles; false when it cannot
    // (its triangles are then written every frame).
    virtual bool AddGeometryKey(GeometryKey&, const Rect&, float) { return false; }
    // The size the element would like in a layout row (reference units).
    virtual vec2 PreferredSize() const { return vec2(0.0f); }

private:
    double Now() const;

    Color color_ = Color::white();
    Color tintFrom_ = Color::white(), tintTo_ = Color::white();
    double tintStart_ = 0.0;
    float tintDuration_ = 0.0f;
    bool tintUnscaled_ = true;
};

// Colour to 8 bits, components clamped.
Color32 ToColor32(const Color& c);

}  // namespace engine::ui
