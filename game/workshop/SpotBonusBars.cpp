/*
 * Builds each station's bonus bar in a fixed order: track and fill, slider, bar component, then
 * the bonuses from the settings and one marker for each that fits. The bar kind picks the style,
 * the component class and the list of bonuses. Markers share two animators that are built once,
 * and each marker's position comes from its bonus's mark relative to the slider's end. The check
 * at the end compares the settings lists with the number of marker slots.
 */
#include "game/workshop/SpotBonusBars.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/framework/AssetChecks.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHubBuilder.h"
#include "game/workshop/AccesoiringSpotBonusProgressBar.h"
#include "game/workshop/FillerSpotBonusProgressBar.h"
#include "game/workshop/PaintingCanSpotBonusProgressBar.h"
#include "game/workshop/PaintingSpotBonusProgressBar.h"
#include "game/workshop/SpotBonusScaler.h"
#include "game/workshop/StickeringSpotBonusProgressBar.h"
#include "game/workshop/UIMoneyProgressBarBonus.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
using engine::vec2;
using engine::anim::AnimatedProperty;
using engine::anim::AnimationClip;
using engine::anim::AnimationCurve;
using engine::anim::AnimatorController;
using engine::ui::Image;
using engine::ui::ProceduralSprites;
using engine::ui::RectTransform;
using Kind = SpotBonusProgressBarSettings::BarKind;

// Marker positions are computed from this width, so a wider track spreads its markers too.
constexpr vec2 kTrackSize{560.0f, 46.0f};
const Color kTrack(0.27f, 0.16f, 0.36f, 0.55f);
const Color kPlate(1.0f, 0.98f, 0.94f, 1.0f);
const Color kStar(1.0f, 0.83f, 0.25f, 1.0f);

struct BarStyle {
    const char* name;
    Color fill;
    float maxValue;  // the slider's end (the accessory bar runs past one full bar)
};
// Stickering leaves the switch and takes the return below it, which also serves as the fallback
// for an unknown kind.
BarStyle StyleOf(Kind kind) {
    switch (kind) {
        case Kind::Filler: return {"FillerSpotBonusProgressBar", Color(0.45f, 0.8f, 1.0f, 1.0f), 1.0f};
        case Kind::Painting: return {"PaintingSpotBonusProgressBar", Color(1.0f, 0.5f, 0.7f, 1.0f), 1.0f};
        case Kind::PaintingCan: return {"PaintingCanSpotBonusProgressBar", Color(1.0f, 0.66f, 0.3f, 1.0f), 1.0f};
        case Kind::Accesoiring: return {"AccesoiringSpotBonusProgressBar", Color(0.6f, 0.5f, 1.0f, 1.0f), 1.2f};
        case Kind::Stickering: break;
    }
    return {"StickeringSpotBonusProgressBar", Color(0.45f, 0.86f, 0.55f, 1.0f), 1.0f};
}

// Adds the component class that matches the kind; its Progress decides which value type the bar
// accepts, so this choice must agree with StyleOf.
SpotBonusProgressBarBase* AddBar(GameObject& go, Kind kind) {
    switch (kind) {
        case Kind::Filler: return go.AddComponent<FillerSpotBonusProgressBar>();
        case Kind::Painting: return go.AddComponent<PaintingSpotBonusProgressBar>();
        case Kind::PaintingCan: return go.AddComponent<PaintingCanSpotBonusProgressBar>();
        case Kind::Accesoiring: return go.AddComponent<AccesoiringSpotBonusProgressBar>();
        case Kind::Stickering: break;
    }
    return go.AddComponent<StickeringSpotBonusProgressBar>();
}

// The scaler's spot type of a bar (the paint-can bar has none).
bool ScalerType(Kind kind, SpotBonusScaler::SpotType& type) {
    switch (kind) {
        case Kind::Filler: type = SpotBonusScaler::SpotType::FillerSpot; return true;
        case Kind::Painting: type = SpotBonusScaler::SpotType::PaintingSpot; return true;
        case Kind::Accesoiring: type = SpotBonusScaler::SpotType::AccesoiringSpot; return true;
        case Kind::Stickering: type = SpotBonusScaler::SpotType::StickeringSpot; return true;
        case Kind::PaintingCan: break;
    }
    // The type is left unset here, so the caller must test the result before using it.
    return false;
}

