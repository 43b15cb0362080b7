/*
 * Assembles the claw machine in code: BuildMachine makes the cabinet, the physics play field, the
 * claw, the desk and the camera view, and BuildScreen makes the matching UI under the hub. Parts
 * are created first and then handed to the components that drive them, so a part moved or renamed
 * here must still be the one its component refers to. The play object and the UI screen are left
 * switched off at the end, for other code to activate. Positions are local to the parent, and the
 * pieces of the play field depend on one another's numbers.
 */
#include "game/bonus/ClawMachineBuilder.h"

#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/BonusProps.h"
#include "game/workshop/SceneProps.h"
#include "game/bonus/ClawCaptureController.h"
#include "game/bonus/ClawMachineController.h"
#include "game/bonus/ClawMachineGame.h"
#include "game/bonus/ClawMachineGameScreen.h"
#include "game/bonus/ClawMachineResultTracker.h"
#include "game/bonus/ClawMachineStartGameButton.h"
#include "game/bonus/ClawMachineTutorial.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHubBuilder.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::vec2;
using engine::vec3;
namespace r = engine::render;
namespace ph = engine::physics;
namespace ui = engine::ui;
using BonusProps::Point;
using BonusProps::Prop;
using BonusProps::Toon;

const Color kPink(1.0f, 0.55f, 0.72f), kPinkDark(0.9f, 0.38f, 0.58f), kWhite(1, 1, 1), kFelt(0.55f, 0.42f, 0.85f);
const Color kYellow(1.0f, 0.84f, 0.35f), kMetal(0.82f, 0.86f, 0.93f);

// A solid box (drawn or not) that capsules and the claw collide with.
GameObject* Block(Transform* parent, const char* name, vec3 size, vec3 pos, r::MaterialPtr mat) {
    // Without a material the block is a bare object that collides but isn't drawn. That branch
    // takes no position, hence the separate call below.
    GameObject* go = mat ? Prop(parent, name, r::CreateBox(size), mat, pos) : GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    go->AddComponent<ph::BoxCollider>()->SetSize(size);
    return go;
}

// Idle <-> MoveInside: the ticket slides into its slot and comes back.
std::shared_ptr<const engine::anim::AnimatorController> TicketController() {
    using namespace engine::anim;
    // Built once, on first use, and shared by later callers, so a change to it would affect each
    // animator that holds it.
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("MoveInside", AnimatorController::ParameterType::Trigger);
        AnimationClip idle, inside;
        // Holding z at 0 keeps the ticket at its resting place while idle, the same value the
        // other clip starts and ends on.
        idle.Add("", AnimatedProperty::LocalPositionZ, AnimationCurve::Linear(0, 0.0f, 0.1f, 0.0f));
        AnimationCurve z;
        // Half a second to slide 0.3 in, a hold until 0.9, then a quicker return that ends at 1.2
        // seconds.
        z.AddKey(0.0f, 0.0f);
        z.AddKey(0.5f, -0.3f);
        z.AddKey(0.9f, -0.3f);
        z.AddKey(1.2f, 0.0f);
        inside.Add("", AnimatedProperty::LocalPositionZ, z);
        AnimatorController::Transition go;
        go.destination = "MoveInside";
        go.conditions.push_back({AnimatorController::ConditionMode::If, "MoveInside", 0});
        c->AddState("Idle", idle).transitions.push_back(go);
        // Looping is set on the state after it was added, so it is looked up again by name.
        c->FindState("Idle")->loop = true;
        AnimatorController::Transition back;
        back.destination = "Idle";
        // This transition has no condition; the exit time is what lets the slide play before the
        // state returns to idle.
        back.hasExitTime = true;
        c->AddState("MoveInside", inside).transitions.push_back(back);
        return c;
    }();
    return shared;
}

// The win's confetti over the outlet.
const SceneProps::Burst kConfetti{
    "WinParticles", Color(1.0f, 0.5f, 0.7f), Color(0.5f, 0.85f, 1.0f), 40, 2.2f, 0.07f, 0.9f, 0.6f, 0.8f, 0.15f, false};

