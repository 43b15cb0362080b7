/*
 * Builds a customer out of primitive meshes and then runs its walks, greeting, order bubble, bids
 * and reactions. Create assembles the rig, the bubble canvas and the animator and stores
 * references to them on the component; later methods work through these references and mostly pass
 * over one that is empty. Walking is a routine that, on reaching the table, plays the arrival
 * animation and opens the order bubble, so currentOrder has to be set by then. Reactions pair a
 * tween on the mouth's blend shapes with an animator trigger. LateUpdate keeps the bubbles by the
 * head as the customer moves.
 */
#include "game/shop/Customer.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shop/CustomerAnimator.h"
#include "game/shop/InstagramController.h"
#include "game/shop/Person.h"
#include "game/shop/PhoneCamera.h"
#include "game/shop/ReferencePictures.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
using engine::vec3;
namespace r = engine::render;

// One generator serves all customers, seeded on first use, so the random choices differ from run
// to run.
std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}
// The upper end is left out: RandomInt(1, 4) gives 1, 2 or 3. The first argument must be below the
// second, or the distribution has no valid range.
int RandomInt(int from, int toExclusive) {
    return std::uniform_int_distribution<int>(from, toExclusive - 1)(Rng());
}

const Color kOutline(0.35f, 0.22f, 0.4f, 1.0f);

// Makes one coloured mesh under the parent. A new material is created for each part, so
// recolouring one does not touch the others.
GameObject* Part(engine::Transform* parent, const char* name, r::MeshPtr mesh, Color color, vec3 pos,
                 vec3 scale = vec3(1.0f), vec3 euler = vec3(0.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalScale(scale);
    go->transform().SetLocalEulerAngles(euler);
    go->AddComponent<r::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto mat = r::Material::Create("Toon", color);
    mat->SetColor("_Outline", kOutline);
    go->AddComponent<r::MeshRenderer>()->SetSharedMaterial(mat);
    return go;
}

// An empty node to turn about. Meshes hang from it at an offset, so rotating the node swings a leg
// from the hip or an arm from the shoulder.
GameObject* Pivot(engine::Transform* parent, const char* name, vec3 pos) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    return go;
}

// A mouth: a soft ribbon whose corners the two blend shapes pull down (0, sad) or up (1, smile).
r::MeshPtr MouthMesh() {
    // Thirteen columns of two vertices, bottom then top, form twelve quads. The deltas are pushed
    // in step with the positions, since a blend shape needs one for each vertex.
    auto mesh = std::make_shared<r::Mesh>();
    mesh->name = "Mouth";
    const int n = 12;
    const float halfWidth = 0.13f, thickness = 0.035f;
    r::BlendShape sad{"Sad", {}, {}}, smile{"Smile", {}, {}};
    for (int i = 0; i <= n; ++i) {
        const float u = -1.0f + 2.0f * i / n;
        const float x = u * halfWidth;
        // Zero in the middle and 1 at both corners, so the curve is a parabola and the mouth stays
        // symmetrical.
        const float bend = u * u;
        for (int side = 0; side < 2; ++side) {
            const float y = side == 0 ? -thickness * 0.5f : thickness * 0.5f;
            mesh->positions.push_back({x, y - 0.015f * (1.0f - bend), 0.0f});
            mesh->normals.push_back({0, 0, -1});
            mesh->uvs.push_back({0.5f + u * 0.5f, static_cast<float>(side)});
            // At full weight the sad corners move by -0.06 + 0.015 = -0.045 and the middle by
            // +0.015. For the smile the corners rise by 0.055 and the middle sinks by 0.02.
            sad.deltaPositions.push_back({0.0f, -0.06f * bend + 0.015f, 0.0f});
            smile.deltaPositions.push_back({0.0f, 0.075f * bend - 0.02f, 0.0f});
        }
    }
    for (int i = 0; i < n; ++i) {
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        // Two triangles, then the same two wound the other way, so the thin ribbon can be seen
        // from both sides.
        for (uint32_t idx : {a, c, b, b, c, d, a, b, c, b, d, c}) mesh->indices.push_back(idx);
    }
    // This order gives the indices that SetFace is called with; swapping the two would turn smiles
    // into frowns.
    mesh->blendShapes = {sad, smile};
    return mesh;
}