const char* IconOf(SpotBonus::BonusType type) {
    switch (type) {
        case SpotBonus::BonusType::Likes: return "heart";
        case SpotBonus::BonusType::Tickets: return "ticket";
        case SpotBonus::BonusType::Money: break;
    }
    // Money, and a type not listed above, gets the coin.
    return "coin";
}

// Builds a smooth curve from (time in seconds, value) pairs.
AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve curve;
    for (const auto& [t, v] : keys) curve.AddKey(t, v, AnimationCurve::Interpolation::Smooth);
    return curve;
}

// A burst ring that grows and fades once each time its object is switched on.
std::shared_ptr<const AnimatorController> BurstAnimator() {
    // Built on the first call and shared by all burst rings, hence the const pointer.
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "BonusMarkerBurst";
        AnimationClip clip;
        clip.name = "Burst";
        clip.length = 0.5f;
        // The empty path means the animator's own object, so this animator has to sit on the ring
        // itself.
        clip.Add("", AnimatedProperty::LocalScaleX, Keys({{0.0f, 0.6f}, {0.5f, 1.9f}}));
        clip.Add("", AnimatedProperty::LocalScaleY, Keys({{0.0f, 0.6f}, {0.5f, 1.9f}}));
        clip.Add("", AnimatedProperty::Alpha, Keys({{0.0f, 1.0f}, {0.5f, 0.0f}}));
        c->AddState("Burst", clip);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

// Makes the marker of one bonus: ring, star, plate with icon, value label, the component that
// lights it and, where the kind has a spot type, a scaler on the plate. The index must be the
// bonus's place in the settings list, because the scaler looks the bonus up again by it.
GameObject* MakeMarker(GameObject& bar, const SpotBonus& bonus, float maxValue, Kind kind, int index,
                       engine::ui::Slider* slider) {
    // Offset from the track's middle. A mark of 0.75 on a bar ending at 1 gives 560 * (0.75 - 0.5)
    // = 140; on the accessory bar, 0.9 / 1.2 gives the same 140. A mark beyond the end is clamped
    // to the right edge, 280.
    const float x = kTrackSize.x * (std::clamp(bonus.neededProgress / maxValue, 0.0f, 1.0f) - 0.5f);
    GameObject* marker = RectTransform::CreateUIObject("Marker" + std::to_string(index), &bar.transform());
    RectTransform* rt = marker->GetComponent<RectTransform>();
    // Both anchors sit at the track's centre, which is what x is measured from.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetAnchoredPosition({x, 66.0f});
    rt->SetSizeDelta({110.0f, 110.0f});

    GameObject* burst = UIHubBuilder::Panel("Burst", &marker->transform(), {0.5f, 0.5f}, {0, 0}, {120, 120},
                                            Color(1.0f, 0.95f, 0.6f, 0.0f), ProceduralSprites::Ring(128, 14));
    burst->AddComponent<engine::anim::Animator>()->SetController(BurstAnimator());
    // Kept off until the marker lights it; switching it on is what plays the ring.
    burst->SetActive(false);
    // The star is 124 wide against the plate's 92, so it reaches 16 past it on each side.
    GameObject* top = UIHubBuilder::Panel("Top", &marker->transform(), {0.5f, 0.5f}, {0, 0}, {124, 124}, kStar,
                                          ProceduralSprites::Circle(128));
    GameObject* plate = UIHubBuilder::Panel("Plate", &marker->transform(), {0.5f, 0.5f}, {0, 0}, {92, 92}, kPlate,
                                            ProceduralSprites::Circle(128));
    UIHubBuilder::Icon("Icon", &plate->transform(), IconOf(bonus.bonusType), {0.5f, 0.5f}, {0, 0}, 68);
    UIHubBuilder::Label("Value", &marker->transform(), "+" + std::to_string(bonus.value), 34, kTrack,
                        {0.5f, 0.5f}, {0, -58}, {120, 40});

    // The money class derives from the base one, so the bar can treat both alike.
    UIBaseProgressBarBonus* m = bonus.bonusType == SpotBonus::BonusType::Money
                                    ? marker->AddComponent<UIMoneyProgressBarBonus>()
                                    : marker->AddComponent<UIBaseProgressBarBonus>();
    m->particle = burst;
    m->topImage = top->GetComponent<Image>();
    // Goes on the marker, the parent of "Top" and "Plate": the clips find these children by name,
    // so renaming either breaks the animation.
    marker->AddComponent<engine::anim::Animator>()->SetController(SpotBonusBars::MarkerAnimator());

    SpotBonusScaler::SpotType type{};
    // A paint-can bar stops here, without a scaler.
    if (ScalerType(kind, type)) {
        auto* scaler = plate->AddComponent<SpotBonusScaler>();
        scaler->progressBar = slider;
        scaler->currentSpotType = type;
        scaler->bonusIndex = index;
    }
    return marker;
}
}  // namespace

