/*
 * Builds the level scenes in code: each template is a function that fills a root object with
 * children, components and the references between them. RegisterTemplates hands these functions to
 * the prefab registry. When a level is built, the room, belt and stations go under the root, while
 * the camera, middle point, platform and background go under the Conveyor rig, so that they move
 * with it. BuildLevel then wires the parts into the GameController and looks up the first station
 * by name, so that station's template has to be registered by the time a level is built.
 */
#include "game/workshop/WorkshopLevels.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/CameraEffectsHolder.h"
#include "game/framework/CameraTransition.h"
#include "game/state/LevelPrefab.h"
#include "game/workshop/BGDecor.h"
#include "game/workshop/Conveyor.h"
#include "game/workshop/DragController.h"
#include "game/workshop/FlexibleHolderTrays.h"
#include "game/workshop/PainterCanDragController.h"
#include "game/workshop/PainterDragController.h"
#include "game/workshop/SceneProps.h"
#include "game/workshop/GameController.h"
#include "game/workshop/TableGlows.h"
#include "game/workshop/WinningSpot.h"
#include "game/workshop/stations/StationTable.h"

namespace tw {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::vec3;
namespace render = engine::render;

// Pastel set of the workshop.
constexpr Color kFloor{1.0f, 0.87f, 0.80f};
constexpr Color kBelt{0.63f, 0.60f, 0.80f};
constexpr Color kBeltTop{0.45f, 0.44f, 0.60f};
constexpr Color kRail{0.62f, 0.91f, 0.82f};
constexpr Color kRoller{1.0f, 0.88f, 0.56f};
constexpr Color kLeg{1.0f, 0.70f, 0.80f};
constexpr Color kWall{0.74f, 0.86f, 1.0f};
constexpr Color kShelf{1.0f, 0.93f, 0.75f};
constexpr Color kPlatform{1.0f, 0.72f, 0.82f};
// The code below picks from these with "% 5", so a change in the number of colours means changing
// those expressions as well.
constexpr Color kToyColors[] = {{1.0f, 0.55f, 0.62f},
                                {0.55f, 0.80f, 1.0f},
                                {1.0f, 0.86f, 0.40f},
                                {0.70f, 0.62f, 0.98f},
                                {0.50f, 0.90f, 0.70f}};

// The belt is long enough for the longest station list and the winning spot.
constexpr int kBeltSlots = 9;

// The mesh handle comes in by value, so a caller that builds one mesh and loops keeps its own
// handle; the move spends just the copy.
GameObject* Prop(const char* name, Transform* parent, render::MeshPtr mesh, Color color, vec3 position,
                 vec3 euler = vec3(0.0f), vec3 scale = vec3(1.0f)) {
    return SceneProps::Prop(name, parent, std::move(mesh), color, position, euler, scale);
}

// Plays once unless looping is passed; the reaction effects keep the default and the winning
// spot's effects pass true.
GameObject* Effect(Transform* parent, const SceneProps::Burst& b, vec3 position, bool looping = false) {
    return SceneProps::Effect(parent, b, position, looping);
}

void BuildBelt(Transform* parent) {
    GameObject* belt = GameObject::Create("ConveyorBelt", parent);
    // The belt runs ten units past the first and the last slot. With a station spacing of s it is
    // 9s + 20 long and centred at 4.5s.
    const float start = -10.0f, end = Conveyor::StationSpacing * kBeltSlots + 10.0f;
    const float length = end - start, centre = (start + end) * 0.5f;
    Transform* t = &belt->transform();
    Prop("Body", t, render::CreateRoundedBox(vec3(length, 0.36f, 2.4f), 0.16f), kBelt,
         vec3(centre, 0.6f, 0.0f));
    // The body's upper face is at 0.6 + 0.18 = 0.78 and this strip spans 0.77 to 0.83, so the two
    // overlap slightly and leave no gap. The platform's height relies on the 0.83.
    Prop("Top", t, render::CreateRoundedBox(vec3(length, 0.06f, 2.1f), 0.03f), kBeltTop,
         vec3(centre, 0.8f, 0.0f));
    for (float z : {-1.25f, 1.25f})
        Prop("Rail", t, render::CreateRoundedBox(vec3(length, 0.22f, 0.22f), 0.1f), kRail,
             vec3(centre, 0.86f, z));
    auto roller = render::CreateCylinder(0.15f, 2.55f, 20);
    // The quarter turn about x lays the upright cylinder across the belt. At 2.55 long against a
    // body 2.4 wide, each roller shows 0.075 on either side.
    for (float x = start + 0.6f; x < end; x += 1.4f)
        Prop("Roller", t, roller, kRoller, vec3(x, 0.47f, 0.0f), vec3(90.0f, 0.0f, 0.0f));
    auto leg = render::CreateCylinder(0.13f, 0.5f, 16);
    // A leg 0.5 high centred at 0.2 spans -0.05 to 0.45, so it dips into the floor (top at 0) and
    // into the body, whose underside is at 0.42.
    for (float x = start + 2.0f; x < end; x += 6.0f)
        for (float z : {-0.95f, 0.95f}) Prop("Leg", t, leg, kLeg, vec3(x, 0.2f, z));
}

void BuildRoom(Transform* parent) {
    GameObject* room = GameObject::Create("Room", parent);
    // The floor goes from x = -30 to 30 past the last slot, 20 further than the belt at either
    // end; its centre is therefore half the length minus 30.
    const float length = Conveyor::StationSpacing * kBeltSlots + 60.0f;
    Prop("Floor", &room->transform(), render::CreateRoundedBox(vec3(length, 0.2f, 40.0f), 0.08f), kFloor,
         vec3(length * 0.5f - 30.0f, -0.1f, 8.0f));
}

// The background that travels with the camera: a wall with shelves of toys.
BGDecor* BuildBackground(Transform* parent) {
    GameObject* bg = GameObject::Create("BGDecor", parent);
    Transform* t = &bg->transform();
    Prop("Wall", t, render::CreateRoundedBox(vec3(40.0f, 16.0f, 0.6f), 0.3f), kWall, vec3(0.0f, 6.0f, 7.5f));
    auto ball = render::CreateSphere(0.42f, 20, 14);
    auto block = render::CreateRoundedBox(vec3(0.7f), 0.15f);
    for (int row = 0; row < 2; ++row) {
        // Shelf rows stand at 2.6 and 4.7.
        const float y = 2.6f + 2.1f * static_cast<float>(row);
        Prop("Shelf", t, render::CreateRoundedBox(vec3(14.0f, 0.22f, 1.0f), 0.1f), kShelf,
             vec3(0.0f, y, 6.7f));
        for (int k = 0; k < 9; ++k) {
            // Nine toys from -6 to 6, which keeps them within the shelf's 14 units (-7 to 7).
            const float x = -6.0f + 1.5f * static_cast<float>(k);
            // The second row starts two colours on, so toys one above the other differ: column 0
            // has colour 0 below and colour 2 above.
            const Color c = kToyColors[(k + row * 2) % 5];
            // Balls and blocks alternate along a row and swap between rows. The lifts rest each
            // toy on the shelf: half the board (0.11) plus the ball's radius 0.42 gives 0.53, plus
            // half a block 0.35 gives 0.46.
            if ((k + row) % 2 == 0)
                Prop("ShelfBall", t, ball, c, vec3(x, y + 0.53f, 6.6f));
            else
                Prop("ShelfBlock", t, block, c, vec3(x, y + 0.46f, 6.6f),
                     vec3(0.0f, 20.0f * static_cast<float>(k), 0.0f));
        }
    }
    return bg->AddComponent<BGDecor>();
}

CameraEffectsHolder* BuildCamera(Transform* rig) {
    GameObject* go = GameObject::Create("Camera", rig);
    go->SetTag("MainCamera");
    go->transform().SetLocalPosition(vec3(0.0f, 3.4f, -7.2f));
    go->transform().SetLocalEulerAngles(vec3(16.0f, 0.0f, 0.0f));
    auto* camera = go->AddComponent<render::Camera>();
    camera->SetFieldOfView(52.0f);
    camera->SetFarClipPlane(80.0f);
    camera->SetBackgroundColor(GameController::FogColor);
    auto* effects = go->AddComponent<CameraEffectsHolder>();
    effects->thisCamera = camera;
    effects->endCameraRotation = vec3(10.0f, 0.0f, 0.0f);  // the inflating zoom looks at the toy in the machine
    effects->endZoomScale = 40.0f;

    // Reactions burst around the toy, which rides the rig at the middle point.
    GameObject* holder = GameObject::Create("ReactionEffects", rig);
    Transform* h = &holder->transform();
    // Local to the rig, 1.15 above the middle point and 0.4 nearer the camera. It has to follow if
    // the middle point's position in BuildLevel changes.
    const vec3 atToy(0.0f, 2.1f, -0.4f);
    effects->particlesGood = {
        Effect(h, {"GoodStars", {1.0f, 0.9f, 0.35f}, {1.0f, 0.6f, 0.8f}, 40, 3.2f, 0.22f, 1.2f, 0.3f}, atToy),
        Effect(h, {"GoodHearts", {1.0f, 0.45f, 0.6f}, {1.0f, 0.7f, 0.85f}, 24, 2.0f, 0.32f, 1.4f, -0.2f},
               atToy)};
    effects->particlesNeutral = {Effect(
        h, {"NeutralPuff", {0.7f, 0.88f, 1.0f}, {1.0f, 1.0f, 1.0f}, 18, 1.2f, 0.45f, 1.2f, 0.0f}, atToy)};
    effects->particlesBad = {Effect(
        h, {"BadCloud", {0.55f, 0.52f, 0.65f}, {0.75f, 0.72f, 0.82f}, 20, 0.8f, 0.5f, 1.4f, 0.2f}, atToy)};
    effects->sideParticles =
        Effect(h, {"SideSparkles", {1.0f, 1.0f, 0.8f}, {0.8f, 0.95f, 1.0f}, 30, 2.5f, 0.18f, 1.0f, 0.1f},
               vec3(2.0f, 2.0f, 0.0f));
    return effects;
}

TableGlows* BuildTableGlows(Transform* parent) {
    GameObject* canvas = engine::ui::Canvas::Create("TableGlows", 5);
    canvas->transform().SetParent(parent, false);
    auto* glows = canvas->AddComponent<TableGlows>();
    // Each glow is a soft light rising from its screen edge over the table, not a solid bar.
    auto side = [&](const char* name, float x) {
        GameObject* go = engine::ui::RectTransform::CreateUIObject(name, &canvas->transform());
        auto* rt = go->GetComponent<engine::ui::RectTransform>();
        // Both anchors share one x, so the width comes from the size delta (110), while the height
        // stretches from 20% to 62% of the canvas and the delta's 0 adds nothing to it.
        rt->SetAnchors(engine::vec2(x, 0.2f), engine::vec2(x, 0.62f));
        // The pivot takes the same x as the anchors, so the left glow extends rightwards from the
        // left edge and the right glow leftwards from the right edge, both fully on screen.
        rt->SetPivot(engine::vec2(x, 0.5f));
        rt->SetSizeDelta(engine::vec2(110.0f, 0.0f));
        auto* image = go->AddComponent<engine::ui::Image>();
        image->SetSprite(engine::ui::ProceduralSprites::EdgeGlow(x > 0.5f));
        image->type = engine::ui::Image::Type::Simple;
        // Alpha 0 keeps the glow invisible until something raises it.
        image->SetColor(Color(1.0f, 0.96f, 0.72f, 0.0f));
        // The glow lies over the table, so as a raycast target it could catch touches meant for
        // the items there.
        image->raycastTarget = false;
        return image;
    };
    glows->leftGlow = side("LeftGlow", 0.0f);
    glows->rightGlow = side("RightGlow", 1.0f);
    return glows;
}

}  // namespace