// Hair is a sphere slightly wider than the head and shifted back, so the face still shows in
// front: for the bun the hair reaches z = -0.06 + 0.525 = 0.465, the face 0.5. A style number
// without a case gets short hair.
void BuildHair(engine::Transform* head, const CustomerLook& look) {
    const Color hair = look.hair;
    switch (look.hairStyle) {
        case 1:  // bun
            Part(head, "Hair", r::CreateSphere(0.5f, 24, 16), hair, {0, 0.1f, -0.06f}, {1.1f, 0.95f, 1.05f});
            Part(head, "Bun", r::CreateSphere(0.2f, 20, 14), hair, {0, 0.55f, -0.1f});
            break;
        case 2:  // pigtails
            Part(head, "Hair", r::CreateSphere(0.5f, 24, 16), hair, {0, 0.1f, -0.06f}, {1.1f, 0.95f, 1.05f});
            for (float x : {-0.5f, 0.5f})
                Part(head, "Pigtail", r::CreateSphere(0.17f, 16, 12), hair, {x, -0.05f, -0.05f});
            break;
        case 3:  // cap
            Part(head, "Hair", r::CreateSphere(0.5f, 24, 16), hair, {0, 0.04f, -0.08f}, {1.08f, 0.9f, 1.04f});
            // The cap takes the colour of the clothes. Its top, at about 0.2 + 0.32 = 0.52, just
            // clears the hair beneath, which ends at 0.04 + 0.45 = 0.49.
            Part(head, "Cap", r::CreateSphere(0.52f, 24, 16), look.top, {0, 0.2f, -0.02f},
                 {1.02f, 0.62f, 1.02f});
            Part(head, "Brim", r::CreateRoundedBox({0.62f, 0.06f, 0.36f}, 0.03f), look.top, {0, 0.3f, 0.42f},
                 vec3(1.0f), {-8, 0, 0});
            break;
        default:  // short
            Part(head, "Hair", r::CreateSphere(0.5f, 24, 16), hair, {0, 0.14f, -0.07f},
                 {1.07f, 0.85f, 1.02f});
            break;
    }
}
}  // namespace

// The two walks to the table take 1.5 s and the others 3.5 s. The time is fixed whatever the
// path's length, so a longer path means a faster walk.
float Customer::WalkSeconds(MovingType type) {
    return type == MovingType::ToTable || type == MovingType::ToTableWithBrokenToy ? 1.5f : 3.5f;
}

std::string Customer::GreetingTrigger(bool isMale, int n) {
    // Men use variants 1 to 3 and women 4 to 6. The double modulo keeps a negative count in range:
    // n = -1 gives 2, thus "Greetings_3" for a man, while n = 4 gives "Greetings_2".
    const int variant = (isMale ? 1 : 4) + ((n % 3) + 3) % 3;
    return "Greetings_" + std::to_string(variant);
}

