/*
 * Builds the room upgrades in code, in two separate halves. BuildRoom makes the floor and wall
 * looks, the decor items, their sparkles and a second camera, and hands them to an
 * UpgradeShopController in lists indexed by level or item. BuildScreen replaces the hub's upgrade
 * screen with a card of three rows and wires their widgets into an UpgradeShopScreen. The painted
 * looks, the items and the finished screen are left switched off, and no upgrade is bought or
 * applied here.
 */
#include "game/bonus/RoomUpgradeBuilder.h"

#include <cmath>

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
#include "game/bonus/UpgradeShopController.h"
#include "game/bonus/UpgradeShopScreen.h"
#include "game/framework/ResourceAsset.h"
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
namespace ui = engine::ui;
using BonusProps::Point;
using BonusProps::Prop;
using BonusProps::Toon;

// A part's sparkles as it appears.
SceneProps::Burst SparklesOf(float radius) {
    // The values are positional, so they must follow the member order of SceneProps::Burst. Only
    // the radius varies: 2.0 for a floor or wall, 0.5 for a single item.
    return {"Sparkles", Color(1.0f, 0.95f, 0.55f), Color(1.0f, 0.7f, 0.9f), 40, 1.2f, 0.09f, 0.9f, -0.1f, 1.0f, radius,
            false};
}

// Floor looks: the shop's own boards, then painted floors with a pattern on top.
void Floor(Transform* parent, int level, Color base, Color accent) {
    GameObject* go = Point(parent, "Floor" + std::to_string(level));
    Transform* t = &go->transform();
    // The paint lies at 0.006 and the pattern at 0.009, so the layers never share a plane and do
    // not flicker through each other.
    Prop(t, "Paint", r::CreatePlane({6.9f, 6.8f}, 1), base, {0, 0.006f, 1.3f});
    // A 7 by 7 grid with a step of 1: x runs from -3 to 3 and z from -1.7 to 4.3, centred on the
    // paint at z 1.3.
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            // Keeps every other cell, like a chessboard, and the level flips which half. Level 1
            // keeps the cells where i + j is odd, 24 square tiles; level 2 keeps the even ones, 25
            // round dots.
            if ((i + j + level) % 2) continue;
            const vec3 p{-3.0f + i * 1.0f, 0.009f, -1.7f + j * 1.0f};
            if (level % 2)
                Prop(t, "Tile", r::CreatePlane({0.96f, 0.96f}, 1), accent, p);
            else
                Prop(t, "Dot", r::CreateCylinder(0.28f, 0.004f, 20), accent, p);
        }
    go->SetActive(false);
}

// Wall looks: wallpaper over the back wall above the wainscot, stripes or dots.
void Wall(Transform* parent, int level, Color base, Color accent) {
    GameObject* go = Point(parent, "Wall" + std::to_string(level));
    Transform* t = &go->transform();
    // Covers heights 0.9 to 7.0. Its front face is at z 4.58, and the pattern is set at or before
    // that depth so that it shows on the room's side.
    Prop(t, "Paper", r::CreateBox({6.9f, 6.1f, 0.01f}), base, {0, 3.95f, 4.585f});
    for (int i = 0; i < 12; ++i) {
        // Twelve columns from -3.2 to 3.18. For dots, each odd row moves right by 0.29, half the
        // column step, which staggers them; the nine rows run from height 1.2 to 6.8, and each dot
        // is flattened to a tenth of its depth.
        const float x = -3.2f + i * 0.58f;
        if (level % 2)
            Prop(t, "Stripe", r::CreateBox({0.18f, 6.1f, 0.01f}), accent, {x, 3.95f, 4.575f});
        else
            for (int k = 0; k < 9; ++k)
                Prop(t, "Dot", r::CreateSphere(0.09f, 10, 6), accent, {x + (k % 2) * 0.29f, 1.2f + k * 0.7f, 4.58f},
                     vec3(0), {1, 1, 0.1f});
    }
    go->SetActive(false);
}