// Two states, "Off" and "On", driven by one bool parameter that both transitions test.
std::shared_ptr<const AnimatorController> SpotBonusBars::MarkerAnimator() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "BonusMarker";
        c->AddParameter(UIBaseProgressBarBonus::ActiveBool, AnimatorController::ParameterType::Bool);
        AnimationClip off;
        off.name = "Off";
        off.length = 0.2f;
        for (auto p : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY}) {
            // Equal keys at both ends hold the pose: star scaled to nothing, plate at full size
            // and 0.8 opacity.
            off.Add("Top", p, Keys({{0.0f, 0.0f}, {0.2f, 0.0f}}));
            off.Add("Plate", p, Keys({{0.0f, 1.0f}, {0.2f, 1.0f}}));
        }
        off.Add("Plate", AnimatedProperty::ColorA, Keys({{0.0f, 0.8f}, {0.2f, 0.8f}}));
        AnimationClip on;
        on.name = "On";
        on.length = 0.35f;
        for (auto p : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY}) {
            // The star overshoots to 1.3 at 0.18 s before settling at 1, while the plate swells to
            // 1.2 and stays slightly enlarged at 1.05.
            on.Add("Top", p, Keys({{0.0f, 0.0f}, {0.18f, 1.3f}, {0.35f, 1.0f}}));
            on.Add("Plate", p, Keys({{0.0f, 1.0f}, {0.18f, 1.2f}, {0.35f, 1.05f}}));
        }
        on.Add("Plate", AnimatedProperty::ColorA, Keys({{0.0f, 1.0f}, {0.35f, 1.0f}}));
        AnimatorController::State& offState = c->AddState("Off", off);
        AnimatorController::Transition toOn;
        // The destination is given by name, so it can refer to a state that is added further down.
        toOn.destination = "On";
        toOn.conditions.push_back({AnimatorController::ConditionMode::If, UIBaseProgressBarBonus::ActiveBool, 0.0f});
        offState.transitions.push_back(toOn);
        AnimatorController::State& onState = c->AddState("On", on);
        AnimatorController::Transition toOff;
        toOff.destination = "Off";
        // Going dark blends over 0.15 s.
        toOff.duration = 0.15f;
        toOff.conditions.push_back(
            {AnimatorController::ConditionMode::IfNot, UIBaseProgressBarBonus::ActiveBool, 0.0f});
        onState.transitions.push_back(toOff);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

