// A UI picture: a sprite (or plain colour) drawn simple, 9-sliced, or filled part-way
// (horizontal, vertical or radial) by a fill amount, tinted by its colour.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // A sprite with a border fills horizontally or vertically as its 9-sliced picture, revealed
    // part-way (so rounded bars keep their corners); radial fills map the sprite as a whole.
    // Fill origins: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1;
    // radial Bottom 0 / Right 1 / Top 2 / Left 3.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) {
        sprite_ = std::move(sprite);
        ++spriteVersion_;
    }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;                // sliced: draw the middle
    bool preserveAspect = false;           // simple and filled: fit the sprite's aspect inside the rect
    float pixelsPerUnitMultiplier = 1.0f;  // sliced: border pixels per reference unit

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

    // Sizes the rectangle to the sprite's pixel size (anchors left as they are).
    void SetNativeSize();
    vec2 PreferredSize() const override;

    void Populate(UiGeometry& geometry, const Rect& rect, const Color& color) override;
    bool AddGeometryKey(GeometryKey& key, const Rect& rect, float canvasScale) override;

private:
    Rect AspectFitted(const Rect& rect) const;
    void PopulateSimple(UiGeometry& g, const Rect& r, Color32 c) const;
    // Nine slices, cut to `visible` (local space) where a fill hides part of the image.
    void PopulateSliced(UiGeometry& g, const Rect& r, Color32 c, const Rect* visible = nullptr) const;
    void PopulateFilled(UiGeometry& g, const Rect& r, Color32 c) const;
    void PopulateRadial(UiGeometry& g, const Rect& r, Color32 c) const;

    SpritePtr sprite_;
    uint64_t spriteVersion_ = 0;  // a new sprite may take a freed one's address: keys use this
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