// The interior items, one per step: cosy pieces around the back of the room.
GameObject* Item(Transform* parent, int index) {
    const Color pink(1.0f, 0.66f, 0.76f), blue(0.6f, 0.78f, 1.0f), yellow(1.0f, 0.86f, 0.45f), mint(0.62f, 0.9f, 0.8f);
    const Color lilac(0.8f, 0.68f, 1.0f), white(1, 1, 1), wood(0.95f, 0.7f, 0.5f), red(1.0f, 0.45f, 0.45f);
    // Parts are placed relative to this point, so moving a piece means changing only its own local
    // position below.
    GameObject* go = Point(parent, "InteriorItem" + std::to_string(index));
    Transform* t = &go->transform();
    // Indices 0 to 7 have a case each and all others fall to the ball pit, so more than nine items
    // would stack extra ball pits on one spot.
    switch (index) {
        case 0:  // a sofa on the left
            go->transform().SetLocalPosition({-2.4f, 0, 3.6f});
            Prop(t, "Seat", r::CreateRoundedBox({1.5f, 0.4f, 0.7f}, 0.15f, 4), pink, {0, 0.3f, 0});
            // The back stands at positive z, toward the back wall, so the seat is open to the
            // room.
            Prop(t, "Back", r::CreateRoundedBox({1.5f, 0.6f, 0.25f}, 0.12f, 4), pink, {0, 0.65f, 0.3f});
            for (float x : {-0.72f, 0.72f})
                Prop(t, "Arm", r::CreateRoundedBox({0.22f, 0.5f, 0.7f}, 0.1f, 3), Color(0.95f, 0.55f, 0.68f), {x, 0.45f, 0});
            Prop(t, "Cushion", r::CreateRoundedBox({0.45f, 0.35f, 0.15f}, 0.08f, 3), yellow, {-0.35f, 0.65f, 0.12f}, {-10, 0, 8});
            break;
        case 1:  // a floor lamp
            go->transform().SetLocalPosition({-3.0f, 0, 2.6f});
            Prop(t, "Foot", r::CreateCylinder(0.22f, 0.05f, 20), white, {0, 0.03f, 0});
            Prop(t, "Pole", r::CreateCylinder(0.03f, 1.7f, 10), white, {0, 0.85f, 0});
            Prop(t, "Shade", r::CreateCone(0.35f, 0.45f, 24), yellow, {0, 1.85f, 0});
            break;
        case 2:  // a big teddy
            go->transform().SetLocalPosition({2.6f, 0, 2.9f});
            go->transform().SetLocalEulerAngles({0, -150, 0});
            Prop(t, "Body", r::CreateSphere(0.45f, 20, 14), wood, {0, 0.45f, 0});
            Prop(t, "Head", r::CreateSphere(0.34f, 20, 14), wood, {0, 1.05f, 0});
            Prop(t, "Snout", r::CreateSphere(0.13f, 12, 8), Color(1.0f, 0.88f, 0.75f), {0, 1.0f, -0.3f});
            for (float x : {-0.25f, 0.25f}) Prop(t, "Ear", r::CreateSphere(0.12f, 12, 8), wood, {x, 1.33f, 0});
            Prop(t, "Bow", r::CreateSphere(0.1f, 12, 8), red, {0, 0.78f, -0.3f}, vec3(0), {2.0f, 0.8f, 0.8f});
            break;
        case 3:  // a toy train
            go->transform().SetLocalPosition({-1.1f, 0, 4.1f});
            Prop(t, "Engine", r::CreateRoundedBox({0.5f, 0.35f, 0.3f}, 0.08f, 3), red, {0, 0.28f, 0});
            Prop(t, "Cab", r::CreateRoundedBox({0.25f, 0.3f, 0.3f}, 0.06f, 3), blue, {0.2f, 0.55f, 0});
            Prop(t, "Chimney", r::CreateCylinder(0.06f, 0.2f, 12), yellow, {-0.15f, 0.55f, 0});
            Prop(t, "Wagon", r::CreateRoundedBox({0.45f, 0.3f, 0.3f}, 0.08f, 3), mint, {0.6f, 0.26f, 0});
            // Wheels are made only on the side toward the room, just outside the body's face at z
            // -0.15. Turning them by 90 about x stands the cylinders on their rims. The first two
            // belong to the engine, the others to the wagon.
            for (float x : {-0.15f, 0.15f, 0.5f, 0.75f})
                Prop(t, "Wheel", r::CreateCylinder(0.08f, 0.04f, 14), Color(0.3f, 0.25f, 0.35f), {x, 0.1f, -0.17f}, {90, 0, 0});
            break;
        case 4:  // a bunch of balloons
            go->transform().SetLocalPosition({2.9f, 0, 4.0f});
            Prop(t, "Weight", r::CreateRoundedBox({0.18f, 0.14f, 0.18f}, 0.04f, 2), lilac, {0, 0.07f, 0});
            for (int i = 0; i < 4; ++i) {
                const float a = i * 1.6f;
                // Each balloon goes 1.6 radians further round a small ellipse and 0.18 higher than
                // the last, from 2.1 up to 2.64, which keeps the bunch from merging into one ball.
                const vec3 top{0.25f * std::cos(a), 2.1f + 0.18f * i, 0.2f * std::sin(a)};
                // The string stays upright instead of leaning, at half the balloon's sideways
                // offset. For the first balloon that is x 0.125, within its radius of 0.22, and
                // the string runs from height 0.1 to 2.1, so it ends inside the balloon.
                Prop(t, "String", r::CreateCylinder(0.008f, 2.0f, 6), white, top * 0.5f + vec3(0, 0.05f, 0));
                // One colour for each of the four balloons, indexed without a wrap, so a longer
                // loop needs more colours here.
                const Color c[] = {pink, blue, yellow, mint};
                Prop(t, "Balloon", r::CreateSphere(0.22f, 16, 12), c[i], top, vec3(0), {1, 1.2f, 1});
            }
            break;
        case 5:  // a beanbag
            go->transform().SetLocalPosition({-1.9f, 0, 2.2f});
            // Squashed to a half height of 0.325 around a centre at 0.3, so the bag sinks slightly
            // into the floor and looks as if it rests its weight there.
            Prop(t, "Bag", r::CreateSphere(0.5f, 20, 14), blue, {0, 0.3f, 0}, vec3(0), {1.1f, 0.65f, 1.0f});
            break;
        case 6:  // a rocking horse
            go->transform().SetLocalPosition({1.9f, 0, 3.9f});
            go->transform().SetLocalEulerAngles({0, -90, 0});
            Prop(t, "Rocker", r::CreateTorus(0.55f, 0.04f, 28, 6), wood, {0, 0.55f, 0}, {90, 0, 0}, {1, 1, 0.35f});
            Prop(t, "Body", r::CreateRoundedBox({0.7f, 0.3f, 0.25f}, 0.1f, 3), white, {0, 0.55f, 0});
            Prop(t, "Neck", r::CreateRoundedBox({0.2f, 0.45f, 0.2f}, 0.08f, 3), white, {-0.3f, 0.8f, 0}, {0, 0, -20});
            Prop(t, "Head", r::CreateRoundedBox({0.35f, 0.2f, 0.2f}, 0.08f, 3), white, {-0.45f, 1.02f, 0});
            Prop(t, "Mane", r::CreateRoundedBox({0.3f, 0.1f, 0.08f}, 0.04f, 2), pink, {-0.25f, 1.0f, 0}, {0, 0, -60});
            break;
        case 7:  // a wall clock
            // Hung on the wall rather than set on the floor. The rim reaches back to z 4.55, which
            // keeps it clear of the wall stripes, whose front is at 4.57.
            go->transform().SetLocalPosition({-2.4f, 3.9f, 4.5f});
            Prop(t, "Face", r::CreateCylinder(0.4f, 0.08f, 28), white, vec3(0), {90, 0, 0});
            Prop(t, "Rim", r::CreateTorus(0.4f, 0.05f, 28, 8), lilac, vec3(0), {90, 0, 0});
            // The face's front is at -0.04, so at -0.06 the hands lie just before it. Their
            // centres are shifted so that each hand starts near the middle of the clock.
            Prop(t, "Hand", r::CreateBox({0.03f, 0.28f, 0.02f}), Color(0.3f, 0.25f, 0.35f), {0, 0.1f, -0.06f});
            Prop(t, "Hand", r::CreateBox({0.2f, 0.03f, 0.02f}), Color(0.3f, 0.25f, 0.35f), {0.08f, 0, -0.06f});
            break;
        default:  // a ball pit
            go->transform().SetLocalPosition({0.9f, 0, 3.7f});
            Prop(t, "Pool", r::CreateTorus(0.55f, 0.14f, 28, 10), mint, {0, 0.14f, 0});
            for (int i = 0; i < 14; ++i) {
                // Successive balls turn by 2.4 radians, which spreads them without visible spokes.
                // The distance cycles from 0.12 to 0.26, so with a ball radius of 0.1 they reach
                // 0.36 and stay inside the pool's inner edge at 0.41.
                const float a = i * 2.4f, rr = 0.12f + 0.035f * (i % 5);
                // Colour and distance both follow i % 5, so each colour keeps to its own ring.
                const Color c[] = {pink, blue, yellow, red, lilac};
                Prop(t, "Ball", r::CreateSphere(0.1f, 12, 8), c[i % 5], {rr * std::cos(a), 0.12f + 0.05f * (i % 3), rr * std::sin(a)});
            }
            break;
    }
    go->SetActive(false);
    return go;
}
}  // namespace

