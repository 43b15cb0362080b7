/*
 * Builds the inflating station under the given root and hands its moving parts to the components
 * that drive them. BuildHead returns the nozzle tip, which places the air emitter, while BuildLid
 * and BuildHand return the pivots that Filler turns and lowers. Machine parts hang from one child
 * of the root; the toy's hold point and the overflow bubbles hang from the root itself. ToyFiller
 * is added at the end, when everything it refers to exists.
 */
#include "game/workshop/stations/ToyFiller/FillingMachine.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/workshop/SceneProps.h"
#include "game/workshop/stations/ToyFiller/ToyFiller.h"

namespace tw {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::vec3;
namespace render = engine::render;

constexpr Color kPillar{0.97f, 0.96f, 1.0f};
constexpr Color kStripe{0.62f, 0.91f, 0.82f};
constexpr Color kHousing{1.0f, 0.62f, 0.68f};
constexpr Color kTrim{1.0f, 0.86f, 0.42f};
constexpr Color kLid{0.62f, 0.91f, 0.82f};
constexpr Color kDial{1.0f, 1.0f, 1.0f};
constexpr Color kNeedle{0.95f, 0.3f, 0.38f};
constexpr Color kRod{0.78f, 0.80f, 0.90f};
constexpr Color kKnob{0.55f, 0.62f, 1.0f};

// The mesh handle is taken by value, so a caller can pass one mesh to several props and keep its
// own handle.
GameObject* Prop(const char* name, Transform* parent, render::MeshPtr mesh, Color color, vec3 position,
                 vec3 euler = vec3(0.0f), vec3 scale = vec3(1.0f)) {
    return SceneProps::Prop(name, parent, std::move(mesh), color, position, euler, scale);
}

// Sets only what the two emitters share: a one-second loop, a random start colour between the two
// given, and size over lifetime switched on. The caller still has to set lifetime, speed, size,
// rate, shape and the size curve.
render::ParticleSystem* Particles(GameObject* go, Color from, Color to) {
    auto* ps = go->AddComponent<render::ParticleSystem>();
    ps->SetSharedMaterial(render::Material::Create("Particles", Color::white()));
    ps->main.duration = 1.0f;
    ps->main.looping = true;
    ps->main.startColor = from;
    ps->main.randomStartColor = true;
    ps->main.startColor2 = to;
    ps->main.simulationSpace = render::SimulationSpace::Local;
    ps->sizeOverLifetime.enabled = true;
    return ps;
}

void BuildPillars(Transform* t) {
    auto pillar = render::CreateRoundedBox(vec3(0.5f, 3.9f, 0.6f), 0.2f);
    auto ring = render::CreateTorus(0.33f, 0.07f, 24, 10);
    auto foot = render::CreateRoundedBox(vec3(0.9f, 0.3f, 1.0f), 0.12f);
    for (float x : {-1.8f, 1.8f}) {
        // Positions are mesh centres: a pillar 3.9 high at y 1.95 stands on y 0, as does the 0.3
        // high foot at 0.15. Changing a height means moving the centre by half as much.
        Prop("Pillar", t, pillar, kPillar, vec3(x, 1.95f, 1.45f));
        Prop("Foot", t, foot, kHousing, vec3(x, 0.15f, 1.45f));
        // The ring is stretched along z because the pillar is deeper (0.6) than it is wide (0.5).
        for (float y : {1.2f, 1.8f, 2.4f}) Prop("Stripe", t, ring, kStripe, vec3(x, y, 1.45f), vec3(0.0f), vec3(1.0f, 1.0f, 1.15f));
    }
}

// The head of the machine over the toy: housing, nozzle, gauge; returns the nozzle tip.
vec3 BuildHead(Transform* t) {
    // The housing spans y 3.55 to 4.35, and its front lies at z 0.75 - 0.85 = -0.1. The lid hinge
    // and the handle guide use the 4.35 top, and the gauge and lights use the front, so they must
    // move with it.
    Prop("Housing", t, render::CreateRoundedBox(vec3(4.1f, 0.8f, 1.7f), 0.3f), kHousing, vec3(0.0f, 3.95f, 0.75f));
    Prop("HousingTrim", t, render::CreateRoundedBox(vec3(4.2f, 0.16f, 1.8f), 0.08f), kTrim, vec3(0.0f, 3.54f, 0.75f));
    Prop("NozzleCollar", t, render::CreateCylinder(0.3f, 0.18f, 24), kTrim, vec3(0.0f, 3.42f, 0.1f));
    // Turned over so the cone points down. Half its height below the centre is 3.12 - 0.21 = 2.91,
    // which is why the returned tip is at 2.9; keep the two in step.
    Prop("Nozzle", t, render::CreateCone(0.22f, 0.42f, 24), kRod, vec3(0.0f, 3.12f, 0.1f), vec3(180.0f, 0.0f, 0.0f));
    // The 1.3 scale is a value for InsideFiller to store: its Awake keeps it and sets the ring
    // itself back to 1.
    GameObject* inside = Prop("InsideFiller", t, render::CreateTorus(0.07f, 0.025f, 16, 8), kNeedle,
                              vec3(0.0f, 2.92f, 0.1f), vec3(0.0f), vec3(1.3f));
    inside->AddComponent<InsideFiller>();

    // The pressure gauge on the housing's front.
    const vec3 gauge(-1.25f, 3.95f, -0.12f);
    // A cylinder stands upright by default, so 90 degrees about x turns its flat side to the
    // front.
    Prop("GaugeFace", t, render::CreateCylinder(0.3f, 0.06f, 28), kDial, gauge, vec3(90.0f, 0.0f, 0.0f));
    Prop("GaugeRim", t, render::CreateTorus(0.3f, 0.05f, 28, 8), kTrim, gauge + vec3(0.0f, 0.0f, -0.02f),
         vec3(90.0f, 0.0f, 0.0f));
    // The offset puts the needle's lower end near the hub: half its length, 0.11, tilted by 35
    // degrees is about (0.06, 0.09), close to the (0.05, 0.07) used. The extra -0.05 in z keeps it
    // in front of the dial.
    Prop("GaugeNeedle", t, render::CreateRoundedBox(vec3(0.04f, 0.22f, 0.03f), 0.015f), kNeedle,
         gauge + vec3(0.05f, 0.07f, -0.05f), vec3(0.0f, 0.0f, -35.0f));
    Prop("GaugeHub", t, render::CreateSphere(0.05f, 12, 8), kNeedle, gauge + vec3(0.0f, 0.0f, -0.05f));
    // Indicator lights on the other side.
    const Color lights[] = {{0.5f, 0.9f, 0.6f}, {1.0f, 0.86f, 0.42f}, {0.95f, 0.45f, 0.5f}};
    for (int i = 0; i < 3; ++i)
        Prop("Light", t, render::CreateSphere(0.09f, 14, 10), lights[i],
             vec3(1.0f + 0.3f * static_cast<float>(i), 3.95f, -0.1f));
    return vec3(0.0f, 2.9f, 0.1f);
}

// The lid: hinged at its back edge, it starts open and the station closes it.
GameObject* BuildLid(Transform* t) {
    // An empty pivot carries the lid, whose mesh is shifted by about half its depth (0.48 of
    // 0.95). Turning the pivot therefore swings the lid about its back edge instead of its middle.
    GameObject* hinge = GameObject::Create("FillerTop", t);
    hinge->transform().SetLocalPosition(vec3(-0.9f, 4.35f, 1.3f));
    hinge->transform().SetLocalEulerAngles(vec3(Filler::OpenLidAngle, 0.0f, 0.0f));
    Prop("Lid", &hinge->transform(), render::CreateRoundedBox(vec3(1.1f, 0.12f, 0.95f), 0.05f), kLid,
         vec3(0.0f, 0.0f, -0.48f));
    Prop("LidKnob", &hinge->transform(), render::CreateSphere(0.08f, 12, 8), kTrim, vec3(0.0f, 0.08f, -0.85f));
    return hinge;
}

// The pump handle on the housing: it goes down while the toy fills.
GameObject* BuildHand(Transform* t) {
    // The guide gives the handle a local y of 0 at the housing top, which is where
    // Filler::MoveDownHand stops. Parented straight to the machine, the handle would sink towards
    // the floor.
    GameObject* guide = GameObject::Create("HandGuide", t);
    guide->transform().SetLocalPosition(vec3(0.95f, 4.35f, 0.75f));
    Prop("Sleeve", &guide->transform(), render::CreateCylinder(0.13f, 0.16f, 20), kTrim, vec3(0.0f, 0.02f, 0.0f));
    GameObject* hand = GameObject::Create("FillerHand", &guide->transform());
    hand->transform().SetLocalPosition(vec3(0.0f, FillingMachine::HandTravel, 0.0f));
    Transform* h = &hand->transform();
    // The rod reaches from -0.6 to 0.2 around the handle's origin, so with the handle raised by
    // 0.6 its lower end is still level with the guide.
    Prop("Rod", h, render::CreateCylinder(0.06f, 0.8f, 14), kRod, vec3(0.0f, -0.2f, 0.0f));
    Prop("Grip", h, render::CreateCapsule(0.09f, 0.9f, 0, 16, 6), kKnob, vec3(0.0f, 0.22f, 0.0f));
    for (float x : {-0.45f, 0.45f}) Prop("GripEnd", h, render::CreateSphere(0.11f, 14, 10), kNeedle, vec3(x, 0.22f, 0.0f));
    return hand;
}

}  // namespace