Customer* Customer::Create(const CustomerLook& look, engine::Transform* parent, const vec3& position,
                           const engine::quat& rotation) {
    GameObject* root = GameObject::Create(look.name.empty() ? "Customer" : look.name, parent);
    root->SetTag("Customer");
    // Position and rotation are set in world space after parenting, so the parent's own placement
    // does not shift the customer.
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    root->AddComponent<Person>();
    auto* t = &root->transform();
    GameObject* rig = Pivot(t, "Rig", {0, 0, 0});
    auto* rt = &rig->transform();
    // Width stretches body parts sideways and height moves or stretches them upwards. The head is
    // only raised, not scaled, so it has the same size on all figures.
    const float w = look.width, h = look.height;

    // Legs and shoes.
    for (float x : {-0.2f, 0.2f}) {
        GameObject* leg = Pivot(rt, x < 0 ? "LegL" : "LegR", {x * w, 0.72f * h, 0});
        Part(&leg->transform(), "Leg", r::CreateCapsule(0.17f, 0.72f * h, 1, 16, 6), look.bottom,
             {0, -0.33f * h, 0});
        Part(&leg->transform(), "Shoe", r::CreateSphere(0.18f, 16, 12), Color(0.32f, 0.27f, 0.35f),
             {0, -0.66f * h, 0.06f}, {1.0f, 0.65f, 1.3f});
    }
    // Chubby body with a lighter belly.
    Part(rt, "Body", r::CreateSphere(0.5f, 28, 20), look.top, {0, 1.15f * h, 0}, {1.25f * w, 1.3f * h, 1.0f});
    // The belly is smaller but set forward: it reaches z = 0.2 + 0.35 = 0.55 against the body's
    // 0.5, so it shows only in front.
    Part(rt, "Belly", r::CreateSphere(0.5f, 24, 16), Color::Lerp(look.top, Color(1, 1, 1), 0.35f),
         {0, 1.05f * h, 0.2f}, {0.85f * w, 0.9f * h, 0.7f});
    // Arms hang from the shoulders; hands at their ends.
    GameObject* hands[2] = {};
    for (int side = 0; side < 2; ++side) {
        // The shoulders sit almost on the body's edge, whose half width is 0.625 times w. Side 0
        // is the left and side 1 the right, and the hands are kept in that order for the toy point
        // and the phone.
        const float x = (side == 0 ? -0.62f : 0.62f) * w;
        GameObject* arm = Pivot(rt, side == 0 ? "ArmL" : "ArmR", {x, 1.5f * h, 0});
        Part(&arm->transform(), "Arm", r::CreateCapsule(0.14f, 0.62f, 1, 16, 6), look.top, {0, -0.26f, 0});
        hands[side] =
            Part(&arm->transform(), "Hand", r::CreateSphere(0.14f, 16, 12), look.skin, {0, -0.6f, 0});
    }
    // Head: big and round, eyes with a shine, rosy cheeks, the skinned mouth.
    GameObject* head = Pivot(rt, "Head", {0, 2.12f * h, 0});
    auto* ht = &head->transform();
    Part(ht, "Face", r::CreateSphere(0.5f, 28, 20), look.skin, {0, 0, 0});
    for (float x : {-0.17f, 0.17f}) {
        Part(ht, "Eye", r::CreateSphere(0.075f, 14, 10), Color(0.2f, 0.15f, 0.22f), {x, 0.04f, 0.44f},
             {1.0f, 1.25f, 0.6f});
        // The shine is shifted the same way on both eyes rather than mirrored, as if lit from one
        // side.
        Part(ht, "EyeShine", r::CreateSphere(0.025f, 8, 6), Color(1, 1, 1), {x + 0.025f, 0.08f, 0.49f});
        Part(ht, "Cheek", r::CreateSphere(0.085f, 14, 10), Color(1.0f, 0.62f, 0.66f),
             {x * 1.75f, -0.1f, 0.4f}, {1.0f, 0.65f, 0.4f});
    }
    if (look.isMale)
        Part(ht, "Nose", r::CreateSphere(0.07f, 12, 8),
             Color::Lerp(look.skin, Color(0.9f, 0.5f, 0.45f), 0.3f), {0, -0.04f, 0.5f});
    GameObject* mouth = GameObject::Create("Mouth", ht);
    mouth->transform().SetLocalPosition({0, -0.2f, 0.47f});
    // The mouth needs the skinned renderer because SetFace works through blend shape weights.
    auto* face = mouth->AddComponent<r::SkinnedMeshRenderer>();
    face->SetSharedMesh(MouthMesh());
    face->SetSharedMaterial(r::Material::Create("Toon", Color(0.55f, 0.22f, 0.28f)));
    BuildHair(ht, look);
    GameObject* anchor = Pivot(ht, "BubbleAnchor", {0.55f, 0.55f, 0});

    // Where the toy is held: in front of the chest (a man's hands hold it through a child
    // point), in the right hand for the selfie; the phone waits hidden in the left hand.
    GameObject* twoHands = Pivot(rt, "ToyPointTwoHands", {0, 1.35f * h, 0.62f});
    if (look.isMale) Pivot(&twoHands->transform(), "ToyPoint", {0, 0.04f, 0.02f});
    GameObject* oneHand = Pivot(&hands[1]->transform(), "ToyPointOneHand", {0, -0.05f, 0.12f});
    GameObject* phone =
        Part(&hands[0]->transform(), "Phone", r::CreateRoundedBox({0.14f, 0.26f, 0.035f}, 0.02f),
             Color(0.3f, 0.32f, 0.45f), {0, -0.08f, 0.1f});
    // Stays hidden until TakePhoto switches it on.
    phone->SetActive(false);

    // The screen canvas following the head: the order bubble and the two bid bubbles.
    GameObject* canvasGo = engine::ui::Canvas::Create("CustomerCanvas", 40);
    // As a child of the customer, the canvas belongs to its hierarchy and goes with it.
    canvasGo->transform().SetParent(t, false);
    using engine::ui::RectTransform;
    auto makeBubble = [&](const char* name, engine::vec2 size, engine::vec2 pivot) {
        GameObject* go = RectTransform::CreateUIObject(name, &canvasGo->transform());
        auto* rect = go->GetComponent<RectTransform>();
        // Anchored to the canvas's lower left corner, so the anchored position is a point in
        // canvas units, which is what LateUpdate writes.
        rect->SetAnchors({0, 0}, {0, 0});
        // The pivot decides which way the bubble grows from the head: x = 0 to the right, x = 1 to
        // the left.
        rect->SetPivot(pivot);
        rect->SetSizeDelta(size);
        // Drawn in order: the soft shadow (the bubble's own image), the tail, then the face.
        auto* shadow = go->AddComponent<engine::ui::Image>();
        shadow->SetSprite(engine::ui::ProceduralSprites::RoundedRect(64));
        shadow->type = engine::ui::Image::Type::Sliced;
        shadow->SetColor(Color(0.45f, 0.35f, 0.55f, 0.3f));
        shadow->raycastTarget = false;
        auto* tail = RectTransform::CreateUIObject("Tail", &go->transform());
        auto* trt = tail->GetComponent<RectTransform>();
        trt->SetAnchors({pivot.x, 0}, {pivot.x, 0});
        // The tail hangs from the bottom corner on the pivot's side and is moved inwards from it.
        // LateUpdate starts from this same offset and finds the tail by its name.
        trt->SetAnchoredPosition({pivot.x < 0.5f ? BidTailInset : -BidTailInset, 6});
        trt->SetSizeDelta({60, 60});
        auto* timg = tail->AddComponent<engine::ui::Image>();
        timg->SetSprite(engine::ui::ProceduralSprites::Circle(64));
        timg->SetColor(Color(1, 1, 1, 1));
        timg->raycastTarget = false;
        auto* faceGo = RectTransform::CreateUIObject("Face", &go->transform());
        auto* frt = faceGo->GetComponent<RectTransform>();
        frt->SetStretch();
        frt->SetAnchoredPosition({0, 10});
        auto* img = faceGo->AddComponent<engine::ui::Image>();
        img->SetSprite(engine::ui::ProceduralSprites::RoundedRect(64));
        img->type = engine::ui::Image::Type::Sliced;
        img->SetColor(Color(1, 1, 1, 1));
        img->raycastTarget = false;
        return go;
    };
    GameObject* bubble = makeBubble("OrderBubble", {330, 330}, {0.0f, 0.0f});
    auto* group = bubble->AddComponent<engine::ui::CanvasGroup>();
    // The order bubble is active but transparent from the start; ShowPopUp only has to raise its
    // alpha.
    group->SetAlpha(0.0f);
    group->blocksRaycasts = false;
    GameObject* picture = RectTransform::CreateUIObject("ReferenceImage", &bubble->transform());
    auto* prt = picture->GetComponent<RectTransform>();
    prt->SetStretch();
    // On a stretched rectangle a negative size is a margin: 22 units on each side, leaving 286 of
    // the bubble's 330. The shift by 10 below matches that of the bubble's face.
    prt->SetSizeDelta({-44, -44});
    prt->SetAnchoredPosition({0, 10});
    auto* pimg = picture->AddComponent<engine::ui::Image>();
    pimg->SetColor(Color(1, 1, 1, 1));
    pimg->preserveAspect = true;
    pimg->raycastTarget = false;

    auto* bids = root->AddComponent<CustomerBidCanvasController>();
    for (int side = 0; side < 2; ++side) {
        GameObject* bid =
            makeBubble(side == 0 ? "LeftBid" : "RightBid", {300, 130}, {side == 0 ? 1.0f : 0.0f, 0.0f});
        GameObject* label = RectTransform::CreateUIObject("Text", &bid->transform());
        label->GetComponent<RectTransform>()->SetStretch();
        auto* text = label->AddComponent<engine::ui::Text>();
        text->SetFontSize(64);
        text->alignment = engine::ui::TextAnchor::MiddleCenter;
        text->SetColor(Color(0.35f, 0.25f, 0.45f));
        text->raycastTarget = false;
        bid->SetActive(false);
        (side == 0 ? bids->leftCanvas : bids->rightCanvas) = bid;
        (side == 0 ? bids->leftCanvasText : bids->rightCanvasText) = text;
    }

    auto* animator = root->AddComponent<engine::anim::Animator>();
    animator->SetController(CustomerAnimator::Controller());
    auto* customer = root->AddComponent<Customer>();
    customer->customerBidCanvasController = bids;
    customer->phone = phone;
    customer->faceMeshRenderer = face;
    customer->toyPointTwoHands = twoHands;
    customer->toyPointOneHand = oneHand;
    customer->popUpCanvasGroup = group;
    customer->referenceImage = pimg;
    customer->bubbleAnchor = anchor;
    customer->canvasRoot = canvasGo;
    customer->isMale = look.isMale;
    customer->customerAnimator = animator;
    // Called once the references are filled in, so Awake finds the animator already given. Running
    // it again does no more than draw another random offset.
    customer->Awake();
    return customer;
}

