// The toy choice station's scene, from primitives: the toy rack behind the belt (a bar with a
// clip over every toy), the drop zone on the belt, the two material shelves in front (off to
// the right until a toy is chosen), the puff of a landing material and the gift-box table.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Primitives.h"
#include "game/framework/BoxAnimation.h"
#include "game/workshop/GiftBoxChooser.h"
#include "game/workshop/LastTableAnimator.h"
#include "game/workshop/MaterialHolder.h"
#include "game/workshop/ObjectHolderDragger.h"
#include "game/workshop/ObjectHolderGroupDragger.h"
#include "game/workshop/WorkshopLayers.h"
#include "game/workshop/SceneProps.h"
#include "game/workshop/stations/ToyChooser/ToyChooser.h"

namespace tw {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::vec3;
namespace render = engine::render;

constexpr Color kRackWood{0.98f, 0.80f, 0.62f};
constexpr Color kRackPost{0.78f, 0.66f, 0.95f};
constexpr Color kClip{1.0f, 0.55f, 0.66f};
constexpr Color kString{1.0f, 1.0f, 1.0f};
constexpr Color kShelf{0.62f, 0.86f, 0.98f};
constexpr Color kShelfEdge{1.0f, 0.90f, 0.55f};
constexpr Color kTable{0.72f, 0.92f, 0.78f};
constexpr Color kBox{1.0f, 0.42f, 0.52f};
constexpr Color kRibbon{1.0f, 0.88f, 0.35f};

// The rack: toys hang along x in the rack's own space, the first one in the middle.
constexpr float kRackZ = 2.0f;
constexpr float kRackHalfLength = 8.0f;
constexpr float kToyPointY = 2.05f;
constexpr float kRackBarY = 4.35f;
constexpr float kToySpacing = 1.9f;
// The shelves wait off to the right and slide to x 0 once a toy is chosen.
constexpr float kShelfHiddenX = 6.0f;
constexpr float kShelfZ = -1.9f;
constexpr float kSwatchSpacing = 0.72f;

GameObject* Prop(const char* name, Transform* parent, render::MeshPtr mesh, Color color, vec3 position,
                 vec3 euler = vec3(0.0f), vec3 scale = vec3(1.0f)) {
    return SceneProps::Prop(name, parent, std::move(mesh), color, position, euler, scale);
}

engine::physics::BoxCollider* Box(GameObject* go, vec3 center, vec3 size) {
    auto* box = go->AddComponent<engine::physics::BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);
    return box;
}

ObjectHolderGroupDragger* BuildRack(Transform* station) {
    GameObject* rackObject = GameObject::Create("ToyRack", station);
    rackObject->transform().SetLocalPosition(vec3(0.0f, 0.0f, kRackZ));
    // Turned round so the toys face the camera; the path runs back along its x, so the rack
    // still lays its toys out to the right of the middle one.
    rackObject->transform().SetLocalEulerAngles(vec3(0.0f, 180.0f, 0.0f));
    Transform* r = &rackObject->transform();
    Prop("RackBar", r, render::CreateRoundedBox(vec3(2.0f * kRackHalfLength + 0.6f, 0.22f, 0.3f), 0.1f), kRackWood,
         vec3(0.0f, kRackBarY, 0.0f));
    auto post = render::CreateCylinder(0.12f, kRackBarY, 16);
    for (float x : {-kRackHalfLength - 0.2f, kRackHalfLength + 0.2f})
        Prop("RackPost", r, post, kRackPost, vec3(x, kRackBarY * 0.5f, 0.0f));
    // The rack's own collider, behind the toys: a swipe over the toys scrolls the rack.
    Box(rackObject, vec3(0.0f, 3.0f, -0.45f), vec3(2.0f * kRackHalfLength, 2.7f, 0.2f));

    auto* rack = rackObject->AddComponent<ObjectHolderGroupDragger>();
    rack->toysRoot = rackObject;
    rack->path = engine::path::BezierPath(
        {vec3(kRackHalfLength, kToyPointY, 0.0f), vec3(-kRackHalfLength, kToyPointY, 0.0f)});
    rack->distanceBetweenObjects = kToySpacing;
    rack->hangerPosition = vec3(0.0f, kRackBarY - kToyPointY - 0.42f, 0.0f);
    auto string = render::CreateCylinder(0.025f, 0.84f, 8);
    auto clip = render::CreateTorus(0.09f, 0.03f, 20, 8);
    auto bead = render::CreateSphere(0.07f, 12, 8);
    rack->hanger = [string, clip, bead](Transform* point) {
        GameObject* hanger = GameObject::Create("Hanger", point);
        Prop("String", &hanger->transform(), string, kString, vec3(0.0f));
        Prop("Clip", &hanger->transform(), clip, kClip, vec3(0.0f, -0.42f, 0.0f), vec3(90.0f, 0.0f, 0.0f));
        Prop("Bead", &hanger->transform(), bead, kClip, vec3(0.0f, 0.42f, 0.0f));
        return hanger;
    };
    return rack;
}

