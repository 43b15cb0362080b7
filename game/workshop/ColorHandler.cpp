/*
 * Runs a spray brush from setup to painting. Awake builds the spray if none was assigned and
 * caches its painters and mist. StartPaintint then enables one painter, colours it and switches
 * the spray object on, and LateUpdate aims it for as long as that object is active. StopPainting
 * switches it off and ends the gradient routine, which otherwise recolours the paint on each
 * physics step.
 */
#include "game/workshop/ColorHandler.h"

#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Material.h"
#include "game/framework/Hub.h"
#include "game/state/PlayerStorage.h"
#include "game/workshop/GameController.h"
#include "game/workshop/NewItemMarker.h"

namespace tw {

void ColorHandler::SetUp() {
    // An assigned component is used first, then one found on the object, and only then is a new
    // one added, so repeated calls do not pile up components.
    if (!paintColor) paintColor = gameObject().GetComponent<PaintColor>();
    if (!paintColor) paintColor = gameObject().AddComponent<PaintColor>();
    paintColor->SetColor(color);
}

void ColorHandler::Awake() {
    if (!paintParticle) BuildSpray();
    if (engine::GameObject* spray = paintParticle.get()) {
        // The search includes inactive objects, because a spray from BuildSpray is already
        // switched off here.
        paintSphere = spray->GetComponentInChildren<PaintSphere>(true);
        paintDecal = spray->GetComponentInChildren<PaintDecal>(true);
        paintParticleSystem = spray->GetComponent<engine::render::ParticleSystem>();
    }
}

void ColorHandler::BuildSpray() {
    namespace render = engine::render;
    engine::GameObject* spray = engine::GameObject::Create("PaintParticle", &transform());
    spray->transform().SetLocalPosition(NozzlePosition);
    auto* mist = spray->AddComponent<render::ParticleSystem>();
    mist->SetSharedMaterial(render::Material::Create("Particles", engine::Color::white()));
    mist->main.duration = 1.0f;
    mist->main.looping = true;
    // At 4.5 units per second a particle travels about 2.5 units in its 0.55 s. With 90 emitted
    // per second, about 50 are alive at once.
    mist->main.startLifetime = 0.55f;
    mist->main.startSpeed = 4.5f;
    mist->main.startSize = 0.16f;
    // In world space, mist that has already left the nozzle does not swing along when the brush
    // moves or turns.
    mist->main.simulationSpace = render::SimulationSpace::World;
    mist->emission.rateOverTime = 90.0f;
    mist->shape.shapeType = render::ParticleShape::Cone;
    mist->shape.radius = 0.03f;
    mist->shape.angle = 14.0f;
    mist->sizeOverLifetime.enabled = true;
    // Each particle widens as it flies, from 0.16 x 0.6, about 0.1, to 0.16 x 3.2, about 0.5.
    mist->sizeOverLifetime.size = render::Curve::Linear(0.6f, 3.2f);
    // Each painter on its own object, so its depth scale leaves the other (and the mist) be.
    engine::GameObject::Create("Sphere", &spray->transform())->AddComponent<PaintSphere>()->SetEnabled(false);
    // Both painters start disabled; StartPaintint enables the one it picks.
    engine::GameObject::Create("Decal", &spray->transform())->AddComponent<PaintDecal>()->SetEnabled(false);
    spray->SetActive(false);
    paintParticle = spray;
}

void ColorHandler::LateUpdate() {
    engine::GameObject* spray = paintParticle.get();
    if (!spray || !spray->activeSelf()) return;
    const engine::render::Camera* camera = GameController::MainCamera();
    if (!camera) return;
    const engine::vec3 away = spray->transform().position() - camera->transform().position();
    // Skipped when the nozzle is practically at the camera, since normalising a zero vector gives
    // no usable direction.
    if (glm::length(away) > 1e-4f) spray->transform().SetRotation(engine::LookRotation(glm::normalize(away)));
}

void ColorHandler::Start() {
    StartRoutine(InitializeAfterLayout());
}

engine::Routine ColorHandler::InitializeAfterLayout() {
    co_await engine::EndOfFrame();
    if (!isInitializedPosition) Initialize();
}

void ColorHandler::Initialize() {
    // The end-of-frame routine and other callers can both get here; only the first call does the
    // setup.
    if (isInitializedPosition) return;
    ToyCreateItem::Initialize();
    isInitializedPosition = true;
    NewItemMarker::Consume(*this);
}

void ColorHandler::ShowVisualSelect() {
    transform().SetLocalScale(engine::vec3(1.2f));
    HideMarker();
}

void ColorHandler::HideVisualSelect() {
    transform().SetLocalScale(engine::vec3(1.0f));
}

void ColorHandler::StartPaintint() {
    PaintSphere* sphere = paintSphere.get();
    PaintDecal* decal = paintDecal.get();
    const bool firstLevel = PlayerStorage::CurrentLevelIndex() == 0;
    // The first level sprays the sphere cloud (the decal when there is no sphere).
    RayPainter* used = firstLevel && sphere ? static_cast<RayPainter*>(sphere) : decal;
    // Without a decal the sphere paints on later levels too. With neither painter, used stays null
    // and only the mist shows.
    if (!used) used = sphere;
    if (decal && used == decal) {
        decal->normalFront = engine::paint::DecalPainter::kAnyFacing;
        decal->normalBack = engine::paint::DecalPainter::kAnyFacing;
    }
    // At most one painter is enabled, so the two never paint together.
    if (sphere) sphere->SetEnabled(used == sphere);
    if (decal) decal->SetEnabled(used == decal);
    if (used) {
        used->color = color;
        // A sphere that merely stands in for a missing decal on a later level keeps its own scale.
        if (firstLevel || used == decal) used->transform().SetLocalScale(SprayDepthScale);
    }
    if (engine::render::ParticleSystem* mist = paintParticleSystem.get()) {
        mist->main.startColor = color;
        mist->main.startColor2 = color;
    }
    if (engine::GameObject* spray = paintParticle.get()) spray->SetActive(true);
    if (isGradient) StartRoutine(GradientPaint());
    HideMarker();
    // The loop plays on until StopPainting fires StopSound.
    Hub::PlaySFXSprayloop.Fire();
}

void ColorHandler::StopPainting() {
    if (engine::ui::Image* progress = progressImage.get()) {
        progress->SetFillAmount(0.0f);
        progress->gameObject().SetActive(false);
    }
    // GradientPaint has no exit of its own, so this is what ends it.
    StopAllRoutines();
    if (engine::GameObject* spray = paintParticle.get()) spray->SetActive(false);
    Hub::StopSound.Fire();
    engine::platform::Haptics::Stop();
}

engine::Routine ColorHandler::GradientPaint() {
    for (;;) {
        // Subtracting 1 instead of resetting keeps the overshoot, so 1.01 continues at 0.01
        // without a jump in the cycle. gradientTime is not reset between sprays, so the next one
        // resumes where the colour left off.
        if (gradientTime > 1.0f) gradientTime -= 1.0f;
        GradientColorChange(gradient.Evaluate(gradientTime));
        // Half the step time makes one cycle last 2 s: a 0.02 s step advances 0.01, or 100 steps
        // for the whole gradient.
        gradientTime += engine::Time::fixedDeltaTime() * 0.5f;
        co_await engine::NextFixedStep();
    }
}

void ColorHandler::GradientColorChange(const engine::Color& k) {
    // The brush's own color field stays unchanged, and StartPaintint starts from it again.
    if (engine::render::ParticleSystem* mist = paintParticleSystem.get()) mist->main.startColor = k;
    if (PaintSphere* sphere = paintSphere.get()) sphere->color = k;
}

}  // namespace tw