// The lookup serves a component that was given no animator. The offset is drawn for each customer,
// from 0 up to but not including 0.99.
void Customer::Awake() {
    if (!customerAnimator) customerAnimator = GetComponent<engine::anim::Animator>();
    if (engine::anim::Animator* a = customerAnimator.get())
        a->SetFloat("RandomOffset", std::uniform_real_distribution<float>(0.0f, 0.99f)(Rng()));
}

void Customer::LateUpdate() {
    // The bubbles follow the head on screen.
    engine::GameObject* anchor = bubbleAnchor.get();
    engine::GameObject* canvasGo = canvasRoot.get();
    r::Camera* camera = r::Camera::main();
    if (!anchor || !canvasGo || !camera) return;
    auto* canvas = canvasGo->GetComponent<engine::ui::Canvas>();
    // Turns screen pixels into canvas units: at a factor of 2, pixel 1080 is unit 540. A missing
    // canvas or a factor of 0 falls back to 1, which also avoids dividing by zero.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    const vec3 screen = camera->WorldToScreenPoint(anchor->transform().position());
    const engine::vec2 at(screen.x / scale, screen.y / scale);
    const CustomerBidCanvasController* bids = customerBidCanvasController.get();
    const engine::GameObject* leftBid = bids ? bids->leftCanvas.get() : nullptr;
    const engine::GameObject* rightBid = bids ? bids->rightCanvas.get() : nullptr;
    // Without a canvas the size is zero, which makes KeepOnScreen's ranges empty and leaves the
    // position unchanged.
    const engine::vec2 canvasSize = canvas ? canvas->size() : engine::vec2(0.0f);
    for (auto* child : canvasGo->transform().children()) {
        auto* rect = child->gameObject().GetComponent<engine::ui::RectTransform>();
        if (!rect) continue;
        const bool bid = &child->gameObject() == leftBid || &child->gameObject() == rightBid;
        // The order bubble follows the head exactly; only the bid bubbles are held inside the
        // screen.
        if (!bid) {
            rect->SetAnchoredPosition(at);
            continue;
        }
        const engine::vec2 placed = KeepOnScreen(at, *rect, canvasSize);
        rect->SetAnchoredPosition(placed);
        // A bubble slid inwards keeps its tail by the bidder, as far as its bottom edge reaches.
        if (engine::Transform* tail = child->Find("Tail"))
            if (auto* trt = tail->gameObject().GetComponent<engine::ui::RectTransform>()) {
                const bool fromLeft = rect->pivot().x < 0.5f;
                const float width = rect->sizeDelta().x;
                // The tail moves against the slide: if the bubble was pushed 40 units to the
                // right, at.x - placed.x is -40 and the tail goes 40 to the left, back under the
                // bidder. With no slide this is the offset set in Create.
                const float x = (fromLeft ? BidTailInset : -BidTailInset) + (at.x - placed.x);
                // The range is measured from the pivot's edge, so for a bubble growing to the left
                // both limits are negative.
                const float lo = fromLeft ? BidTailInset : BidTailInset - width;
                const float hi = fromLeft ? width - BidTailInset : -BidTailInset;
                // std::clamp must not be given a lower limit above the upper one, which a very
                // narrow bubble would cause.
                trt->SetAnchoredPosition({hi >= lo ? std::clamp(x, lo, hi) : x, trt->anchoredPosition().y});
            }
    }
}