// Creates a bar and returns its component. The slider is assigned before TakeBonuses, which would
// otherwise look for one itself, and the bonuses must be loaded before the markers are made from
// them.
SpotBonusProgressBarBase* SpotBonusBars::BuildBar(GameObject& panel, Kind kind) {
    const BarStyle style = StyleOf(kind);
        // Left of the order's picture, under the stage bar.
    GameObject* bar = UIHubBuilder::Panel(style.name, &panel.transform(), {0.4f, 0.83f}, {0, 0}, kTrackSize, kTrack,
                                          ProceduralSprites::RoundedRect(23));
    GameObject* fill = UIHubBuilder::Panel("Fill", &bar->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0}, style.fill,
                                           ProceduralSprites::RoundedRect(20));
    RectTransform* fillRect = fill->GetComponent<RectTransform>();
    // Anchored to the left edge over the full height, with no width of its own; the slider
    // stretches it. The -8 below leaves the fill 38 high in the 46 high track.
    fillRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect->SetSizeDelta({-8.0f, -8.0f});
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->fillRect = fillRect;
    // The bar displays progress and takes no input from the player.
    slider->SetInteractable(false);
    slider->SetMaxValue(style.maxValue);

    SpotBonusProgressBarBase* b = AddBar(*bar, kind);
    b->slider = slider;
    b->TakeBonuses(kind);
    // With five bonuses in the settings three markers appear; the other two stay in spotBonuses
    // and can still be earned.
    const size_t shown = std::min(b->spotBonuses.size(), MarkersPerBar);
    for (size_t i = 0; i < shown; ++i) {
        GameObject* marker = MakeMarker(*bar, b->spotBonuses[i], style.maxValue, kind, static_cast<int>(i), slider);
        // Appended in list order, which keeps marker i paired with bonus i for BindMarkers.
        b->visualRelatedSpotBonus.emplace_back(marker->GetComponent<UIBaseProgressBarBonus>());
    }
    // Bound now, as the bar is enabled with the hub.
    if (bar->activeInHierarchy()) b->BindMarkers();
    return b;
}

void SpotBonusBars::Build(UIController& ui) {
    // A hub without a given panel gets no bar, and the matching field keeps its value.
    auto build = [](const engine::Ref<GameObject>& panel, Kind kind, engine::Ref<UIBonusBar>& field) {
        if (GameObject* p = panel.get()) field = BuildBar(*p, kind);
    };
    build(ui.inflatinUI, Kind::Filler, ui.fillerSpotProgressBar);
    build(ui.paintingUI, Kind::Painting, ui.paintingSpotBonusProgressBar);
    build(ui.paintingCanUI, Kind::PaintingCan, ui.paintingCanSpotBonusProgressBar);
    build(ui.stickeringUI, Kind::Stickering, ui.stickeringSpotBonusProgressBar);
    build(ui.accessoringUI, Kind::Accesoiring, ui.accesoiringSpotProgressBar);
}

// Returns one message per list that is too long, for example one with 4 bonuses against 3 slots;
// an empty result means that every list fits.
std::vector<std::string> SpotBonusBars::CheckMarkers(const SpotBonusProgressBarSettings& s) {
    std::vector<std::string> problems;
    auto check = [&](const char* field, const std::vector<SpotBonus>& list) {
        if (list.size() > MarkersPerBar)
            problems.push_back(std::string(field) + ": " + std::to_string(list.size()) + " bonuses, but the bar has " +
                               std::to_string(MarkersPerBar) + " markers");
    };
    check("FillerSpotBonuses", s.FillerSpotBonuses);
    check("PaintingSpotBonuses", s.PaintingSpotBonuses);
    check("PaintingCanSpotBonuses", s.PaintingCanSpotBonuses);
    check("AccesoiringSpotBonuses", s.AccesoiringSpotBonuses);
    check("StickeringSpotBonuses", s.StickeringSpotBonuses);
    return problems;
}

void SpotBonusBars::RegisterChecks() {
    // The settings are read when the check runs, not when it is registered; if they are absent it
    // reports no problems.
    AssetChecks::Register(MarkersCheck, [] {
        const SpotBonusProgressBarSettings* s = SpotBonusProgressBarSettings::asset.Value();
        return s ? CheckMarkers(*s) : std::vector<std::string>{};
    });
}

}  // namespace tw