void WorkshopLevels::BuildLevel(GameObject& root, const std::string& templateName,
                                const std::string& firstSpot) {
    // A LevelPrefab already on the root stays as it is, with its own templateName.
    if (!root.GetComponent<LevelPrefab>()) root.AddComponent<LevelPrefab>()->templateName = templateName;
    Transform* r = &root.transform();

    GameObject* light = GameObject::Create("Light", r);
    light->transform().SetLocalEulerAngles(vec3(50.0f, -30.0f, 0.0f));
    light->AddComponent<render::Light>()->SetColor(Color(1.0f, 0.96f, 0.9f));

    BuildRoom(r);
    BuildBelt(r);

    // Everything parented to this rig travels with it along the belt; what is parented to the root
    // stays in place.
    GameObject* rig = GameObject::Create("Conveyor", r);
    auto* conveyor = rig->AddComponent<Conveyor>();
    BuildCamera(&rig->transform());
    GameObject* middle = GameObject::Create("MiddlePoint", &rig->transform());
    middle->transform().SetLocalPosition(vec3(0.0f, 0.95f, 0.0f));
    GameObject* platform = GameObject::Create("Platform", &rig->transform());
    // The pad is 0.1 high and centred at 0.88, so it stands on the belt's top face at 0.83 and
    // ends at 0.93, just under the middle point at 0.95.
    Prop("Pad", &platform->transform(), render::CreateCylinder(0.85f, 0.1f, 32), kPlatform,
         vec3(0.0f, 0.88f, 0.0f));
    BGDecor* bg = BuildBackground(&rig->transform());

    // Held by the root and not the rig, so the stations keep their places while the rig moves past
    // them.
    GameObject* spots = GameObject::Create("Spots", r);

    GameObject* drag = GameObject::Create("DragController", r);
    drag->AddComponent<DragController>();
    GameObject::Create("PainterDragController", r)->AddComponent<PainterDragController>();
    GameObject::Create("PainterCanDragController", r)->AddComponent<PainterCanDragController>();
    BuildTableGlows(r);
    CameraTransition::Create(r);

    // Comes after the rig, the spots and the background because the fields below refer to those
    // objects.
    auto* controller = root.AddComponent<GameController>();
    controller->platform = platform;
    controller->parrentForSpots = spots;
    controller->middlePoint = middle;
    controller->conveyor = conveyor;
    controller->bgDecor = bg;
    // Given as a template name; no winning spot is created here.
    controller->winningSpot = WinningSpotTemplate;
    if (const engine::Prefab* first = engine::Prefab::Find(firstSpot)) {
        GameObject* spot = first->Instantiate(&spots->transform());
        // The object joins the list only if it exists and has an InteractionSpot. A template of
        // the wrong kind is logged as an error, an unregistered one as a warning, and in both
        // cases interactionSpots gains nothing here.
        if (auto* s = spot ? spot->GetComponent<InteractionSpot>() : nullptr)
            controller->interactionSpots.emplace_back(s);
        else
            engine::Log::Error("Template '{}' is no station", firstSpot);
    } else {
        engine::Log::Warning("No station template '{}' for {}", firstSpot, templateName);
    }
}