engine::vec2 Customer::KeepOnScreen(engine::vec2 at, const engine::ui::RectTransform& bubble, engine::vec2 canvasSize) {
    // A bidder at the edge of the hall still shows the whole bid: the bubble slides inwards
    // (its face sits BidFaceLift above the rectangle).
    const engine::vec2 size = bubble.sizeDelta();
    const engine::vec2 pivot = bubble.pivot();
    // The limits are for the pivot point, not the bubble's edges. For a 300 wide bubble on a 1080
    // wide canvas, pivot x = 0 allows from the margin up to 780 less the margin, and pivot x = 1
    // from 300 plus the margin up to 1080 less the margin.
    const engine::vec2 low(pivot.x * size.x + BidScreenMargin, pivot.y * size.y + BidScreenMargin);
    const engine::vec2 high(canvasSize.x - (1.0f - pivot.x) * size.x - BidScreenMargin,
                            canvasSize.y - (1.0f - pivot.y) * size.y - BidFaceLift - BidScreenMargin);
    // Each axis is checked by itself; where the bubble is too large for the canvas, that
    // coordinate is left as it was.
    if (high.x >= low.x) at.x = std::clamp(at.x, low.x, high.x);
    if (high.y >= low.y) at.y = std::clamp(at.y, low.y, high.y);
    return at;
}

