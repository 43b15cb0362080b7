/*
 * Builds the station trays out of primitive meshes and offers them as templates. Register ties
 * each builder to its name, after which Create can instantiate a tray under a station and Of picks
 * out its dragger and holder. The four tray builders describe themselves with a Look and a Rows,
 * let Skeleton make the parts they share, then add Spans to the middle piece it hands back.
 * BuildPlate stands apart and makes the group badges from Part alone. A tray starts at x 0 and
 * grows along +x, with its front toward -z.
 */
#include "game/workshop/FlexibleHolderTrays.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/workshop/FlexibleAccessoriesHolder.h"
#include "game/workshop/FlexiblePaintersHolder.h"
#include "game/workshop/FlexiblePaintingCansHolder.h"
#include "game/workshop/FlexibleStickersHolder.h"
#include "game/workshop/InteractionSpot.h"
#include "game/workshop/TrayLayoutRow.h"

namespace tw {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::vec3;
namespace render = engine::render;

constexpr float W = FlexibleHolderTrays::kColumnWidth;

// Position, turn and scale are in the parent's space. The mesh may be shared between parts, as the
// plate's disc and ball are, while each call makes its own material, so a colour belongs to one
// part.
GameObject* Part(const char* name, Transform* parent, render::MeshPtr mesh, Color color, vec3 position,
                 vec3 euler = vec3(0.0f), vec3 scale = vec3(1.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    go->AddComponent<render::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<render::MeshRenderer>()->SetSharedMaterial(render::Material::Create("Toon", color));
    return go;
}

// A piece of the middle: authored one unit long from x 0 to 1, so its parent's x scale is
// the tray's length.
GameObject* Span(const char* name, Transform* middle, vec3 size, Color color, vec3 centre, vec3 euler = vec3(0.0f)) {
    // Only y and z of size and centre count. The box is one unit long and centred at x 0.5, so it
    // runs from 0 to 1; under a middle scaled to 1.5 along x it covers 0 to 1.5. A turn about x
    // keeps that length, one about y or z would not.
    return Part(name, middle, render::CreateBox(vec3(1.0f, size.y, size.z)), color, vec3(0.5f, centre.y, centre.z),
                euler);
}

// Filled by position in the builders, so the order of the four colours and three floats matters. A
// builder that leaves picks alone gets one slab, y -0.2 to 0 and z -0.75 to 0.75, which fits a
// tray 1.5 deep.
struct Look {
    Color body, trim, cap, knob;
    float height;  // of the end caps
    float depth;   // of the tray
    float capY;    // centre of the end caps
    // The pick collider the tray scrolls by: under and behind the items, so a press on an
    // item reaches the item first.
    struct Pick {
        vec3 centre, size;  // x is set by the tray's length
    };
    std::vector<Pick> picks{{vec3(0.0f, -0.1f, 0.0f), vec3(1.0f, 0.2f, 1.5f)}};
};

// The rows and the item scale are given as they should appear in the tray. Changing holderScale or
// holderX does not move or resize the items' rows, because Skeleton divides both out again.
struct Rows {
    float itemScale;     // world scale of the items
    vec3 top, bottom;    // the rows' first column, in the tray's space
    vec3 rowEuler{0.0f};
    float holderScale = 1.0f;
    float holderX = 0.0f;  // the holder's own place along the tray
};

// An end cap: a rounded post with a ball on it, outside [0, length].
void Cap(Transform* end, const Look& look, float side) {
    // Side is -1 or 1. Half the post's 0.16 width is 0.08, so the post begins at the end object's
    // origin and reaches 0.16 outward. The extra 0.08 of depth makes it stand 0.04 proud of the
    // tray's depth at front and back.
    Part("Post", end, render::CreateRoundedBox(vec3(0.16f, look.height, look.depth + 0.08f), 0.07f, 3), look.cap,
         vec3(side * 0.08f, look.capY, 0.0f));
    // The ball's centre is 0.06 above the post's top and its radius is 0.1, so it sinks 0.04 into
    // the post and leaves no gap.
    Part("Knob", end, render::CreateSphere(0.1f, 18, 12), look.knob,
         vec3(side * 0.08f, look.capY + look.height * 0.5f + 0.06f, -look.depth * 0.25f));
}

// Puts on root what the four trays have in common, one column long. The middle comes back bare
// through the reference for the caller to fill with Spans. Holder must have the layout, tray part,
// scale and collider members assigned below.
template <class Holder>
Holder* Skeleton(GameObject& root, const Look& look, const Rows& rows, GameObject*& middle) {
    Transform* r = &root.transform();
    auto* dragger = root.AddComponent<ObjectHolderDragger>();
    dragger->distanceBetweenObjects = W;
    std::vector<engine::Ref<engine::physics::BoxCollider>> picks;
    for (const Look::Pick& pick : look.picks) {
        auto* collider = root.AddComponent<engine::physics::BoxCollider>();
        // A Pick's own x is ignored here: the collider starts one column long, from 0 to W, and is
        // later handed to the holder together with the parts that depend on the length.
        collider->SetSize(vec3(W, pick.size.y, pick.size.z));
        collider->SetCenter(vec3(W * 0.5f, pick.centre.y, pick.centre.z));
        picks.emplace_back(collider);
    }

    GameObject* start = GameObject::Create("TrayStart", r);
    Cap(&start->transform(), look, -1.0f);
    middle = GameObject::Create("TrayMiddle", r);
    GameObject* end = GameObject::Create("TrayEnd", r);
    end->transform().SetLocalPosition(vec3(W, 0.0f, 0.0f));
    Cap(&end->transform(), look, 1.0f);

    GameObject* holderObject = GameObject::Create("Holder", r);
    holderObject->transform().SetLocalScale(vec3(rows.holderScale));
    holderObject->transform().SetLocalPosition(vec3(rows.holderX, 0.0f, 0.0f));
    auto* holder = holderObject->AddComponent<Holder>();
    auto row = [&](const char* name, vec3 at) {
        GameObject* go = GameObject::Create(name, &holderObject->transform());
        // Takes a place in the tray's space into the holder's shifted and scaled space. For
        // accessories the top row's x is (0.375 - 0.16) / 0.1 = 2.15, and the holder brings it
        // back to 2.15 * 0.1 + 0.16 = 0.375.
        go->transform().SetLocalPosition((at - vec3(rows.holderX, 0.0f, 0.0f)) / rows.holderScale);
        go->transform().SetLocalEulerAngles(rows.rowEuler);
        const float local = rows.itemScale / rows.holderScale;
        go->transform().SetLocalScale(vec3(local));
        // Spacing is in the row's own units, so the item scale is divided out: at scale 0.5 it is
        // 0.75 / 0.5 = 1.5, which shows as 0.75 in the tray. Columns therefore keep the same pitch
        // whatever the item size.
        go->AddComponent<TrayLayoutRow>()->spacing = W / rows.itemScale;
        return go;
    };
    holder->topLayoutGroup = row("TopRow", rows.top);
    holder->bottomLayoutGroup = row("BottomRow", rows.bottom);
    holder->trayStart = start;
    holder->trayMiddle = middle;
    holder->trayEnd = end;
    holder->scalePerItemRow = W;
    holder->trayEndPositionPerScale = 1.0f;
    holder->boxColliders = picks;
    // Sized last, once the parts, scales and colliders are assigned. The argument counts columns,
    // so a fresh tray has the length of one.
    holder->SizeTray(1.0f);
    return holder;
}

void BuildPainters(GameObject& root) {
    const Look look{{0.56f, 0.86f, 0.78f}, {1.0f, 0.95f, 0.84f}, {0.42f, 0.74f, 0.68f}, {1.0f, 0.86f, 0.45f},
                    0.62f, 1.5f, 0.05f};
    GameObject* middle = nullptr;
    // The row places follow the parts below. The back step is 0.3 high from y 0 and centred at z
    // 0.42, so the top row at y 0.3, z 0.42 stands on it; the bottom row stands just over the
    // base, whose top is y 0. Move a step and its row together.
    Skeleton<FlexiblePaintersHolder>(root, look,
                                     {0.5f, vec3(W * 0.5f, 0.3f, 0.42f), vec3(W * 0.5f, 0.02f, -0.3f)}, middle);
    Transform* m = &middle->transform();
    Span("Base", m, vec3(1, 0.2f, 1.5f), look.body, vec3(0, -0.1f, 0.0f));
    Span("BackStep", m, vec3(1, 0.3f, 0.62f), look.trim, vec3(0, 0.15f, 0.42f));
    Span("BackStepEdge", m, vec3(1, 0.05f, 0.05f), look.body, vec3(0, 0.28f, 0.1f));
    Span("FrontLip", m, vec3(1, 0.07f, 0.06f), look.trim, vec3(0, 0.03f, -0.72f));
    // The base's front face is at z -0.75. A strip 0.02 thick centred at -0.76 lies against it
    // from -0.77 to -0.75, so the two do not overlap.
    Span("Stripe", m, vec3(1, 0.045f, 0.02f), look.cap, vec3(0, -0.1f, -0.76f));
}

void BuildCans(GameObject& root) {
    const Look look{{1.0f, 0.76f, 0.64f}, {1.0f, 0.93f, 0.78f}, {0.95f, 0.56f, 0.54f}, {0.62f, 0.85f, 1.0f},
                    0.56f, 1.5f, 0.03f};
    GameObject* middle = nullptr;
    // As with the brushes, the top row's y and z are those of the back step's upper face, 0.3 and
    // 0.4.
    Skeleton<FlexiblePaintingCansHolder>(root, look,
                                         {0.62f, vec3(W * 0.5f, 0.3f, 0.4f), vec3(W * 0.5f, 0.0f, -0.3f)}, middle);
    Transform* m = &middle->transform();
    Span("Base", m, vec3(1, 0.22f, 1.5f), look.body, vec3(0, -0.11f, 0.0f));
    Span("BackStep", m, vec3(1, 0.3f, 0.66f), look.trim, vec3(0, 0.15f, 0.4f));
    Span("FrontRail", m, vec3(1, 0.1f, 0.07f), look.cap, vec3(0, 0.05f, -0.72f));
    Span("Slats", m, vec3(1, 0.035f, 0.02f), look.trim, vec3(0, -0.06f, -0.76f));
    Span("Slats2", m, vec3(1, 0.035f, 0.02f), look.trim, vec3(0, -0.16f, -0.76f));
}

void BuildStickers(GameObject& root) {
    // A desk leaning back by kSlope: the stickers lie on it in two rows, each on a ledge.
    constexpr float kSlope = 40.0f;
    const float rad = glm::radians(kSlope);
    // Directions in the desk's own plane: up runs along its face, leaning back to +z, and out is
    // perpendicular to it, toward the front. At 40 degrees up is about (0, 0.77, 0.64) and out
    // about (0, 0.64, -0.77). Everything on the desk is placed as base plus steps along these two,
    // so changing the slope carries it all along.
    const vec3 up(0.0f, std::cos(rad), std::sin(rad)), out(0.0f, std::sin(rad), -std::cos(rad));
    const vec3 base(0.0f, 0.02f, -0.3f);
    Look look{{0.8f, 0.74f, 1.0f}, {1.0f, 0.95f, 0.86f}, {0.62f, 0.54f, 0.92f}, {1.0f, 0.66f, 0.78f},
              0.86f, 1.0f, 0.3f};
    // Behind the desk and under it, so a press on a sticker reaches the sticker first.
    look.picks = {{vec3(0.0f, 0.38f, 0.42f), vec3(1.0f, 0.8f, 0.1f)}, {vec3(0.0f, -0.1f, 0.05f), vec3(1.0f, 0.2f, 0.9f)}};
    GameObject* middle = nullptr;
    const float scale = 0.62f;
    // The desk is 0.06 thick, so its face is 0.03 out from its middle plane, and rows 0.045 out
    // clear it by 0.015. The top row begins halfway up the desk, at 0.47 of 0.94, and comes to
    // about y 0.41, z -0.03.
    Rows rows{scale, vec3(W * 0.5f, 0.0f, 0.0f) + base + up * 0.47f + out * 0.045f,
              vec3(W * 0.5f, 0.0f, 0.0f) + base + up * 0.03f + out * 0.045f};
    // The rows lean as the desk does, so the stickers lie parallel to its face.
    rows.rowEuler = vec3(kSlope, 0.0f, 0.0f);
    Skeleton<FlexibleStickersHolder>(root, look, rows, middle);
    Transform* m = &middle->transform();
    Span("Foot", m, vec3(1, 0.12f, 0.95f), look.cap, vec3(0, -0.04f, 0.05f));
    Span("Back", m, vec3(1, 0.62f, 0.1f), look.cap, vec3(0, 0.31f, 0.36f));
    // Centred half its height up from base, so its lower edge is at base and its upper edge at up
    // * 0.94, where the top edge strip goes.
    Span("Desk", m, vec3(1, 0.94f, 0.06f), look.body, base + up * 0.47f, vec3(kSlope, 0.0f, 0.0f));
    // Both ledges share the up distance of their row, 0.03 and 0.47. Keep the pairs equal, or the
    // stickers no longer rest on them.
    Span("LowerLedge", m, vec3(1, 0.045f, 0.07f), look.trim, base + up * 0.03f + out * 0.05f, vec3(kSlope, 0.0f, 0.0f));
    Span("UpperLedge", m, vec3(1, 0.045f, 0.07f), look.trim, base + up * 0.47f + out * 0.05f, vec3(kSlope, 0.0f, 0.0f));
    Span("TopEdge", m, vec3(1, 0.06f, 0.08f), look.trim, base + up * 0.94f, vec3(kSlope, 0.0f, 0.0f));
}

void BuildAccessories(GameObject& root) {
    Look look{{1.0f, 0.76f, 0.86f}, {1.0f, 0.94f, 0.84f}, {0.93f, 0.52f, 0.68f}, {0.66f, 0.9f, 0.78f},
              0.62f, 1.1f, 0.0f};
    look.picks = {{vec3(0.0f, -0.1f, 0.0f), vec3(1.0f, 0.2f, 0.86f)}};
    GameObject* middle = nullptr;
    Rows rows{1.3f, vec3(W * 0.5f, 0.2f, 0.26f), vec3(W * 0.5f, -0.02f, -0.14f)};
    rows.holderScale = 0.1f;  // the plates' places are given in this holder's units
    rows.holderX = 0.16f;     // the first plate clear of the tray's end cap
    Skeleton<FlexibleAccessoriesHolder>(root, look, rows, middle);
    Transform* m = &middle->transform();
    // The base is only 0.86 deep while the Look says 1.1, so the end caps, 1.18 deep, stand out
    // well past it. The pick slab has the base's depth.
    Span("Base", m, vec3(1, 0.34f, 0.86f), look.body, vec3(0, -0.17f, 0.0f));
    Span("BackStep", m, vec3(1, 0.2f, 0.4f), look.trim, vec3(0, 0.1f, 0.24f));
    Span("FrontTrim", m, vec3(1, 0.04f, 0.02f), look.cap, vec3(0, -0.02f, -0.44f));
}

// The accessory groups' plate: a round badge whose child g shows group g (0: all).
void BuildPlate(GameObject& root) {
    Transform* r = &root.transform();
    // Undoes the accessory holder's scale of 0.1, since 10 * 0.1 = 1, so the sizes below read as
    // tray units.
    root.transform().SetLocalScale(vec3(10.0f));  // it is made under the accessory holder
    auto disc = render::CreateCylinder(0.5f, 1.0f, 28);
    auto ball = render::CreateSphere(0.5f, 14, 10);
    const Color white{1.0f, 1.0f, 1.0f}, ink{0.25f, 0.22f, 0.32f};
    // The order of the picture calls gives the child index, from All at 0 to TopHead at 5, so a
    // new group goes after the last one. Every picture has its own badge behind it and is complete
    // when shown alone. The disc is turned to face z, and its symbols sit in front of it at
    // negative z.
    auto picture = [&](const char* name) {
        GameObject* go = GameObject::Create(name, r);
        Part("Badge", &go->transform(), disc, Color(1.0f, 0.97f, 0.9f), vec3(0, 0, 0.01f), vec3(90, 0, 0),
             vec3(0.26f, 0.03f, 0.26f));
        return &go->transform();
    };
    Transform* all = picture("All");
    Part("Star", all, render::CreateCone(0.5f, 1.0f, 5), Color(1.0f, 0.82f, 0.3f), vec3(0, 0, -0.01f),
         vec3(-90, 0, 0), vec3(0.14f, 0.02f, 0.14f));
    Transform* eyes = picture("Eyes");
    for (float x : {-0.05f, 0.05f}) {
        Part("Eye", eyes, ball, white, vec3(x, 0.0f, -0.01f), vec3(0), vec3(0.085f, 0.085f, 0.02f));
        // The pupil's front is at z -0.025 and the eye's at -0.02, so it shows through. Both
        // pupils shift the same way in x, which makes the eyes look to one side.
        Part("Pupil", eyes, ball, ink, vec3(x + 0.008f, -0.006f, -0.02f), vec3(0), vec3(0.04f, 0.04f, 0.01f));
    }
    Transform* mouth = picture("Mouth");
    Part("Smile", mouth, render::CreateTorus(0.5f, 0.12f, 24, 8), Color(0.95f, 0.35f, 0.45f), vec3(0, 0.01f, -0.01f),
         vec3(90, 0, 0), vec3(0.12f, 0.03f, 0.07f));
    // Painted in the badge's colour and set in front of the ring. It covers y 0 to 0.06, the
    // ring's upper half, and leaves the lower arc as a smile.
    Part("Lip", mouth, disc, Color(1.0f, 0.97f, 0.9f), vec3(0, 0.03f, -0.015f), vec3(90, 0, 0),
         vec3(0.14f, 0.01f, 0.06f));
    Transform* body = picture("Body");
    for (float s : {-1.0f, 1.0f})
        Part("Wing", body, render::CreateCone(0.5f, 1.0f, 12), Color(0.5f, 0.72f, 1.0f), vec3(s * 0.04f, 0, -0.01f),
             vec3(0, 0, s * 90.0f), vec3(0.08f, 0.08f, 0.02f));
    // The cones are 0.08 long and centred 0.04 to either side, so they meet at x 0, and the knot
    // covers the join.
    Part("Knot", body, ball, Color(0.38f, 0.58f, 0.95f), vec3(0, 0, -0.02f), vec3(0), vec3(0.035f, 0.035f, 0.02f));
    Transform* glasses = picture("Glasses");
    for (float x : {-0.05f, 0.05f})
        Part("Lens", glasses, render::CreateTorus(0.5f, 0.14f, 24, 8), ink, vec3(x, 0, -0.01f), vec3(90, 0, 0),
             vec3(0.075f, 0.02f, 0.075f));
    Part("Bridge", glasses, render::CreateBox(), ink, vec3(0, 0.005f, -0.01f), vec3(0), vec3(0.03f, 0.008f, 0.01f));
    Transform* hat = picture("TopHead");
    Part("Crown", hat, render::CreateRoundedBox(vec3(1.0f), 0.15f), Color(0.62f, 0.5f, 0.9f), vec3(0, 0.015f, -0.01f),
         vec3(0), vec3(0.08f, 0.07f, 0.02f));
    Part("Brim", hat, render::CreateRoundedBox(vec3(1.0f), 0.3f), Color(0.5f, 0.4f, 0.8f), vec3(0, -0.025f, -0.012f),
         vec3(0), vec3(0.15f, 0.02f, 0.02f));
    // Slightly wider than the crown, 0.081 against 0.08, and further forward than crown and brim,
    // so their faces do not coincide and flicker.
    Part("Band", hat, render::CreateBox(), Color(1.0f, 0.55f, 0.65f), vec3(0, -0.005f, -0.022f), vec3(0),
         vec3(0.081f, 0.015f, 0.005f));
}

}  // namespace

// Has to run before Create, which finds a tray only by these names.
void FlexibleHolderTrays::Register() {
    engine::Prefab::Register(Painters, BuildPainters);
    engine::Prefab::Register(Cans, BuildCans);
    engine::Prefab::Register(Stickers, BuildStickers);
    engine::Prefab::Register(Accessories, BuildAccessories);
    engine::Prefab::Register(Plate, BuildPlate);
}

FlexibleHolderTrays::Tray FlexibleHolderTrays::Create(const char* name, Transform* station) {
    const engine::Prefab* prefab = engine::Prefab::Find(name);
    // An unknown name gives null dragger and holder, and no TrayRoot is added to the station.
    if (!prefab) return {};
    GameObject* root = GameObject::Create("TrayRoot", station);
    root->transform().SetLocalPosition(kTrayRootPosition);
    GameObject* tray = prefab->Instantiate(&root->transform());
    return tray ? Of(*tray) : Tray{};
}

FlexibleHolderTrays::Tray FlexibleHolderTrays::Of(GameObject& tray) {
    // Matches how Skeleton lays a tray out: the dragger is on the tray object itself, the holder
    // on a child, which is found even while inactive.
    return {tray.GetComponent<ObjectHolderDragger>(), tray.GetComponentInChildren<FlexibleHolder>(true)};
}

void FlexibleHolderTrays::ShapePath(ObjectHolderDragger& dragger, const FlexibleHolder& holder, float stationWorldX,
                                    bool sticker) {
    // The start and length are read once, so the path fits the content of this moment and has to
    // be shaped again when the content changes.
    const float startX = holder.StartPosition().x, length = holder.ContentLength();
    dragger.SetPath(engine::path::BezierPath(sticker ? InteractionSpot::StickerTrayPathPoints(startX, stationWorldX, length)
                                                     : InteractionSpot::TrayPathPoints(startX, stationWorldX, length)));
}

}  // namespace tw