// Keeps the cable drawn between the carriage and the claw.
class ClawCable : public engine::Component {
public:
    engine::Ref<GameObject> top, bottom;
    // Runs after the frame's ordinary updates, so the cable follows where the carriage and claw
    // ended up in them.
    void LateUpdate() override {
        GameObject* a = top.get();
        GameObject* b = bottom.get();
        if (!a || !b) return;
        const vec3 p = a->transform().position(), q = b->transform().position();
        transform().SetPosition((p + q) * 0.5f);
        transform().SetRotation(engine::quat(1, 0, 0, 0));
        // The cable's mesh is one unit tall, so its height scale is simply the distance: ends 0.35
        // apart give 0.35. The lower limit keeps the scale from reaching zero when the ends meet.
        transform().SetLocalScale({1.0f, std::max(glm::length(p - q), 0.01f), 1.0f});
    }
};
}  // namespace

// Coordinates below are relative to the machine, with y = 0 at its foot and +z toward the player.
// The game component is made before the claw's parts because their start height and rope length
// come from it or go into it.
void ClawMachineBuilder::BuildMachine(GameObject& root) {
    GameObject* machine = Point(&root.transform(), "ClawMachine", MachinePosition);
    Transform* m = &machine->transform();
    auto glass = r::Material::Create("UnlitTransparent", Color(0.8f, 0.93f, 1.0f, 0.16f));

    // The cabinet: a pink base with a control desk, glass box on corner posts, a header.
    Prop(m, "Base", r::CreateRoundedBox({1.95f, 0.8f, 1.95f}, 0.12f, 4), Toon(kPink), {0, 0.4f, 0});
    Prop(m, "Apron", r::CreateBox({1.95f, 0.12f, 0.06f}), Toon(kPink), {0, 0.84f, 0.95f});
    Prop(m, "BaseStripe", r::CreateRoundedBox({1.97f, 0.1f, 1.97f}, 0.04f, 3), Toon(kWhite), {0, 0.62f, 0});
    Prop(m, "Foot", r::CreateRoundedBox({2.05f, 0.12f, 2.05f}, 0.05f, 3), Toon(kPinkDark), {0, 0.06f, 0});
    Prop(m, "Desk", r::CreateRoundedBox({1.95f, 0.16f, 0.5f}, 0.06f, 3), Toon(kPinkDark), {0, 0.86f, 1.15f},
         {15.0f, 0, 0});
    Prop(m, "PrizeDoor", r::CreateRoundedBox({0.55f, 0.4f, 0.06f}, 0.05f, 3), Toon(Color(0.45f, 0.32f, 0.6f)),
         {-0.55f, 0.35f, 0.99f});
    // The frame's front lies at 0.985 + 0.02 = 1.005 and the door's at 0.99 + 0.03 = 1.02, so the
    // smaller door shows in front of the frame.
    Prop(m, "PrizeDoorFrame", r::CreateRoundedBox({0.65f, 0.5f, 0.04f}, 0.06f, 3), Toon(kWhite),
         {-0.55f, 0.35f, 0.985f});
    for (float x : {-0.93f, 0.93f})
        for (float z : {-0.93f, 0.93f})
            Prop(m, "Post", r::CreateRoundedBox({0.12f, 1.7f, 0.12f}, 0.05f, 3), Toon(kWhite), {x, 1.7f, z});
    Prop(m, "Header", r::CreateRoundedBox({2.05f, 0.5f, 2.05f}, 0.14f, 4), Toon(kPink), {0, 2.8f, 0});
    Prop(m, "Sign", r::CreateRoundedBox({1.3f, 0.32f, 0.08f}, 0.1f, 3), Toon(kYellow), {0, 2.8f, 1.04f});
    Prop(m, "SignStar", r::CreateSphere(0.11f, 14, 10), Toon(kPinkDark), {-0.45f, 2.8f, 1.09f}, vec3(0),
         {1, 1, 0.4f});
    Prop(m, "SignStar", r::CreateSphere(0.11f, 14, 10), Toon(Color(0.5f, 0.75f, 1.0f)), {0.45f, 2.8f, 1.09f},
         vec3(0), {1, 1, 0.4f});
    Prop(m, "SignClaw", r::CreateTorus(0.1f, 0.03f, 20, 6), Toon(kPinkDark), {0, 2.8f, 1.09f}, {90, 0, 0});
    // A tiny box at the origin, inside the base, that merely carries the animation component. The
    // bulbs are children of the machine and reach it through the list filled below.
    auto* lightsAnimation = Prop(m, "Lights", r::CreateBox({0.01f, 0.01f, 0.01f}), Toon(kWhite), {0, 0, 0})
                                ->AddComponent<ClawMachineLightsAnimation>();
    for (int i = 0; i < 5; ++i) {
        // Five bulbs 0.4 apart, from x = -0.8 to 0.8, centred on the header.
        GameObject* bulb = Prop(m, "Light", r::CreateSphere(0.075f, 14, 10), Toon(Color(0.95f, 0.7f, 0.35f)),
                                {-0.8f + 0.4f * i, 3.1f, 1.0f});
        lightsAnimation->lights.emplace_back(bulb);
    }

    // The play field: a felt floor with a hole over the outlet chute (far right corner as
    // the player looks in), low glass around the hole, the glass walls and the roof.
    auto felt = Toon(kFelt);
    // Two slabs form an L with its top at y = 0.9. They leave a hole from x = -0.9 to -0.25 and z
    // = -0.9 to -0.15; the chute walls, sides and bottom, the outlet and the confetti are placed
    // by that hole and must move with it.
    Block(m, "Floor", {1.8f, 0.1f, 1.05f}, {0, 0.85f, 0.375f}, felt);
    Block(m, "Floor", {1.15f, 0.1f, 0.75f}, {0.325f, 0.85f, -0.525f}, felt);
    // These walls rise from the felt at 0.9 to 1.2, so a capsule rolling on the floor is stopped
    // and has to be lifted over the rim to reach the hole.
    Block(m, "ChuteWall", {0.04f, 0.3f, 0.75f}, {-0.25f, 1.05f, -0.525f}, glass);
    Block(m, "ChuteWall", {0.65f, 0.3f, 0.04f}, {-0.575f, 1.05f, -0.15f}, glass);
    Prop(m, "ChuteRim", r::CreateBox({0.04f, 0.04f, 0.79f}), Toon(kYellow), {-0.25f, 1.21f, -0.525f});
    Prop(m, "ChuteRim", r::CreateBox({0.69f, 0.04f, 0.04f}), Toon(kYellow), {-0.575f, 1.21f, -0.15f});
    // The chute below the floor is solid but not drawn. Its bottom's top face is at 0.3, so a
    // capsule of radius 0.17 comes to rest with its centre at about 0.47.
    Block(m, "ChuteBottom", {0.65f, 0.1f, 0.75f}, {-0.575f, 0.25f, -0.525f}, nullptr);
    Block(m, "ChuteSide", {0.04f, 0.6f, 0.75f}, {-0.92f, 0.6f, -0.525f}, nullptr);
    Block(m, "ChuteSide", {0.04f, 0.6f, 0.75f}, {-0.23f, 0.6f, -0.525f}, nullptr);
    Block(m, "ChuteSide", {0.65f, 0.6f, 0.04f}, {-0.575f, 0.6f, -0.92f}, nullptr);
    Block(m, "ChuteSide", {0.65f, 0.6f, 0.04f}, {-0.575f, 0.6f, -0.13f}, nullptr);
    GameObject* outlet = Point(m, "Outlet", {-0.575f, 0.55f, -0.525f});
    auto* outletTrigger = outlet->AddComponent<ph::BoxCollider>();
    // Spans y from 0.325 to 0.775: it contains the centre of a capsule resting on the chute
    // bottom, yet ends below the felt's underside at 0.8, so capsules lying on the floor don't
    // touch it.
    outletTrigger->SetSize({0.55f, 0.45f, 0.65f});
    // As a trigger it reports capsules to the tracker on the same object without blocking their
    // fall.
    outletTrigger->SetIsTrigger(true);
    outlet->AddComponent<ClawMachineResultTracker>();
    // The panes run from y = 0.9 to 2.5, where the roof's underside begins, closing the box so
    // that swinging or dropped capsules stay in.
    Block(m, "Glass", {0.04f, 1.6f, 1.8f}, {0.9f, 1.7f, 0}, glass);
    Block(m, "Glass", {0.04f, 1.6f, 1.8f}, {-0.9f, 1.7f, 0}, glass);
    Block(m, "Glass", {1.8f, 1.6f, 0.04f}, {0, 1.7f, -0.9f}, glass);
    Block(m, "Glass", {1.8f, 1.6f, 0.04f}, {0, 1.7f, 0.9f}, glass);
    Block(m, "Roof", {1.8f, 0.1f, 1.8f}, {0, 2.55f, 0}, Toon(kWhite));
    for (float z : {-0.45f, 0.45f})
        Prop(m, "Rail", r::CreateBox({1.7f, 0.04f, 0.05f}), Toon(kMetal), {0, 2.47f, z});

    // The play: carriage, rope, claw with three toes, the trigger under it.
    GameObject* gameGo = Point(m, "ClawMachineGame", vec3(0.0f));
    auto* game = gameGo->AddComponent<ClawMachineGame>();
    Transform* g = &gameGo->transform();
    GameObject* carriage = Prop(g, "Carriage", r::CreateRoundedBox({0.3f, 0.12f, 0.3f}, 0.04f, 3), Toon(kYellow),
                                {0, game->clawConstraintsY.y, 0});
    // Smaller than the drawn carriage, which leaves some clearance around it.
    carriage->AddComponent<ph::BoxCollider>()->SetSize({0.22f, 0.08f, 0.22f});
    auto* carriageBody = carriage->AddComponent<ph::Rigidbody>();
    carriageBody->SetUseGravity(false);
    carriageBody->SetMass(5.0f);
    // With height and rotation frozen, the hanging claw can't pull the carriage down or tip it; it
    // is left to slide horizontally.
    carriageBody->SetConstraints(ph::RigidbodyConstraints::FreezeRotation | ph::RigidbodyConstraints::FreezePositionY);
    game->clawRigidbody = carriageBody;

    GameObject* claw = Prop(g, "Claw", r::CreateSphere(0.1f, 16, 12), Toon(kMetal),
                            {0, game->clawConstraintsY.y - 0.35f, 0});
    Prop(&claw->transform(), "Cap", r::CreateCylinder(0.07f, 0.08f, 16), Toon(kPinkDark), {0, 0.1f, 0});
    claw->AddComponent<ph::SphereCollider>()->SetRadius(0.1f);
    auto* clawBody = claw->AddComponent<ph::Rigidbody>();
    clawBody->SetMass(1.0f);
    // Drag damps the claw's swing on the rope, and the frozen rotation below keeps it upright, so
    // its toes and capture zone keep their directions.
    clawBody->SetDrag(3.0f);
    clawBody->SetConstraints(ph::RigidbodyConstraints::FreezeRotation);
    auto* rope = claw->AddComponent<ph::SpringJoint>();
    // Turned off before the anchors are set, so that the joint keeps the two given here instead of
    // working out the connected one.
    rope->SetAutoConfigureConnectedAnchor(false);
    rope->SetAnchor({0, 0.1f, 0});
    rope->SetConnectedAnchor({0, -0.06f, 0});
    rope->SetMinDistance(0.0f);
    // Matches the starting gap between the anchors: the claw hangs 0.35 below the carriage, less
    // 0.06 on the carriage's side and 0.1 on the claw's, which leaves 0.19. A change to the start
    // height or an anchor needs a new length here, or the rope starts slack or stretched.
    game->cursorRope = 0.19f;
    rope->SetMaxDistance(game->cursorRope);
    rope->SetConnectedBody(carriageBody);
    game->clawRope = rope;
    GameObject* cable = Prop(g, "Cable", r::CreateCylinder(0.012f, 1.0f, 8), Toon(Color(0.4f, 0.4f, 0.5f)), vec3(0));
    auto* cableView = cable->AddComponent<ClawCable>();
    cableView->top = carriage;
    cableView->bottom = claw;
    for (int i = 0; i < 3; ++i) {
        GameObject* pivot = Point(&claw->transform(), "ToePivot", vec3(0.0f));
        // The pivots face 90, 210 and 330 degrees, a third of a turn apart. Giving the direction
        // to the pivot leaves the toe's own rotation free for opening and closing.
        pivot->transform().SetLocalEulerAngles({0, 90.0f + 120.0f * i, 0});
        GameObject* toe = Point(&pivot->transform(), "Toe", {0.13f, 0, 0});
        // A positive angle about z swings the toe's lower end outward, so the claw starts spread.
        toe->transform().SetLocalEulerAngles({0, 0, 39.5f});
        // The finger hangs from the toe's origin, its centre half its 0.45 length below, so
        // turning the toe swings it from the top rather than about its middle.
        GameObject* finger = Prop(&toe->transform(), "Finger", r::CreateRoundedBox({0.045f, 0.45f, 0.09f}, 0.02f, 2),
                                  Toon(kMetal), {0, -0.225f, 0});
        finger->AddComponent<ph::BoxCollider>()->SetSize({0.045f, 0.45f, 0.09f});
        GameObject* hook = Prop(&toe->transform(), "Hook", r::CreateRoundedBox({0.12f, 0.04f, 0.09f}, 0.015f, 2),
                                Toon(kMetal), {-0.05f, -0.44f, 0});
        hook->AddComponent<ph::BoxCollider>()->SetSize({0.12f, 0.04f, 0.09f});
        // The toe is listed, not its pivot: the same angle about z then moves each of the three
        // fingers toward or away from the claw's centre.
        game->clawToeTransforms.emplace_back(toe);
    }
    GameObject* grip = Point(&claw->transform(), "CaptureZone", {0, -0.27f, 0});
    auto* gripTrigger = grip->AddComponent<ph::BoxCollider>();
    // Covers 0.12 to 0.42 below the claw's centre, which begins just under its 0.1 ball and takes
    // in the space between the fingers.
    gripTrigger->SetSize({0.26f, 0.3f, 0.26f});
    gripTrigger->SetIsTrigger(true);
    game->captrueController = grip->AddComponent<ClawCaptureController>();
    game->lightRay = Prop(&claw->transform(), "LightRay", r::CreateCone(0.16f, 1.1f, 20),
                          r::Material::Create("UnlitTransparent", Color(1.0f, 0.95f, 0.6f, 0.22f)),
                          {0, -0.65f, 0}, {180, 0, 0});
    // The points lie well above the felt at 0.9 and outside the hole, so a capsule falling
    // straight down from one lands on the floor and not in the chute.
    const vec3 spawns[] = {{0.3f, 1.45f, 0.3f}, {-0.3f, 1.45f, 0.4f}, {0.4f, 1.45f, -0.3f},
                           {0.05f, 1.5f, 0.05f}, {0.5f, 1.55f, 0.55f}};
    for (const vec3& p : spawns) game->bubleItemsSpawnPoints.emplace_back(Point(g, "SpawnPoint", p));
    game->winParticles = SceneProps::Effect(g, kConfetti, {-0.575f, 1.3f, -0.525f});

    // The desk: joystick and grab button that a press can hit, and the ticket slot.
    GameObject* stickBase = Prop(m, "JoystickBase", r::CreateCylinder(0.12f, 0.05f, 20), Toon(kWhite),
                                 {0.45f, 0.97f, 1.15f}, {15, 0, 0});
    // An empty pivot at the foot of the stick, so tilting it carries the shaft, the ball and the
    // ball's collider along.
    GameObject* stick = Point(&stickBase->transform(), "Joystick", {0, 0.02f, 0});
    Prop(&stick->transform(), "Stick", r::CreateCylinder(0.025f, 0.22f, 10), Toon(kMetal), {0, 0.11f, 0});
    GameObject* ball = Prop(&stick->transform(), "JoystickBall", r::CreateSphere(0.08f, 16, 12), Toon(Color(0.95f, 0.3f, 0.35f)),
                            {0, 0.24f, 0});
    // Wider than the drawn ball of 0.08, so a press slightly off the ball still hits.
    ball->AddComponent<ph::SphereCollider>()->SetRadius(0.12f);
    game->movableJoystickTransform = stick;
    game->joystickColliderTransform = ball;
    GameObject* buttonBase = Prop(m, "GrabButtonBase", r::CreateCylinder(0.13f, 0.04f, 20), Toon(kWhite),
                                  {-0.35f, 0.97f, 1.15f}, {15, 0, 0});
    GameObject* button = Prop(&buttonBase->transform(), "GrabButton", r::CreateCylinder(0.1f, 0.08f, 20),
                              Toon(Color(0.4f, 0.85f, 0.45f)), {0, 0.05f, 0});
    // The box reaches 0.13 from the centre against the drawn button's 0.1, again to forgive an
    // imprecise press.
    button->AddComponent<ph::BoxCollider>()->SetSize({0.26f, 0.14f, 0.26f});
    // The same object serves as the part that moves and the part that is hit, unlike the joystick,
    // where the two are separate.
    game->clawButtonTransform = button;
    game->buttonColliderTansform = button;
    Prop(m, "TicketSlot", r::CreateRoundedBox({0.3f, 0.04f, 0.12f}, 0.015f, 2), Toon(Color(0.25f, 0.2f, 0.3f)),
         {0.0f, 0.97f, 1.1f}, {15, 0, 0});
    // The ticket's clips write its local z, with 0 as the resting value. The holder supplies the
    // actual place; without it the clips would pull the ticket to the machine's own z = 0.
    GameObject* ticket = Point(m, "TicketHolder", {0.0f, 1.02f, 1.22f});
    GameObject* ticketModel = Prop(&ticket->transform(), "Ticket", r::CreateRoundedBox({0.22f, 0.02f, 0.12f}, 0.01f, 2),
                                   Toon(Color(1.0f, 0.68f, 0.3f)), vec3(0), {15, 0, 0});
    auto* ticketAnimator = ticketModel->AddComponent<engine::anim::Animator>();
    ticketAnimator->SetController(TicketController());
    game->ticketAnimator = ticketAnimator;

    // The machine's view and the camera moves.
    auto* controller = machine->AddComponent<ClawMachineController>();
    controller->clawMachineGame = game;
    // The main camera is the fallback: a camera tagged MainCamera under the root replaces it, and
    // with several the last one found is kept.
    controller->camera = engine::render::Camera::main();
    for (auto* camera : root.GetComponentsInChildren<r::Camera>(true))
        if (camera->gameObject().tag() == "MainCamera") controller->camera = camera;
    GameObject* view = Point(m, "ClawMachineView", {0.0f, 2.45f, 3.9f});
    view->transform().LookAt(machine->transform().TransformPoint({0.0f, 1.5f, 0.0f}));
    auto* viewCamera = view->AddComponent<r::Camera>();
    viewCamera->SetFieldOfView(58.0f);
    // Disabled, so it draws nothing itself; it supplies the position, aim and field of view of the
    // machine shot.
    viewCamera->SetEnabled(false);
    controller->upgradeCamera = viewCamera;
    // Called once both cameras are assigned and the view has been placed and aimed.
    controller->CapturePoses();
    // Where a won capsule opens: just in front of the machine view.
    GameObject* prizePoint = Point(&view->transform(), "BubleItemUIPoint", {0.0f, -0.85f, 1.8f});
    prizePoint->transform().SetLocalScale(vec3(0.9f));
    machine->AddComponent<ClawPrizePoint>()->point = prizePoint;
    // Switched off last, when its parts are wired. The outlet's tracker hangs from the machine
    // instead, so it isn't switched off with the play.
    gameGo->SetActive(false);
}

