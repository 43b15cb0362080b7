#include "game/shop/ShopLevels.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/physics/BoxCollider.h"
#include "game/framework/CameraTransition.h"
#include "game/framework/ItemModelBuilder.h"
#include "game/services/GAManager.h"
#include "game/services/RewardedVideoZones.h"
#include "game/shop/RewarderVideoBoxInShop.h"
#include "game/shop/InstagramTemplate.h"
#include "engine/render/ParticleSystem.h"
#include "game/shop/Auctionist.h"
#include "game/shop/CustomersSettings.h"
#include "game/shop/Customer.h"
#include "game/shop/PhoneCamera.h"
#include "game/shop/ShopController.h"
#include "game/shop/TradeController.h"
#include "game/shop/ToyCollectionController.h"
#include "game/state/LevelPrefab.h"
#include "game/workshop/GameController.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
using engine::vec3;
namespace r = engine::render;

const Color kOutline(0.35f, 0.22f, 0.4f, 1.0f);

engine::GameObject* Prop(engine::Transform* parent, const char* name, r::MeshPtr mesh, Color color, vec3 pos,
                         vec3 euler = vec3(0.0f), vec3 scale = vec3(1.0f)) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    go->AddComponent<r::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto mat = r::Material::Create("Toon", color);
    mat->SetColor("_Outline", kOutline);
    go->AddComponent<r::MeshRenderer>()->SetSharedMaterial(mat);
    return go;
}

engine::GameObject* Point(engine::Transform* parent, const char* name, vec3 pos, vec3 euler = vec3(0.0f)) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalEulerAngles(euler);
    return go;
}

// A room in the shop's pastel colours: floor, back wall, counter, shelves with toy boxes.
void BuildRoom(engine::GameObject& root, Color wall, Color floor) {
    auto* t = &root.transform();
    Prop(t, "Floor", r::CreatePlane({24, 24}, 1), floor, {0, 0, 4});
    Prop(t, "BackWall", r::CreateBox({24, 12, 0.4f}), wall, {0, 6, 9});
    Prop(t, "Counter", r::CreateRoundedBox({5.0f, 1.1f, 1.6f}, 0.25f, 4), Color(1.0f, 0.72f, 0.45f),
         {0, 0.55f, 2.0f});
    Prop(t, "CounterTop", r::CreateRoundedBox({5.3f, 0.2f, 1.8f}, 0.08f, 3), Color(1.0f, 0.93f, 0.82f),
         {0, 1.2f, 2.0f});
    Prop(t, "Shelf", r::CreateRoundedBox({7.0f, 0.25f, 1.0f}, 0.1f, 3), Color(0.62f, 0.85f, 0.95f),
         {0, 3.4f, 8.4f});
    const Color boxes[] = {
        {0.98f, 0.55f, 0.65f}, {0.65f, 0.8f, 1.0f}, {1.0f, 0.86f, 0.4f}, {0.7f, 0.92f, 0.7f}};
    for (int i = 0; i < 4; ++i)
        Prop(t, "ToyBox", r::CreateRoundedBox({1.1f, 1.1f, 0.8f}, 0.18f, 3), boxes[i],
             {-2.4f + 1.6f * i, 4.1f, 8.4f}, {0, 8.0f * (i % 2 ? 1 : -1), 0});
}

void AddCamera(engine::GameObject& root, Color background, vec3 position, vec3 lookAt, float fov) {
    auto* camGo = engine::GameObject::Create("Camera", &root.transform());
    camGo->SetTag("MainCamera");
    camGo->transform().SetLocalPosition(position);
    camGo->transform().LookAt(lookAt);
    auto* camera = camGo->AddComponent<r::Camera>();
    camera->SetFieldOfView(fov);
    camera->SetBackgroundColor(background);

    auto* light = engine::GameObject::Create("Light", &root.transform());
    light->transform().SetEulerAngles({50.0f, -25.0f, 0.0f});
    light->AddComponent<r::Light>();
}

void BuildLevel(engine::GameObject& root, const char* name, Color wall, Color floor) {
    root.AddComponent<LevelPrefab>()->templateName = name;
    BuildRoom(root, wall, floor);
    AddCamera(root, wall, {0, 4.6f, -7.5f}, {0, 2.2f, 4.0f}, 50.0f);
    // The level driver with no stations: the toy finished in the workshop is kept.
    root.AddComponent<GameController>();
    CameraTransition::Create(&root.transform());
}

