// A spray brush on the spray station's tray. It initialises (lock, price tag, new marker) at
// the end of its first frame, once its tray row has laid it out, wherever the row put it:
// a brush in the row's first column sits at the row's origin and is initialised all the same.
// Its spray (paintParticle: the mist with a sphere painter and a decal painter under it) is
// off until the station starts it; in the first level the sphere cloud paints, reaching ten
// radii deep, later the decal projects onto any facing, as deep.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/state/ContentItem.h"
#include "game/workshop/PaintColor.h"
#include "game/workshop/PaintDecal.h"
#include "game/workshop/PaintSphere.h"

namespace tw {

class ColorHandler : public ToyCreateItem {
public:
    static constexpr engine::vec3 SprayDepthScale{1.0f, 1.0f, 10.0f};
    // Where the mist leaves the bottle, toward the toy (+z).
    static constexpr engine::vec3 NozzlePosition{0.0f, 0.88f, 0.12f};

    engine::Color color = engine::Color::white();
    bool isInitializedPosition = false;
    engine::Ref<PaintColor> paintColor;  // its colour among the scene's paint colours
    engine::Ref<engine::GameObject> paintParticle;
    engine::Ref<engine::ui::Image> progressImage;
    bool isGradient = false;
    engine::render::Gradient gradient;
    float gradientTime = 0.0f;
    // Cached when created.
    engine::Ref<PaintSphere> paintSphere;
    engine::Ref<PaintDecal> paintDecal;
    engine::Ref<engine::render::ParticleSystem> paintParticleSystem;

    std::string GetPaidItem() const override { return ContentItem::PaidItemFor(GetContentKey()); }
    std::string GetRewardedVideoContentItem() const override { return ContentItem::VideoLockFor(GetContentKey()); }
    // Creation: the colour goes to its paint-colour component (added when it has none).
    void SetUp();
    void Awake() override;
    void Start() override;
    // While spraying, the mist and its painters point away from the camera through the
    // nozzle, so the paint lands where the nozzle is seen over the toy.
    void LateUpdate() override;
    void Initialize() override;
    void ShowVisualSelect();
    void HideVisualSelect();

    void StartPaintint();
    void StopPainting();
    bool IsPainting() const { return paintParticle && paintParticle->activeSelf(); }
    void GradientColorChange(const engine::Color& k);
    engine::Routine GradientPaint();

private:
    engine::Routine InitializeAfterLayout();
    void BuildSpray();
};

}  // namespace tw