// Can replace a screen the hub already has: the new one takes the old one's parent, and the hub's
// references to the screen and its buttons are overwritten with the new objects.
void ClawMachineBuilder::BuildScreen(UIController& hub) {
    GameObject* old = hub.clawMachineGameScreen.get();
    Transform* parent = old ? old->transform().parent() : &hub.transform();
    // The parent has been read by now, which must come first. Destroying at once keeps the old
    // screen from existing beside the new one.
    if (old) engine::DestroyImmediate(old);
    const Color green(0.36f, 0.8f, 0.42f, 1.0f), pink(1.0f, 0.45f, 0.64f, 1.0f), red(0.95f, 0.3f, 0.32f, 1.0f);
    const Color lavender(0.55f, 0.6f, 0.9f, 1.0f), yellow(1.0f, 0.82f, 0.3f, 1.0f), blue(0.38f, 0.6f, 0.98f, 1.0f);

    GameObject* screen = ui::RectTransform::CreateUIObject("ClawMachineScreen", parent);
    screen->GetComponent<ui::RectTransform>()->SetStretch();
    auto* s = &screen->transform();
    hub.clawMachineGameScreen = screen;

    // Anchored to the top centre, so the negative offset moves it down from the screen's upper
    // edge; items anchored to the bottom use positive offsets.
    GameObject* ribbon = UIHubBuilder::Panel("Title", s, {0.5f, 1.0f}, {0, -300}, {700, 150}, pink,
                                             ui::ProceduralSprites::RoundedRect(60, 16, 0.7f));
    UIHubBuilder::Label("Text", &ribbon->transform(), "CLAW MACHINE", 76, UIHubBuilder::Shade(pink));
    hub.backClawMachineButton = UIHubBuilder::MakeButton("BackButton", s, {0.0f, 1.0f}, {120, -300}, {150, 150}, red, "X", 80)
                                    ->GetComponent<ui::Button>();

    GameObject* start = UIHubBuilder::MakeButton("StartButton", s, {0.5f, 0.0f}, {0, 330}, {560, 200}, green, "", 80);
    auto* startControl = start->AddComponent<ClawMachineStartGameButton>();
    // The button holds two full-size faces, one for paying with a ticket and one for a video. Both
    // go to the button's control, and since they overlap, just one should be showing at a time.
    GameObject* ticketLook = ui::RectTransform::CreateUIObject("TicketLook", &start->transform());
    ticketLook->GetComponent<ui::RectTransform>()->SetStretch();
    UIHubBuilder::Icon("Ticket", &ticketLook->transform(), "ticket", {0.0f, 0.5f}, {110, 6}, 120);
    UIHubBuilder::Label("Text", &ticketLook->transform(), "PLAY  1", 76, UIHubBuilder::Shade(green), {0.5f, 0.5f}, {50, 6},
                        {400, 120});
    GameObject* videoLook = ui::RectTransform::CreateUIObject("VideoLook", &start->transform());
    videoLook->GetComponent<ui::RectTransform>()->SetStretch();
    UIHubBuilder::Icon("Video", &videoLook->transform(), "play", {0.0f, 0.5f}, {110, 6}, 110);
    UIHubBuilder::Label("Text", &videoLook->transform(), "FREE PLAY", 70, UIHubBuilder::Shade(green), {0.5f, 0.5f},
                        {50, 6}, {420, 120});
    startControl->ticketButton = ticketLook;
    startControl->rvButton = videoLook;
    hub.startClawMachineGameButton = start->GetComponent<ui::Button>();
    // Starts hidden; the result coroutine is one place that brings it back, after a round without
    // a prize.
    start->SetActive(false);
    hub.noThanksMachineButton = UIHubBuilder::MakeButton("NoThanksButton", s, {0.5f, 0.0f}, {0, 150}, {420, 130},
                                                         lavender, "NO THANKS", 52)
                                    ->GetComponent<ui::Button>();
    hub.noThanksMachineButton->gameObject().SetActive(false);

    // "TRY AGAIN!" rising over the machine.
    GameObject* tryAgain = UIHubBuilder::Label("TryAgainText", s, "TRY AGAIN!", 110, red, {0.5f, 0.5f}, {0, 100},
                                               {900, 180});
    auto* tryGroup = tryAgain->AddComponent<ui::CanvasGroup>();
    tryGroup->SetAlpha(0.0f);
    // The label lies across the middle of the screen even while transparent, so it must not catch
    // presses meant for what is behind it.
    tryGroup->blocksRaycasts = false;
    tryAgain->transform().SetLocalScale(vec3(0.0f));

    // Hints for the first play: a hand tracing the drag and a line of text.
    GameObject* hints = ui::RectTransform::CreateUIObject("ClawMachineTutorial", s);
    hints->GetComponent<ui::RectTransform>()->SetStretch();
    auto* tutorial = hints->AddComponent<ClawMachineTutorial>();
    GameObject* track = UIHubBuilder::Panel("InfinityImage", &hints->transform(), {0.5f, 0.0f}, {0, 700}, {420, 200},
                                            Color(1, 1, 1, 1), ui::ProceduralSprites::Ring(128, 10));
    tutorial->infinityImage = track->GetComponent<ui::Image>();
    // Starts transparent though active, so showing the track is a matter of raising its alpha.
    tutorial->infinityImage->SetColor(Color(1, 1, 1, 0.0f));
    // Left, top, right, bottom around (0, 700), the centre of the track. The reach of 150 by 80
    // stays inside the track's half size of 210 by 100, and the shared bottom-centre anchor keeps
    // the two aligned.
    const vec2 handPoints[] = {{-150, 700}, {0, 780}, {150, 700}, {0, 620}};
    for (size_t i = 0; i < 4; ++i) {
        tutorial->pointsForHand.emplace_back(ui::RectTransform::CreateUIObject("HandPoint", &hints->transform()));
        auto* rt = tutorial->pointsForHand[i]->GetComponent<ui::RectTransform>();
        rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rt->SetAnchoredPosition(handPoints[i]);
    }
    // Placed on the first of the path's points, so the hand's movement can begin without a jump.
    GameObject* hand = UIHubBuilder::Icon("TutorialHand", &hints->transform(), "hand", {0.5f, 0.0f}, {-150, 700}, 160);
    hand->transform().SetLocalScale(vec3(0.0f));
    hand->SetActive(false);
    tutorial->tutorialHand = hand;
    GameObject* text = UIHubBuilder::Label("TutorialText", &hints->transform(), "DRAG TO MOVE THE CLAW\nTAP TO GRAB!", 64,
                                           blue, {0.5f, 0.5f}, {0, -380}, {900, 200});
    // Both inactive and at zero scale, like the hand: activating the text isn't enough, it has to
    // be scaled up as well.
    text->transform().SetLocalScale(vec3(0.0f));
    text->SetActive(false);
    tutorial->tutorialText = text;

    // The prize screen: a ring of glow around the opening capsule, a ribbon and Collect.
    auto* prize = screen->AddComponent<ClawMachineGameScreen>();
    GameObject* prizeRoot = ui::RectTransform::CreateUIObject("PrizeRoot", s);
    prizeRoot->GetComponent<ui::RectTransform>()->SetStretch();
    prize->root = prizeRoot;
    GameObject* glows = ui::RectTransform::CreateUIObject("Glows", &prizeRoot->transform());
    glows->GetComponent<ui::RectTransform>()->SetStretch();
    // Rings of 560, 680 and 800, with alpha falling from 0.55 through 0.4 to 0.25 and a thinner
    // line each time, so the glow fades outward.
    for (int i = 0; i < 3; ++i)
        UIHubBuilder::Panel("Glow", &glows->transform(), {0.5f, 0.5f}, {0, 40}, vec2(560.0f + 120.0f * i),
                            Color(1.0f, 0.92f, 0.5f, 0.55f - 0.15f * i), ui::ProceduralSprites::Ring(256, 14 - 3 * i));
    prize->glows = glows;
    GameObject* won = UIHubBuilder::Panel("WonRibbon", &prizeRoot->transform(), {0.5f, 0.5f}, {0, 520}, {760, 170},
                                          yellow, ui::ProceduralSprites::RoundedRect(60, 16, 0.7f));
    UIHubBuilder::Label("Text", &won->transform(), "YOU WON!", 90, UIHubBuilder::Shade(yellow, 0.55f));
    prize->buttonCollect = UIHubBuilder::MakeButton("CollectButton", &prizeRoot->transform(), {0.5f, 0.0f}, {0, 330},
                                                    {560, 200}, green, "COLLECT", 84)
                               ->GetComponent<ui::Button>();
    // Hidden apart from the prize root, so activating the root alone doesn't offer the button yet.
    prize->buttonCollect->gameObject().SetActive(false);
    prizeRoot->SetActive(false);
    // The prize root was switched off separately above, so opening the screen for play doesn't
    // bring up the prize view.
    screen->SetActive(false);
}

}  // namespace tw