// A little plush on a shelf: body, head, ears, a lighter snout.
void Plush(engine::Transform* parent, vec3 at, Color fur, float yaw) {
    auto* go = Point(parent, "Plush", at, {0, yaw, 0});
    auto* t = &go->transform();
    const Color light = Color::Lerp(fur, Color(1, 1, 1), 0.45f), dark(0.25f, 0.18f, 0.22f);
    Prop(t, "Body", r::CreateSphere(0.26f, 18, 12), fur, {0, 0.26f, 0});
    Prop(t, "Head", r::CreateSphere(0.22f, 18, 12), fur, {0, 0.62f, 0});
    Prop(t, "Snout", r::CreateSphere(0.09f, 12, 8), light, {0, 0.58f, -0.19f});
    for (float x : {-0.16f, 0.16f}) {
        Prop(t, "Ear", r::CreateSphere(0.08f, 12, 8), fur, {x, 0.8f, 0});
        Prop(t, "Eye", r::CreateSphere(0.03f, 8, 6), dark, {x * 0.5f, 0.68f, -0.19f});
    }
}

// The money box on the counter: a golden chest with coins and a video badge. The box shakes
// (its first child) and its collider takes the tap.
void MoneyBox(engine::Transform* parent, vec3 at) {
    auto* root = Point(parent, "MoneyBox", at, {0, -12, 0});
    root->AddComponent<engine::physics::BoxCollider>()->SetSize({1.1f, 1.3f, 0.9f});
    root->GetComponent<engine::physics::BoxCollider>()->SetCenter({0, 0.55f, 0});
    // The box hears the click before its zone starts the video (while a video plays none is ready).
    auto* box = root->AddComponent<RewarderVideoBoxInShop>();
    auto* zone = root->AddComponent<RewardedVideoZone>();
    zone->rvAnalyticsType = GAManager::RVAnalyticsType::money_box;
    auto* shaking = Point(&root->transform(), "Shaking", vec3(0.0f));
    auto* t = &shaking->transform();
    const Color gold(1.0f, 0.8f, 0.28f), goldDark(0.93f, 0.62f, 0.2f), coin(1.0f, 0.9f, 0.35f);
    Prop(t, "Chest", r::CreateRoundedBox({0.95f, 0.6f, 0.7f}, 0.14f, 3), gold, {0, 0.3f, 0});
    Prop(t, "Lid", r::CreateRoundedBox({1.0f, 0.26f, 0.76f}, 0.12f, 3), goldDark, {0, 0.68f, 0.02f}, {-18, 0, 0});
    Prop(t, "Band", r::CreateRoundedBox({0.16f, 0.64f, 0.74f}, 0.06f, 3), goldDark, {0, 0.32f, 0});
    for (int i = 0; i < 3; ++i)
        Prop(t, "Coin", r::CreateCylinder(0.16f, 0.05f, 20), coin, {-0.2f + 0.2f * i, 0.86f + 0.06f * (i % 2), -0.05f},
             {70, 0, 10.0f * (i - 1)});
    GameObject* badge = ItemModelBuilder::VideoLockBadge(t);
    badge->transform().SetLocalPosition({0, 0.32f, -0.38f});
    badge->transform().SetLocalScale(vec3(0.9f));
    box->rewardBox = shaking;
    box->rewardedVideoZone = zone;
    box->monetaryReward = 150.0f;
    box->scaleUpDox = vec3(1.25f);
}