void BuildDropZone(Transform* station) {
    GameObject* zone = GameObject::Create("ConveyorDropZone", station);
    zone->SetTag(ToyChooser::ConveyorTag);
    zone->SetLayer(WorkshopLayers::Conveyor);
    Box(zone, vec3(0.0f, 0.8f, 0.0f), vec3(3.6f, 0.3f, 2.6f));
}

// A shelf with its tray; the tray's path runs in the shelf's space, the tray at its end shows
// its first swatch on the left.
GameObject* BuildShelf(Transform* station, const char* name, const std::vector<ContentKey>& swatches,
                       ObjectHolderDragger*& trayOut) {
    const int slots = static_cast<int>(swatches.size());
    GameObject* shelf = GameObject::Create(name, station);
    shelf->transform().SetLocalPosition(vec3(kShelfHiddenX, 0.0f, kShelfZ));
    Transform* s = &shelf->transform();
    Prop("Board", s, render::CreateRoundedBox(vec3(3.4f, 0.16f, 0.9f), 0.07f), kShelf, vec3(0.0f, 0.42f, 0.0f));
    Prop("Edge", s, render::CreateRoundedBox(vec3(3.5f, 0.1f, 0.12f), 0.05f), kShelfEdge, vec3(0.0f, 0.5f, -0.46f));
    auto leg = render::CreateCylinder(0.07f, 0.42f, 12);
    for (float x : {-1.5f, 1.5f})
        for (float z : {-0.3f, 0.3f}) Prop("Leg", s, leg, kShelfEdge, vec3(x, 0.21f, z));

    GameObject* trayObject = GameObject::Create("MaterialTray", s);
    const float length = kSwatchSpacing * static_cast<float>(std::max(slots - 1, 0));
    const float end = std::max(-1.2f, -0.5f * length);  // a short shelf stands centred
    // Behind the swatches: a press on a swatch picks it, a swipe past them scrolls the tray.
    Box(trayObject, vec3(length * 0.5f, 0.45f, 0.4f), vec3(length + kSwatchSpacing, 0.9f, 0.2f));
    auto* tray = trayObject->AddComponent<ObjectHolderDragger>();
    tray->distanceBetweenObjects = kSwatchSpacing;
    tray->path = engine::path::BezierPath({vec3(end - length - 0.001f, 0.5f, 0.0f), vec3(end, 0.5f, 0.0f)});
    trayOut = tray;
    // A slot per swatch: a swatch that was dropped goes back to its slot's origin.
    for (int i = 0; i < slots; ++i) {
        GameObject* slot = GameObject::Create("SwatchSlot", &trayObject->transform());
        slot->transform().SetLocalPosition(vec3(kSwatchSpacing * static_cast<float>(i), 0.5f, 0.0f));
        if (MaterialHolder* swatch = MaterialHolder::Create(swatches[static_cast<size_t>(i)], &slot->transform()))
            swatch->transform().SetLocalScale(vec3(0.62f));
    }
    return shelf;
}

// The puff of a landing material (and of a chosen gift box): white and pink, gone in 0.7 s.
GameObject* Puff(const char* name, Transform* parent) {
    return SceneProps::Effect(parent, {name, {1.0f, 1.0f, 1.0f}, {1.0f, 0.8f, 0.9f}, 24, 1.8f, 0.35f, 0.7f, 0.0f},
                                 vec3(0.0f));
}

GameObject* MakePoof(const vec3& at) {
    GameObject* go = Puff("MaterialPoof", nullptr);
    go->transform().SetPosition(at);
    go->SetActive(true);
    engine::Destroy(go, 1.5f);
    return go;
}