void WorkshopLevels::BuildWinningSpot(GameObject& root) {
    auto* spot = root.AddComponent<WinningSpot>();
    Transform* r = &root.transform();
    Prop("Banner", r, render::CreateRoundedBox(vec3(3.4f, 0.7f, 0.12f), 0.12f), kToyColors[0],
         vec3(0.0f, 3.9f, 1.6f));
    auto pole = render::CreateCylinder(0.07f, 3.9f, 12);
    // Half of 3.9 is 1.95, so the poles stand from the ground to the banner's centre height, just
    // outside its ends at -1.7 and 1.7.
    for (float x : {-1.8f, 1.8f}) Prop("Pole", r, pole, kRail, vec3(x, 1.95f, 1.6f));
    auto balloon = render::CreateSphere(0.45f, 20, 14);
    auto string = render::CreateCylinder(0.015f, 1.6f, 6);
    const vec3 balloons[] = {
        {-2.6f, 3.0f, 1.2f}, {-2.1f, 3.6f, 1.8f}, {2.2f, 3.4f, 1.4f}, {2.7f, 2.8f, 1.9f}};
    // Colours 1 to 4 go to the balloons, since the banner already has colour 0.
    for (int i = 0; i < 4; ++i) {
        Prop("Balloon", r, balloon, kToyColors[(i + 1) % 5], balloons[i], vec3(0.0f), vec3(0.9f, 1.1f, 0.9f));
        // The string is 1.6 long, so its upper end is 1.25 - 0.8 = 0.45 below the balloon's
        // centre. The stretched balloon reaches down 0.45 * 1.1 = 0.495, which hides that end.
        Prop("String", r, string, Color(1.0f, 1.0f, 1.0f), balloons[i] - vec3(0.0f, 1.25f, 0.0f));
    }
    GameObject* effects = GameObject::Create("LevelCompletedEffects", r);
    Effect(&effects->transform(),
           {"Confetti", {1.0f, 0.6f, 0.75f}, {1.0f, 0.92f, 0.45f}, 80, 4.5f, 0.16f, 2.2f, 0.45f},
           vec3(0.0f, 3.2f, 0.0f), true)
        ->SetActive(true);
    Effect(&effects->transform(),
           {"Sparkles", {0.7f, 0.9f, 1.0f}, {1.0f, 1.0f, 1.0f}, 30, 2.0f, 0.2f, 1.5f, -0.1f},
           vec3(0.0f, 1.6f, 0.0f), true)
        ->SetActive(true);
    // Both effects are active themselves but hidden by this inactive parent, so switching on this
    // one object through levelCompletedEffects shows them together.
    effects->SetActive(false);
    spot->levelCompletedEffects = effects;
}

void WorkshopLevels::RegisterTemplates() { RegisterTemplates(FirstSpots{}); }

void WorkshopLevels::RegisterTemplates(const FirstSpots& firstSpots) {
    // The name is copied into the lambda because the builder outlives this call, and the overload
    // without arguments passes a temporary FirstSpots.
    engine::Prefab::Register(NewToyTemplate, [first = firstSpots.newToy](GameObject& root) {
        BuildLevel(root, NewToyTemplate, first);
    });
    engine::Prefab::Register(RepairTemplate, [first = firstSpots.repair](GameObject& root) {
        BuildLevel(root, RepairTemplate, first);
    });
    engine::Prefab::Register(WinningSpotTemplate, [](GameObject& root) { BuildWinningSpot(root); });
    FlexibleHolderTrays::Register();
    // Coming after the levels does no harm, as BuildLevel looks up its first station when it runs,
    // not when it is registered.
    StationTable::RegisterTemplates();
}

}  // namespace tw