void FillingMachine::Build(GameObject& root) {
    root.SetName(ToyFiller::TemplateName);
    Transform* r = &root.transform();
    GameObject* machine = GameObject::Create("Filler", r);
    Transform* m = &machine->transform();
    BuildPillars(m);
    const vec3 tip = BuildHead(m);
    GameObject* lid = BuildLid(m);
    GameObject* hand = BuildHand(m);

    // Shares the machine as parent with the head, so the tip can be used as a local position
    // unchanged.
    GameObject* air = GameObject::Create("FillerParticle", m);
    air->transform().SetLocalPosition(tip);
    air->transform().SetLocalEulerAngles(vec3(90.0f, 0.0f, 0.0f));  // +Z down, onto the toy
    render::ParticleSystem* puffs = Particles(air, Color(1.0f, 1.0f, 1.0f, 0.9f), Color(0.75f, 0.9f, 1.0f, 0.8f));
    // At speed 1.8 for 0.6 s a puff travels about 1.1 units, from y 2.9 down to about 1.8, just
    // above the hold point at 1.6.
    puffs->main.startLifetime = 0.6f;
    puffs->main.startSpeed = 1.8f;
    puffs->main.startSize = 0.22f;
    puffs->emission.rateOverTime = 48.0f;
    puffs->shape.shapeType = render::ParticleShape::Cone;
    puffs->shape.radius = 0.08f;
    puffs->shape.angle = 28.0f;
    // The curve multiplies the start size, so a puff grows from about 0.13 to 0.35.
    puffs->sizeOverLifetime.size = render::Curve::Linear(0.6f, 1.6f);

    auto* filler = machine->AddComponent<Filler>();
    filler->fillerTop = lid;
    filler->fillerHand = hand;
    filler->fillerParticle = puffs;

    GameObject* point = GameObject::Create("PointToAnimateToy", r);
    point->transform().SetLocalPosition(ToyPoint);

    GameObject* overflow = GameObject::Create("OverflowParticle", r);
    // Centred above the hip and slightly in front of it, so the bubbles surround the body.
    overflow->transform().SetLocalPosition(ToyPoint + vec3(0.0f, 0.6f, -0.2f));
    render::ParticleSystem* bubbles =
        Particles(overflow, Color(1.0f, 0.7f, 0.85f, 0.95f), Color(0.8f, 0.95f, 1.0f, 0.95f));
    bubbles->main.startLifetime = 0.9f;
    bubbles->main.startSpeed = 1.4f;
    bubbles->main.startSize = 0.22f;
    // Negative gravity makes the bubbles drift upwards.
    bubbles->main.gravityModifier = -0.05f;
    bubbles->emission.rateOverTime = 50.0f;
    bubbles->shape.shapeType = render::ParticleShape::Sphere;
    bubbles->shape.radius = 0.8f;
    bubbles->sizeOverLifetime.size = render::Curve::Linear(1.0f, 0.3f);
    // Stays off until ToyFiller sees the fill pass its overflow limit.
    overflow->SetActive(false);

    auto* station = root.AddComponent<ToyFiller>();
    station->filler = filler;
    station->pointToAnimateToy = point;
    station->overflowParticle = overflow;
}

}  // namespace tw