void BuildGiftTable(Transform* station) {
    GameObject* table = GameObject::Create("LastTable", station);
    table->transform().SetLocalPosition(vec3(0.75f, 0.0f, -3.1f));
    table->AddComponent<LastTableAnimator>();
    Transform* t = &table->transform();
    Prop("Top", t, render::CreateCylinder(0.45f, 0.1f, 28), kTable, vec3(0.0f, 0.42f, 0.0f));
    Prop("Stem", t, render::CreateCylinder(0.08f, 0.4f, 12), kShelfEdge, vec3(0.0f, 0.2f, 0.0f));

    GameObject* item = GameObject::Create("GiftBox", t);
    item->transform().SetLocalPosition(vec3(0.0f, 0.47f, 0.0f));
    item->transform().SetLocalEulerAngles(vec3(0.0f, 25.0f, 0.0f));
    GameObject* box = GameObject::Create("Box", &item->transform());
    Transform* b = &box->transform();
    Prop("Body", b, render::CreateRoundedBox(vec3(0.46f, 0.38f, 0.46f), 0.05f), kBox, vec3(0.0f, 0.19f, 0.0f));
    Prop("Lid", b, render::CreateRoundedBox(vec3(0.52f, 0.1f, 0.52f), 0.04f), kBox, vec3(0.0f, 0.42f, 0.0f));
    Prop("RibbonA", b, render::CreateRoundedBox(vec3(0.1f, 0.5f, 0.535f), 0.03f), kRibbon, vec3(0.0f, 0.23f, 0.0f));
    Prop("RibbonB", b, render::CreateRoundedBox(vec3(0.535f, 0.5f, 0.1f), 0.03f), kRibbon, vec3(0.0f, 0.23f, 0.0f));
    auto bow = render::CreateTorus(0.08f, 0.03f, 16, 8);
    Prop("BowL", b, bow, kRibbon, vec3(-0.08f, 0.52f, 0.0f), vec3(0.0f, 0.0f, 60.0f));
    Prop("BowR", b, bow, kRibbon, vec3(0.08f, 0.52f, 0.0f), vec3(0.0f, 0.0f, -60.0f));
    auto* animation = box->AddComponent<BoxAnimation>();
    GameObject* puff = Puff("GiftPuff", b);
    puff->transform().SetLocalPosition(vec3(0.0f, 0.3f, 0.0f));
    puff->SetActive(false);
    animation->puffEffect = puff;

    // A press on the chooser's own collider picks the box; its drag collider stays off.
    Box(item, vec3(0.0f, 0.25f, 0.0f), vec3(0.6f, 0.55f, 0.6f));
    GameObject* drag = GameObject::Create("DragCollider", &item->transform());
    auto* chooser = item->AddComponent<GiftBoxChooser>();
    chooser->giftBox = box;
    chooser->dragCollider = Box(drag, vec3(0.0f, 0.25f, 0.0f), vec3(0.6f, 0.55f, 0.6f));
    chooser->Initialize();
}

}  // namespace

void ToyChooser::Build(GameObject& root) {
    Transform* station = &root.transform();
    ObjectHolderGroupDragger* rack = BuildRack(station);
    BuildDropZone(station);
    ObjectHolderDragger* tray = nullptr;
    ObjectHolderDragger* trayLevel2 = nullptr;
    GameObject* shelf = BuildShelf(station, "MaterialShelf", ToyChooser::ShelfMaterials(false), tray);
    GameObject* shelfLevel2 = BuildShelf(station, "MaterialShelfLevel2", ToyChooser::ShelfMaterials(true), trayLevel2);
    GameObject* defaultSlot = GameObject::Create("DefaultMaterial", station);
    MaterialHolder* defaultHolder = MaterialHolder::Create(ContentKey::Texture_Solid_1_Toy, &defaultSlot->transform());
    defaultSlot->SetActive(false);
    BuildGiftTable(station);

    auto* chooser = root.AddComponent<ToyChooser>();
    chooser->objectHolderGroupDragger = rack;
    chooser->materialSystem = shelf;
    chooser->materialSystemLevel2 = shelfLevel2;
    chooser->objectHolderDragger = tray;
    chooser->objectHolderDraggerLevel2 = trayLevel2;
    chooser->poofParticle = MakePoof;
    chooser->defaultMaterialHolder = defaultHolder;
}

}  // namespace tw