void RoomUpgradeBuilder::BuildRoom(GameObject& root) {
    GameObject* roomGo = Point(&root.transform(), "RoomUpgrades");
    Transform* t = &roomGo->transform();
    auto* room = roomGo->AddComponent<UpgradeShopController>();
    // Each pair is the base colour and the pattern's accent. Row 0 is not read, as level 0 paints
    // nothing, but it keeps the row number equal to the level. FloorLooks drives the loop for both
    // tables, so a higher count needs a new row in each.
    const Color floors[][2] = {{{0.99f, 0.9f, 0.76f}, {0.99f, 0.9f, 0.76f}}, {{0.98f, 0.86f, 0.9f}, {1.0f, 0.95f, 0.97f}},
                               {{0.82f, 0.92f, 1.0f}, {0.95f, 0.98f, 1.0f}}, {{0.88f, 0.95f, 0.8f}, {0.98f, 1.0f, 0.9f}},
                               {{0.92f, 0.86f, 1.0f}, {1.0f, 0.96f, 0.8f}},  {{1.0f, 0.88f, 0.7f}, {1.0f, 0.96f, 0.9f}}};
    const Color walls[][2] = {{{1.0f, 0.86f, 0.88f}, {1.0f, 0.86f, 0.88f}}, {{0.86f, 0.93f, 1.0f}, {1.0f, 1.0f, 1.0f}},
                              {{1.0f, 0.95f, 0.8f}, {1.0f, 0.8f, 0.85f}},  {{0.88f, 1.0f, 0.92f}, {0.7f, 0.88f, 0.8f}},
                              {{0.95f, 0.88f, 1.0f}, {1.0f, 1.0f, 1.0f}},  {{1.0f, 0.9f, 0.8f}, {0.98f, 0.7f, 0.6f}}};
    for (int i = 0; i < static_cast<int>(FloorLooks); ++i) {
        if (i == 0) {
            // Empty points hold index 0 in both lists, so a level can be used directly as an
            // index.
            room->listFloors.emplace_back(Point(t, "Floor0"));  // the shop's own boards
            room->listWalls.emplace_back(Point(t, "Wall0"));
            continue;
        }
        Floor(t, i, floors[i][0], floors[i][1]);
        // Floor returns nothing, so its group is fetched as the newest child. This must happen
        // before Wall adds its own group, or the wall would land in the floor list.
        room->listFloors.emplace_back(t->children().back()->gameObject());
        Wall(t, i, walls[i][0], walls[i][1]);
        room->listWalls.emplace_back(t->children().back()->gameObject());
    }
    room->floorParticle = SceneProps::Effect(t, SparklesOf(2.0f), {0, 0.2f, 1.5f});
    room->wallParticle = SceneProps::Effect(t, SparklesOf(2.0f), {0, 3.0f, 4.4f});
    for (int i = 0; i < static_cast<int>(InteriorItems); ++i) {
        GameObject* item = Item(t, i);
        // The item and its sparkle are added in the same pass, so one index fits both lists.
        room->listInteriorItem.emplace_back(item);
        // The item's own sparkle, first child under it.
        GameObject* sparkle = SceneProps::Effect(&item->transform(), SparklesOf(0.5f), {0, 0.5f, 0});
        // The sparkle is made after the model's parts and has to be moved ahead of them. Being a
        // child of the hidden item, it cannot show before the item does.
        sparkle->transform().SetSiblingIndex(0);
        room->listParticleInteriorItem.emplace_back(sparkle);
    }
    // Runs before the view camera below is added, so the search cannot meet that one. If several
    // cameras carry the tag, the last one found is kept.
    for (auto* camera : root.GetComponentsInChildren<r::Camera>(true))
        if (camera->gameObject().tag() == "MainCamera") room->camera = camera;
    // From high over the counter, so the floor and the decor show above the panel.
    GameObject* view = Point(t, "RoomView", {0.0f, 4.2f, -1.6f});
    // LookAt is given a world position, so the target is converted from the root's space; the view
    // then still aims at the same spot in the room when the root is moved or turned.
    view->transform().LookAt(root.transform().TransformPoint({0.0f, 0.0f, 1.92f}));
    auto* viewCamera = view->AddComponent<r::Camera>();
    viewCamera->SetFieldOfView(62.0f);
    // Starts disabled, so adding this second camera does not change what is drawn.
    viewCamera->SetEnabled(false);
    room->upgradeCamera = viewCamera;
    // Comes last, when the lists are filled, both cameras are assigned and the view has its final
    // pose.
    room->CapturePoses();
}