// The shop: a cosy pastel room seen from the customer's side of the counter. A door at the
// back right, shelves of plush toys and boxes, a window, a rug, and the counter where the
// customer stands; the room's walking paths, points and photo cameras for the shop loop.
void BuildShop(engine::GameObject& root) {
    root.AddComponent<LevelPrefab>()->templateName = ShopLevels::ShopTemplate;
    // The room is built at half size: the finished toy comes to the counter at a world scale
    // of 0.1, and at this size it sits in the customer's hands like a real plush.
    constexpr float kRoomScale = 0.5f;
    engine::GameObject* roomGo = Point(&root.transform(), "Room", vec3(0.0f));
    roomGo->transform().SetLocalScale(vec3(kRoomScale));
    auto* t = &roomGo->transform();
    auto world = [&](vec3 p) { return p * kRoomScale; };
    const Color wall(1.0f, 0.86f, 0.88f), wainscot(0.99f, 0.74f, 0.8f), floor(0.99f, 0.9f, 0.76f);
    const Color wood(1.0f, 0.74f, 0.5f), woodLight(1.0f, 0.93f, 0.82f), mint(0.66f, 0.9f, 0.84f);
    Prop(t, "Floor", r::CreatePlane({30, 30}, 1), floor, {0, 0, 4});
    for (int i = -6; i <= 6; ++i)
        Prop(t, "FloorBoard", r::CreateBox({0.04f, 0.005f, 30.0f}), Color(0.95f, 0.82f, 0.66f),
             {i * 1.2f, 0.003f, 4});
    Prop(t, "Rug", r::CreateCylinder(2.3f, 0.03f, 40), Color(0.78f, 0.86f, 1.0f), {0.2f, 0.015f, 5.6f},
         vec3(0.0f), {1.0f, 1.0f, 0.7f});
    Prop(t, "RugRing", r::CreateTorus(2.0f, 0.06f, 48, 8), Color(1.0f, 1.0f, 1.0f), {0.2f, 0.04f, 5.6f},
         vec3(0.0f), {1.0f, 0.3f, 0.7f});
    Prop(t, "BackWall", r::CreateBox({30, 14, 0.4f}), wall, {0, 7, 9.4f});
    Prop(t, "Wainscot", r::CreateRoundedBox({30, 1.6f, 0.3f}, 0.1f), wainscot, {0, 0.8f, 9.15f});
    Prop(t, "WainscotRail", r::CreateRoundedBox({30, 0.16f, 0.4f}, 0.06f), Color(1, 1, 1), {0, 1.62f, 9.1f});
    for (float x : {-7.0f, 7.0f}) Prop(t, "SideWall", r::CreateBox({0.4f, 14, 14}), wall, {x, 7, 3.0f});

    // Door at the back right.
    Prop(t, "DoorFrame", r::CreateRoundedBox({2.2f, 3.6f, 0.3f}, 0.15f), Color(1, 1, 1), {3.1f, 1.8f, 9.15f});
    Prop(t, "Door", r::CreateRoundedBox({1.8f, 3.3f, 0.3f}, 0.12f), mint, {3.1f, 1.65f, 9.05f});
    Prop(t, "DoorWindow", r::CreateSphere(0.42f, 20, 14), Color(0.75f, 0.93f, 1.0f), {3.1f, 2.55f, 8.92f},
         vec3(0.0f), {1.0f, 1.0f, 0.2f});
    Prop(t, "DoorKnob", r::CreateSphere(0.1f, 12, 8), Color(1.0f, 0.85f, 0.4f), {2.45f, 1.55f, 8.88f});
    // Window at the back left with a sky and a cloud.
    Prop(t, "WindowFrame", r::CreateRoundedBox({2.4f, 1.9f, 0.3f}, 0.2f), Color(1, 1, 1),
         {-3.0f, 3.7f, 9.15f});
    Prop(t, "WindowSky", r::CreateRoundedBox({2.0f, 1.5f, 0.3f}, 0.15f), Color(0.62f, 0.87f, 1.0f),
         {-3.0f, 3.7f, 9.08f});
    Prop(t, "Cloud", r::CreateSphere(0.3f, 16, 10), Color(1, 1, 1), {-3.3f, 3.8f, 8.92f}, vec3(0.0f),
         {1.5f, 0.8f, 0.3f});
    Prop(t, "Cloud", r::CreateSphere(0.22f, 16, 10), Color(1, 1, 1), {-2.85f, 3.9f, 8.92f}, vec3(0.0f),
         {1.4f, 0.9f, 0.3f});
    Prop(t, "WindowBar", r::CreateBox({0.08f, 1.5f, 0.1f}), Color(1, 1, 1), {-3.0f, 3.7f, 8.92f});
    // Shelves of plush toys and gift boxes.
    const Color toys[] = {{1.0f, 0.62f, 0.7f},  {0.62f, 0.8f, 1.0f}, {1.0f, 0.84f, 0.42f},
                          {0.68f, 0.9f, 0.62f}, {0.8f, 0.66f, 1.0f}, {0.98f, 0.72f, 0.52f}};
    for (int row = 0; row < 2; ++row) {
        const float y = 5.3f + 1.5f * row;
        Prop(t, "Shelf", r::CreateRoundedBox({7.6f, 0.22f, 0.9f}, 0.1f), woodLight, {0, y, 8.8f});
        for (int k = 0; k < 5; ++k) {
            const float x = -3.0f + 1.5f * k;
            const Color c = toys[(k + row * 3) % 6];
            if ((k + row) % 2 == 0)
                Plush(t, {x, y + 0.11f, 8.7f}, c, 180.0f + (k - 2) * 10.0f);
            else
                Prop(t, "GiftBox", r::CreateRoundedBox({0.75f, 0.7f, 0.6f}, 0.12f), c, {x, y + 0.46f, 8.75f},
                     {0, 10.0f * (k - 2), 0});
        }
    }
    // Bunting along the top of the wall.
    for (int i = 0; i < 13; ++i) {
        const float x = -6.0f + i;
        Prop(t, "Flag", r::CreateCone(0.28f, 0.55f, 3), toys[i % 6],
             {x, 8.1f - 0.12f * std::abs(std::sin(i * 0.8f)), 9.0f}, {180.0f, 0, 0});
    }
    // A pot plant in the corner.
    Prop(t, "Pot", r::CreateCylinder(0.42f, 0.8f, 24), Color(0.98f, 0.62f, 0.5f), {-4.6f, 0.4f, 6.8f});
    for (int i = 0; i < 5; ++i)
        Prop(t, "Leaf", r::CreateSphere(0.36f, 16, 10), Color(0.5f, 0.82f, 0.55f),
             {-4.6f + 0.3f * std::cos(i * 1.3f), 1.05f + 0.22f * i, 6.8f + 0.25f * std::sin(i * 1.3f)},
             vec3(0.0f), {1.0f, 0.7f, 1.0f});
    // The counter where the customer stands (the customer's side is behind it, at the back).
    Prop(t, "Counter", r::CreateRoundedBox({4.6f, 1.2f, 1.3f}, 0.3f, 4), wood, {0, 0.6f, 2.35f});
    Prop(t, "CounterPanel", r::CreateRoundedBox({3.6f, 0.7f, 0.1f}, 0.08f, 3), Color(1.0f, 0.84f, 0.64f),
         {0, 0.6f, 1.68f});
    Prop(t, "CounterTop", r::CreateRoundedBox({4.9f, 0.22f, 1.5f}, 0.1f, 3), woodLight, {0, 1.28f, 2.35f});
    Prop(t, "Register", r::CreateRoundedBox({0.8f, 0.55f, 0.6f}, 0.12f, 3), Color(0.6f, 0.8f, 1.0f),
         {-1.7f, 1.66f, 2.45f}, {0, 15, 0});
    Prop(t, "RegisterKey", r::CreateRoundedBox({0.5f, 0.12f, 0.3f}, 0.05f, 3), Color(1, 1, 1),
         {-1.72f, 1.98f, 2.4f}, {0, 15, 0});
    Prop(t, "Jar", r::CreateCylinder(0.22f, 0.5f, 20), Color(0.85f, 0.95f, 1.0f), {1.8f, 1.64f, 2.5f});
    for (int i = 0; i < 4; ++i)
        Prop(t, "Candy", r::CreateSphere(0.08f, 10, 8), toys[i],
             {1.72f + 0.06f * i, 1.62f + 0.05f * (i % 2), 2.48f});
    MoneyBox(t, {-0.85f, 1.39f, 2.25f});

    // Camera and light.
    AddCamera(*roomGo, wall, {0, 4.3f, -5.2f}, world({0, 2.1f, 4.0f}), 52.0f);

    // The shop loop and its scene data; customers are created under it, at the room's size.
    auto* shop = roomGo->AddComponent<ShopController>();
    auto path = [&](std::vector<vec3> points) {
        for (vec3& p : points) p = world(p);
        return std::make_shared<engine::path::BezierPath>(std::move(points));
    };
    shop->pathToTable =
        path({{3.1f, 0, 8.6f}, {2.6f, 0, 6.9f}, {1.2f, 0, 5.2f}, {0.15f, 0, 4.3f}, {0, 0, 3.55f}});
    shop->pathAwayFromTable =
        path({{0, 0, 3.55f}, {0.9f, 0, 4.6f}, {2.2f, 0, 6.3f}, {3.0f, 0, 7.9f}, {3.1f, 0, 9.6f}});
    shop->customerSpawnPoint = Point(t, "CustomerSpawnPoint", {3.1f, 0, 8.6f}, {0, 180, 0});
    shop->pointNearTable = Point(t, "PointNearTable", {0, 0, 3.55f}, {0, 180, 0});
    shop->toyPosition = Point(t, "ToyPosition", {0.5f, 1.39f, 2.2f}, {0, 180, 0});
    const std::pair<vec3, vec3> phones[] = {{{0.7f, 2.6f, 1.3f}, {0, 2.3f, 3.5f}},
                                            {{-0.7f, 2.8f, 1.4f}, {0, 2.4f, 3.5f}}};
    for (const auto& [at, look] : phones) {
        auto* go = Point(t, "PhoneCamera", at);
        go->transform().LookAt(world(look));
        auto* camera = go->AddComponent<r::Camera>();
        camera->SetFieldOfView(45.0f);
        camera->SetBackgroundColor(wall);
        camera->SetDepth(-10.0f);
        auto* phone = go->AddComponent<PhoneCamera>();
        phone->camera = camera;
        shop->phoneCameras.push_back(phone);
    }
    // Every level carries the level driver; without stations it keeps the finished toy.
    root.AddComponent<GameController>();
    CameraTransition::Create(&root.transform());
    if (ShopRoomExtras* extras = engine::Engine::Current().FindService<ShopRoomExtras>())
        for (const auto& build : extras->builders) build(root);
}
// The auction stage, seen from behind the host's stage over the toy on its pedestal: the
// bidders stand in an arc on the floor facing the stage, under bunting and lamps, with
// walk-off paths to the side doors, the winner's spot in front, the photo camera aimed at
// it, confetti for the sale, and the host at the podium. Built at half size like the shop,
// so the toy in the winner's hand is a plush at the customers' scale.
void BuildTradeStage(engine::GameObject& root) {
    root.AddComponent<LevelPrefab>()->templateName = ShopLevels::TradeTemplate;
    constexpr float kStageScale = 0.5f;
    engine::GameObject* stageGo = Point(&root.transform(), "Stage", vec3(0.0f));
    stageGo->transform().SetLocalScale(vec3(kStageScale));
    auto* t = &stageGo->transform();
    auto world = [&](vec3 p) { return p * kStageScale; };
    const Color wall(0.46f, 0.5f, 0.95f), floorColor(0.88f, 0.86f, 0.99f), wood(1.0f, 0.72f, 0.48f);
    const Color curtain(0.9f, 0.32f, 0.45f), gold(1.0f, 0.82f, 0.3f);
    const Color flags[] = {{1.0f, 0.62f, 0.7f}, {0.62f, 0.8f, 1.0f}, {1.0f, 0.86f, 0.42f},
                           {0.68f, 0.9f, 0.62f}, {0.8f, 0.66f, 1.0f}};
    Prop(t, "Floor", r::CreatePlane({34, 34}, 1), floorColor, {0, 0, -3});
    Prop(t, "Carpet", r::CreateRoundedBox({9.0f, 0.04f, 6.5f}, 0.02f, 2), Color(0.98f, 0.55f, 0.62f), {0, 0.02f, -3.2f});
    Prop(t, "BackWall", r::CreateBox({34, 16, 0.4f}), wall, {0, 8, -10});
    for (float x : {-9.0f, 9.0f}) Prop(t, "SideWall", r::CreateBox({0.4f, 16, 22}), wall, {x, 8, -1});
    // The doors the dismissed bidders leave by.
    for (float x : {-8.8f, 8.8f}) {
        Prop(t, "DoorFrame", r::CreateRoundedBox({0.3f, 3.8f, 2.4f}, 0.15f), Color(1, 1, 1), {x, 1.9f, -6.5f});
        Prop(t, "Door", r::CreateRoundedBox({0.3f, 3.5f, 2.0f}, 0.12f), Color(0.66f, 0.9f, 0.84f), {x * 0.99f, 1.75f, -6.5f});
    }
    // Bunting and lamps over the hall.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 15; ++i) {
            const float x = -7.0f + i;
            Prop(t, "Flag", r::CreateCone(0.3f, 0.6f, 3), flags[(i + row) % 5],
                 {x, 7.2f - 0.25f * std::abs(std::sin(i * 0.6f)) - row * 0.4f, -7.5f + row * 3.5f}, {180.0f, 0, 0});
        }
    for (int i = 0; i < 3; ++i) {
        const float x = -4.0f + 4.0f * i;
        Prop(t, "LampCord", r::CreateCylinder(0.03f, 2.0f, 8), Color(0.3f, 0.25f, 0.35f), {x, 8.0f, -3.5f});
        Prop(t, "Lamp", r::CreateCone(0.6f, 0.6f, 20), gold, {x, 6.8f, -3.5f});
        Prop(t, "Bulb", r::CreateSphere(0.22f, 14, 10), Color(1.0f, 0.97f, 0.8f), {x, 6.45f, -3.5f});
    }
    // The stage the toy is shown on, with curtains at its sides.
    Prop(t, "StagePlatform", r::CreateRoundedBox({12.0f, 0.8f, 4.5f}, 0.25f, 4), wood, {0, 0.4f, 3.2f});
    Prop(t, "StageEdge", r::CreateRoundedBox({12.2f, 0.2f, 0.3f}, 0.08f, 3), gold, {0, 0.82f, 1.0f});
    for (float x : {-6.4f, 6.4f}) {
        for (int k = 0; k < 3; ++k)
            Prop(t, "Curtain", r::CreateCylinder(0.45f, 9.0f, 16), curtain, {x + (x < 0 ? 0.55f : -0.55f) * k, 4.5f, 4.0f - 0.3f * k});
        Prop(t, "CurtainTie", r::CreateTorus(0.55f, 0.1f, 20, 8), gold, {x, 3.0f, 4.0f}, {90, 0, 0});
    }
    GameObject* pedestal = Point(t, "Pedestal", {1.2f, 0.8f, 2.4f});
    Prop(&pedestal->transform(), "Column", r::CreateCylinder(0.55f, 1.3f, 24), Color(1, 1, 1), {0, 0.65f, 0});
    Prop(&pedestal->transform(), "Top", r::CreateCylinder(0.75f, 0.18f, 28), gold, {0, 1.35f, 0});
    GameObject* middle = Point(t, "ToyPoint", {1.2f, 2.25f, 2.4f});  // the toy faces the hall and its camera
    // The host at the podium, pointing at whoever bids.
    Prop(t, "Podium", r::CreateRoundedBox({1.4f, 1.5f, 0.9f}, 0.2f, 3), Color(0.62f, 0.42f, 0.95f), {-3.3f, 1.55f, 2.0f});
    Prop(t, "PodiumTop", r::CreateRoundedBox({1.6f, 0.16f, 1.1f}, 0.06f, 3), gold, {-3.3f, 2.35f, 2.0f});
    GameObject* aim = Point(t, "HostAimPoint", {0, 1.5f, -2.5f});

    // The hall's camera behind the stage, looking out over the toy at the bidders.
    AddCamera(*stageGo, wall, {0, 6.6f, 12.5f}, world({0, 1.5f, -2.2f}), 52.0f);

    auto* trade = stageGo->AddComponent<TradeController>();
    const vec3 spawns[] = {{-2.7f, 0, -1.7f}, {-1.35f, 0, -2.5f}, {0, 0, -3.0f}, {1.35f, 0, -2.5f}, {2.7f, 0, -1.7f}};
    for (int i = 0; i < TradeController::Bidders; ++i) {
        const vec3 p = spawns[i];
        const float yaw = -p.x * 8.0f;  // turned a little towards the stage's middle
        trade->customersSpawnPoints.emplace_back(*Point(t, "BidderSpawnPoint", p, {0, yaw, 0}));
        const float side = p.x < 0.0f || (p.x == 0.0f && i % 2 == 0) ? -1.0f : 1.0f;
        std::vector<vec3> walk{world(p), world({p.x + side * 1.5f, 0, p.z - 1.8f}),
                               world({side * 6.5f, 0, -6.0f}), world({side * 9.6f, 0, -6.5f})};
        trade->customerPaths.push_back(std::make_shared<engine::path::BezierPath>(std::move(walk)));
    }
    trade->winnerCustomerPosition = Point(t, "WinnerPosition", {0, 0, -0.6f}, {0, 0, 0});
    trade->gameObjectsToHideOnPhoto = {engine::Ref<GameObject>(pedestal)};
    {
        auto* go = Point(t, "PhoneCamera", {0.2f, 2.9f, 2.6f});
        go->transform().LookAt(world({0, 1.9f, -0.6f}));
        auto* camera = go->AddComponent<r::Camera>();
        camera->SetFieldOfView(42.0f);
        camera->SetBackgroundColor(wall);
        camera->SetDepth(-10.0f);
        auto* phone = go->AddComponent<PhoneCamera>();
        phone->camera = camera;
        phone->keepFaceInPicture = true;  // the winner poses with the toy below the face
        trade->phoneCamera = phone;
    }
    {
        GameObject* confetti = GameObject::Create("LevelCompletedEffects", t);
        confetti->transform().SetLocalPosition({0, 7.0f, -2.0f});
        auto* ps = confetti->AddComponent<r::ParticleSystem>();
        ps->SetSharedMaterial(r::Material::Create("Particles", Color::white()));
        ps->main.duration = 3.0f;
        ps->main.looping = true;
        ps->main.startLifetime = 2.6f;
        ps->main.startSpeed = 1.5f;
        ps->main.startSize = 0.22f;
        ps->main.startColor = Color(1.0f, 0.45f, 0.64f);
        ps->main.randomStartColor = true;
        ps->main.startColor2 = Color(1.0f, 0.9f, 0.3f);
        ps->main.gravityModifier = 0.12f;
        ps->main.simulationSpace = r::SimulationSpace::World;
        ps->emission.rateOverTime = 60.0f;
        ps->shape.shapeType = r::ParticleShape::Sphere;
        ps->shape.radius = 3.0f;
        confetti->SetActive(false);
        trade->levelCompletedEffects = confetti;
    }
    if (const CustomersSettings* settings = CustomersSettings::asset.Value()) {
        const vec3 hostAt = world({-3.3f, 0.8f, 3.0f});
        Customer* host = Customer::Create(settings->auctioneer, t, hostAt, engine::EulerToQuat({0, 215, 0}));
        host->gameObject().SetName("Auctionist");
        auto* auctionist = host->gameObject().AddComponent<Auctionist>();
        auctionist->animator = host->customerAnimator;
        auctionist->point = aim;
        engine::Transform* rig = host->transform().Find("Rig");
        auto joint = [&](const char* path) -> engine::Ref<GameObject> {
            engine::Transform* j = rig ? rig->Find(path) : nullptr;
            return j ? engine::Ref<GameObject>(&j->gameObject()) : engine::Ref<GameObject>();
        };
        auctionist->rigBuilder = {{"Rig 1", 0.0f, joint("Head"), {0, 0, 1}},
                                  {"Rig 2", 0.0f, joint("ArmR"), {0, -1, 0}},
                                  {"Rig 3", 0.0f, {}, {0, -1, 0}},
                                  {"Rig 4", 0.0f, {}, {0, -1, 0}},
                                  {"Rig 5", 0.0f, {}, {0, -1, 0}}};
    }
    auto* game = root.AddComponent<GameController>();
    game->middlePoint = middle;
    CameraTransition::Create(&root.transform());
}
}  // namespace

void ShopLevels::RegisterTemplates() {
    InstagramTemplate::Register();
    engine::Prefab::Register(ShopTemplate, [](engine::GameObject& root) { BuildShop(root); });
    engine::Prefab::Register(StorageTemplate, [](engine::GameObject& root) {
        BuildLevel(root, StorageTemplate, Color(0.78f, 0.72f, 0.95f), Color(0.93f, 0.88f, 0.98f));
        root.AddComponent<ToyCollectionController>();
    });
    engine::Prefab::Register(TradeTemplate, [](engine::GameObject& root) { BuildTradeStage(root); });
}

}  // namespace tw