void Customer::Trigger(const std::string& name) {
    // The name is recorded even when there is no animator to receive it.
    lastTrigger_ = name;
    if (engine::anim::Animator* a = customerAnimator.get()) a->SetTrigger(name);
}

void Customer::MoveOnPath(Path path, MovingType movingType) {
    // Indexed by the value of MovingType, so the entries must follow the order of that enum and
    // grow with it.
    static const char* triggers[] = {"Move", "Move", "MoveWithToy", "MoveWithBrokenToy"};
    StartRoutine(Walk(std::move(path), triggers[static_cast<int>(movingType)], WalkSeconds(movingType),
                      movingType, false));
}

void Customer::Leave(Path leavePath) {
    // Leaving has its own duration of 2.3 s. The moving type passed here has no effect on the end
    // of the walk, because the leaving flag returns before it is looked at.
    StartRoutine(Walk(std::move(leavePath), "AuctionLeave", 2.3f, MovingType::FromTableWithoutToy, true));
}

// The path and trigger are taken by value because the routine goes on over many frames after its
// caller has returned.
engine::Routine Customer::Walk(Path path, std::string trigger, float duration, MovingType type,
                               bool leaving) {
    walking_ = true;
    Trigger(trigger);
    float elapsed = 0.0f;
    // The exact comparison does end the loop: std::min returns duration itself once the time is
    // used up.
    while (elapsed != duration) {
        // With no path or an empty one the customer stands still, but the time still passes and
        // the arrival steps still follow.
        if (path && path->segmentCount() > 0) {
            const float t = elapsed / duration;
            transform().SetPosition(path->GetPointAtTime(t));
            transform().SetRotation(path->GetRotationAtTime(t));
        }
        elapsed = std::min(duration, elapsed + engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
    walking_ = false;
    if (leaving) co_return;
    if (type == MovingType::ToTable) {
        Greet();
        ShowPopUp();
    } else if (type == MovingType::ToTableWithBrokenToy) {
        Trigger("IdleWithBrokenToy");
        ShowPopUp();
    }
}

void Customer::Greet() {
    const char* key = isMale ? MaleAnimationIndexKey : FemaleAnimationIndexKey;
    // The counter is stored in the prefs, one for men and one for women, so successive customers
    // go through the three greetings in turn, even after a restart. The old value picks the
    // greeting: 0, 1, 2 give variants 1, 2, 3 for men.
    const int n = engine::Prefs::GetInt(key, 0);
    engine::Prefs::SetInt(key, n + 1);
    Trigger(GreetingTrigger(isMale, n));
}

void Customer::ShowPopUp() {
    // Only these two order types set a picture; for others the image keeps what it had, though the
    // bubble still fades in.
    if (currentOrder.orderType == CustomersOrder::OrderType::ToyOrder ||
        currentOrder.orderType == CustomersOrder::OrderType::ToyRepair)
        if (engine::ui::Image* image = referenceImage.get())
            image->SetSprite(ReferencePictures::Get(currentOrder));
    engine::ui::CanvasGroup* group = popUpCanvasGroup.get();
    if (!group) return;
    engine::tween::To([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f,
                      PopUpFadeSeconds)
        .SetTarget(*group);
}

// Shape 0 is the sad mouth and 1 the smile; the callers use weights from 0 to 100.
void Customer::SetFace(int shape, float weight) {
    if (r::SkinnedMeshRenderer* face = faceMeshRenderer.get()) face->SetBlendShapeWeight(shape, weight);
}

engine::Routine Customer::ShowGoodEmotion() {
    // The customer may be destroyed during a wait, so the Ref is tested after each one before any
    // member is used; the tween's callback does the same.
    engine::Ref<Customer> self(this);
    engine::tween::Float(0.0f, 100.0f, 0.8f, [self](float v) {
        if (self) self->SetFace(1, v);
    }).SetTarget(gameObject());
    // The clapping starts while the 0.8 s smile is still growing and stops 1 s later, 1.2 s after
    // the start.
    co_await engine::Seconds(0.2f);
    if (!self) co_return;
    Trigger("StartClapping");
    co_await engine::Seconds(1.0f);
    if (!self) co_return;
    Trigger("StopClapping");
}

engine::Routine Customer::ShowNeutralEmotion() {
    engine::Ref<Customer> self(this);
    engine::tween::Float(0.0f, 50.0f, 0.8f, [self](float v) {
        if (!self) return;
        // Both shapes at half weight nearly cancel: the corners move by (-0.045 + 0.055) / 2 =
        // 0.005 and the middle by -0.0025, so the mouth stays close to its rest shape.
        self->SetFace(0, v);
        self->SetFace(1, v);
    }).SetTarget(gameObject());
    co_await engine::Seconds(0.5f);
    if (!self) co_return;
    Trigger("NeutralToyReaction_0");
}

engine::Routine Customer::ShowBadEmotion() {
    engine::Ref<Customer> self(this);
    // A smile left from before is removed at once, as it would otherwise cancel most of the sad
    // shape.
    SetFace(1, 0.0f);
    engine::tween::Float(0.0f, 100.0f, 0.8f, [self](float v) {
        if (self) self->SetFace(0, v);
    }).SetTarget(gameObject());
    co_await engine::Seconds(0.2f);
    if (!self) co_return;
    // The draw is 0 or 1, so the two bad reactions are equally likely.
    Trigger(RandomInt(0, 2) == 0 ? "BadToyReaction_0" : "BadToyReaction_1");
}

void Customer::TakePhoto(PhoneCamera& phoneCamera, engine::GameObject& toy) {
    engine::GameObject* hand = toyPointOneHand.get();
    // Keeps the toy's place in the world while changing its parent; the tween below then glides it
    // to the hand's point instead of letting it jump there.
    if (hand) toy.transform().SetParent(&hand->transform(), true);
    if (engine::GameObject* p = phone.get()) p->SetActive(true);
    Trigger("Selfie");
    // The path relies on the names Create gives to the nodes. If the head is not found, the camera
    // is given only the toy to aim at.
    engine::Transform* head = transform().Find("Rig/Head");
    phoneCamera.AimNextShotAt(toy, head ? &head->gameObject() : nullptr);
    engine::Ref<PhoneCamera> camera(&phoneCamera);
    engine::tween::Sequence(gameObject())
        .Append(engine::tween::LocalMove(toy.transform(), vec3(0.0f), 0.3f))
        .AppendInterval(0.5f)
        .AppendCallback([camera] {
            if (PhoneCamera* c = camera.get()) InstagramController::TakeScreenshotOnFeed(*c, Day::Task::ToyOrder);
        });
}

void Customer::ShowOffer(float moneyAmount) {
    if (CustomerBidCanvasController* bids = customerBidCanvasController.get()) bids->ShowOffer(moneyAmount);
    // The hand goes up even if there is no bid canvas to show the amount.
    Trigger("RaiseHand");
}

void Customer::HideOffer(Path leavePath) {
    if (CustomerBidCanvasController* bids = customerBidCanvasController.get()) bids->HideOffer();
    // An empty path means that the bidder stays: the bubble is hidden and no walk starts.
    if (leavePath) Leave(std::move(leavePath));
}

void Customer::Cheers() {
    // Picks clapping variant 1 or 2, as the upper bound is left out.
    Trigger("Clapping_" + std::to_string(RandomInt(1, 3)));
}

void Customer::SelfCheers() {
    Trigger("SelfCheering_2");
}

void Customer::PoseWithToy() {
    // Men get poses 4 to 6 and women 1 to 3, the reverse of the split used for greetings.
    Trigger("PoseWithToy_" + std::to_string(isMale ? RandomInt(4, 7) : RandomInt(1, 4)));
}

}  // namespace tw