void RoomUpgradeBuilder::BuildScreen(UIController& hub) {
    GameObject* old = hub.upgradeShopScreen.get();
    // The parent is read before the old screen is destroyed, so the new one takes its place in the
    // hierarchy. With no old screen, it goes directly under the hub.
    Transform* parent = old ? old->transform().parent() : &hub.transform();
    if (old) engine::DestroyImmediate(old);
    const Color orange(1.0f, 0.62f, 0.26f, 1.0f), green(0.36f, 0.8f, 0.42f, 1.0f), blue(0.38f, 0.6f, 0.98f, 1.0f);
    const Color ink(0.29f, 0.18f, 0.36f, 1.0f), video(1.0f, 0.5f, 0.35f, 1.0f);

    GameObject* screen = ui::RectTransform::CreateUIObject("UpgradeShopScreen", parent);
    screen->GetComponent<ui::RectTransform>()->SetStretch();
    hub.upgradeShopScreen = screen;
    auto* panel = screen->AddComponent<UpgradeShopScreen>();
    // Static, so later builds share one asset object and it outlives any single screen that uses
    // its prices.
    static ResourceAsset<PriceUpgradeShopData> prices(PriceUpgradeShopData::ResourcePath);
    panel->priceUpgradeShopData = prices.Value();
    // Anchored to the bottom edge, which leaves the upper part of the screen free for the view of
    // the room.
    GameObject* card = UIHubBuilder::Panel("Card", &screen->transform(), {0.5f, 0.0f}, {0, 500}, {1000, 900},
                                           Color(1.0f, 0.97f, 0.99f, 1.0f), ui::ProceduralSprites::RoundedRect(64, 18, 0.82f),
                                           true);
    GameObject* header = UIHubBuilder::Panel("Header", &card->transform(), {0.5f, 1.0f}, {0, 0}, {760, 160}, orange,
                                             ui::ProceduralSprites::RoundedRect(56, 14));
    UIHubBuilder::Label("Title", &header->transform(), "ROOM UPGRADES", 70, UIHubBuilder::Shade(orange));
    // The close button is handed to the hub, not to the panel, and gets no click handler here.
    hub.backUpgradeShopScreenButton =
        UIHubBuilder::MakeButton("BackButton", &card->transform(), {0.0f, 1.0f}, {70, -10}, {130, 130},
                                 Color(0.95f, 0.3f, 0.32f, 1.0f), "X", 70)
            ->GetComponent<ui::Button>();

    struct Row {
        const char* name;
        const char* title;
        Color color;
        const char* icon;
    };
    // The order matters: the branches at the end of the loop choose the panel's fields by index,
    // so swapping two rows here would wire them to each other's upgrades.
    const Row rows[] = {{"Floor", "FLOOR", Color(0.55f, 0.78f, 1.0f, 1.0f), "upgrade"},
                        {"Wall", "WALLS", Color(1.0f, 0.55f, 0.72f, 1.0f), "upgrade"},
                        {"Interior", "DECOR", Color(0.66f, 0.48f, 0.95f, 1.0f), "vip"}};
    for (int i = 0; i < 3; ++i) {
        const Row& row = rows[i];
        // Rows sit at -290, -500 and -710 from the card's top; with a height of 190 and a step of
        // 210, a gap of 20 stays between them.
        GameObject* line = UIHubBuilder::Panel(std::string("Track") + row.name, &card->transform(), {0.5f, 1.0f},
                                               {0, -290.0f - 210.0f * i}, {900, 190}, Color(1, 1, 1, 1),
                                               ui::ProceduralSprites::RoundedRect(48, 10, 0.8f));
        Transform* l = &line->transform();
        // As large as the row and made before its other children, so it comes first in sibling
        // order and can serve as their backing.
        GameObject* done = UIHubBuilder::Panel("BackDone", l, {0.5f, 0.5f}, {0, 0}, {900, 190}, Color(0.8f, 0.96f, 0.8f, 1),
                                               ui::ProceduralSprites::RoundedRect(48, 10, 0.8f));
        done->SetActive(false);
        GameObject* plate = UIHubBuilder::Panel("Visual", l, {0.0f, 0.5f}, {110, 0}, {150, 150}, row.color,
                                                ui::ProceduralSprites::Circle(128));
        GameObject* icon = UIHubBuilder::Icon("Icon", &plate->transform(), row.icon, {0.5f, 0.5f}, {0, 0}, 100);
        UIHubBuilder::Label("Name", l, row.title, 64, UIHubBuilder::Shade(row.color), {0.0f, 0.5f}, {330, 30}, {300, 80});
        auto* levelText = UIHubBuilder::Label("Level", l, "level 0", 46, ink, {0.0f, 0.5f}, {330, -40}, {300, 60})
                              ->GetComponent<ui::Text>();
        GameObject* levelUp = UIHubBuilder::Panel("LevelUp", l, {0.0f, 0.5f}, {530, 0}, {90, 90}, green,
                                                  ui::ProceduralSprites::Circle(64));
        UIHubBuilder::Label("Arrow", &levelUp->transform(), "+1", 44, UIHubBuilder::Shade(green));
        // Shares its anchor and offset with the money and video buttons below, so only one of the
        // three should be on at a time. The row starts with the money button showing and the other
        // two off.
        GameObject* levelDone = UIHubBuilder::Panel("LevelDone", l, {1.0f, 0.5f}, {-170, 0}, {280, 120}, green,
                                                    ui::ProceduralSprites::RoundedRect(56, 12));
        UIHubBuilder::Label("Text", &levelDone->transform(), "MAX", 60, UIHubBuilder::Shade(green));
        levelDone->SetActive(false);
        // The button's own caption is empty because the coin and the price are separate children,
        // which lets the price text be changed alone.
        GameObject* money = UIHubBuilder::MakeButton("MoneyButton", l, {1.0f, 0.5f}, {-170, 0}, {300, 140}, green, "", 56);
        UIHubBuilder::Icon("Coin", &money->transform(), "coin", {0.0f, 0.5f}, {60, 6}, 80);
        auto* priceText = UIHubBuilder::Label("Price", &money->transform(), "0", 58, UIHubBuilder::Shade(green),
                                              {0.5f, 0.5f}, {35, 6}, {200, 90})
                              ->GetComponent<ui::Text>();
        GameObject* rv = UIHubBuilder::MakeButton("VideoButton", l, {1.0f, 0.5f}, {-170, 0}, {300, 140}, video, "", 56);
        UIHubBuilder::Icon("Play", &rv->transform(), "play", {0.0f, 0.5f}, {60, 6}, 76);
        UIHubBuilder::Label("Free", &rv->transform(), "FREE", 58, UIHubBuilder::Shade(video), {0.5f, 0.5f}, {35, 6},
                            {200, 90});
        // The component is given the button on its own object and a new canvas group, and both are
        // set before the object is switched off.
        auto* videoButton = rv->AddComponent<RewardedVideoButton>();
        videoButton->button = rv->GetComponent<ui::Button>();
        videoButton->canvasGroup = rv->AddComponent<ui::CanvasGroup>();
        rv->SetActive(false);
        std::vector<engine::Ref<ui::Image>> visuals{icon->GetComponent<ui::Image>()};
        auto* moneyButton = money->GetComponent<ui::Button>();
        // Each branch fills the same set of fields for its own track, so a widget added to the
        // rows must be assigned in all three.
        if (i == 0) {
            panel->textPriceUpgradeFloor = priceText, panel->textCurrentLevelFloor = levelText;
            panel->upgradeFlorButton = moneyButton, panel->upgradeFlorRewardButton = videoButton;
            panel->imageLevelUpFloor = levelUp, panel->imageLevelDoneFloor = levelDone, panel->backDoneFloor = done;
            panel->floorVisualImages = visuals;
        } else if (i == 1) {
            panel->textPriceUpgradeWall = priceText, panel->textCurrentLevelWall = levelText;
            panel->upgradeWallButton = moneyButton, panel->upgradeWallRewardButton = videoButton;
            panel->imageLevelUpWall = levelUp, panel->imageLevelDoneWall = levelDone, panel->backDoneWall = done;
            panel->wallVisualImages = visuals;
        } else {
            panel->textPriceUpgradeInterior = priceText, panel->textCurrentLevelInterior = levelText;
            panel->upgradeInteriorItemButton = moneyButton, panel->upgradeInteriorItemRewardButton = videoButton;
            panel->imageLevelUpInterior = levelUp, panel->imageLevelDoneInterior = levelDone, panel->backDoneInterior = done;
            panel->interiorVisualImages = visuals;
        }
    }
    (void)blue;
    // Switched off only after the whole tree is built and wired, so the screen stays out of sight
    // until it is opened.
    screen->SetActive(false);
}

}  // namespace tw
