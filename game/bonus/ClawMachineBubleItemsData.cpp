/*
 * Chooses which capsule the machine receives next and builds it from code. The choice walks a
 * shuffled list of templates, skipping prizes already in the machine and content the player owns.
 * Instantiate then assembles the chosen template: prize model, two shell halves, collider, body
 * and finally the capsule component that refers to them. The result is inert until other code
 * releases it.
 */
#include "game/bonus/ClawMachineBubleItemsData.h"

#include <algorithm>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/bonus/ClawMachineBubleItem.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/GameExtensions.h"
#include "game/state/PlayerStorage.h"

namespace tw {

namespace {
namespace r = engine::render;

// Gives a drawn child with no collider, so the capsule's parts don't add shapes to its physics
// body.
engine::GameObject* Part(engine::Transform* parent, const char* name, r::MeshPtr mesh, r::MaterialPtr material,
                         engine::vec3 pos, engine::vec3 scale = engine::vec3(1.0f)) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalScale(scale);
    go->AddComponent<r::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<r::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

r::MaterialPtr Toon(engine::Color c) {
    auto m = r::Material::Create("Toon", c);
    m->SetColor("_Outline", engine::Color(0.35f, 0.22f, 0.4f, 1.0f));
    return m;
}

// The prize inside: the content's own model when it has one, a gold coin for money, else a star.
void PrizeModel(engine::Transform* parent, ContentKey key) {
    // The model's unit of size: 0.17 * 1.25 = 0.2125. A plush's ear tops, at 0.4 + 0.09 of it,
    // reach about 0.104 and so stay within the 0.17 shell.
    const float fit = ClawMachineBubleItemsData::CapsuleRadius * 1.25f;
    if (key == ContentKey::Money) {
        auto* coin = Part(parent, "Coin", r::CreateCylinder(0.5f, 0.14f, 28), Toon(engine::Color(1.0f, 0.82f, 0.25f)),
                          {0, 0, 0}, engine::vec3(fit));
        coin->transform().SetLocalEulerAngles({90, 0, 0});
        // A child of the coin, so it takes over the coin's scale and its turn; its sizes are
        // therefore in the coin's unscaled units.
        Part(&coin->transform(), "Rim", r::CreateTorus(0.45f, 0.05f, 28, 6), Toon(engine::Color(1.0f, 0.93f, 0.55f)),
             {0, 0.07f, 0});
        return;
    }
    // A chubby little plush for a toy, a star for any other content, in a colour of its own.
    static const engine::Color kFur[] = {{1.0f, 0.62f, 0.7f}, {0.62f, 0.8f, 1.0f}, {1.0f, 0.84f, 0.42f},
                                         {0.68f, 0.9f, 0.62f}, {0.8f, 0.66f, 1.0f}, {0.98f, 0.72f, 0.52f}};
    // The remainder ties the colour to the key, so a prize looks the same whenever it is built;
    // keys that differ by six share a colour.
    const engine::Color fur = kFur[static_cast<unsigned>(key) % 6];
    const float k = fit;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (ContentKeyName(key).rfind("Toy_", 0) == 0) {
        const engine::Color light = engine::Color::Lerp(fur, engine::Color(1, 1, 1), 0.45f);
        const engine::Color dark(0.25f, 0.18f, 0.22f);
        Part(parent, "Body", r::CreateSphere(0.26f * k, 16, 10), Toon(fur), {0, -0.18f * k, 0});
        Part(parent, "Head", r::CreateSphere(0.24f * k, 16, 10), Toon(fur), {0, 0.2f * k, 0});
        Part(parent, "Snout", r::CreateSphere(0.1f * k, 10, 8), Toon(light), {0, 0.16f * k, -0.2f * k});
        for (float x : {-0.17f, 0.17f}) {
            Part(parent, "Ear", r::CreateSphere(0.09f * k, 10, 8), Toon(fur), {x * k, 0.4f * k, 0});
            Part(parent, "Eye", r::CreateSphere(0.035f * k, 8, 6), Toon(dark), {x * 0.5f * k, 0.27f * k, -0.21f * k});
        }
        return;
    }
    auto* star = Part(parent, "Star", r::CreateCone(0.3f * k, 0.22f * k, 5), Toon(fur), {0, 0.05f * k, 0});
    star->transform().SetLocalEulerAngles({-90, 0, 0});
    auto* back = Part(parent, "StarBack", r::CreateCone(0.3f * k, 0.22f * k, 5), Toon(fur), {0, 0.05f * k, 0});
    back->transform().SetLocalEulerAngles({90, 36, 0});
}
}  // namespace

// The static is set up on the first call and shared by later ones.
const ClawMachineBubleItemsData* ClawMachineBubleItemsData::asset() {
    static ResourceAsset<ClawMachineBubleItemsData> data(ResourcePath);
    return data.Value();
}

// The result points into bubleItems rather than copying templates, so it holds only while that
// vector is unchanged. The list itself keeps its order.
std::vector<const ClawCapsuleTemplate*> ClawMachineBubleItemsData::ShuffledBubbleItems() const {
    std::vector<const ClawCapsuleTemplate*> shuffled;
    for (const ClawCapsuleTemplate& t : bubleItems) shuffled.push_back(&t);
    GameExtensions::Shuffle(shuffled);
    return shuffled;
}

const ClawCapsuleTemplate* ClawMachineBubleItemsData::GetBubleItemToSpawn(
    const std::vector<engine::Ref<ClawMachineBubleItem>>& spawnedItems) const {
    for (const ClawCapsuleTemplate* t : ShuffledBubbleItems()) {
        const ContentKey key = t->itemContentKeyInsideBuble;
        const bool inMachine = std::any_of(spawnedItems.begin(), spawnedItems.end(), [key](const auto& item) {
            // A Ref whose capsule is gone counts as no match, so stale entries in the list don't
            // hold a prize back.
            return item && item->ItemContentKeyInsideBuble() == key;
        });
        // Applies to money too: while a money capsule is in the machine, a listed money template
        // is passed over.
        if (inMachine) continue;
        // Content counts as owned when it is both unlocked and obtained, the two marks a win sets.
        // Content that is unlocked but not obtained can still be offered.
        const bool owned = PlayerStorage::IsContentUnlocked(key) && PlayerStorage::IsContentObtained(key);
        if (key == ContentKey::Money || !owned) return t;
    }
    return nullptr;
}

bool ClawMachineBubleItemsData::ContainsContent(ContentKey key) const {
    return std::any_of(bubleItems.begin(), bubleItems.end(),
                       [key](const ClawCapsuleTemplate& t) { return t.itemContentKeyInsideBuble == key; });
}

ClawMachineBubleItem* ClawMachineBubleItemsData::Instantiate(const ClawCapsuleTemplate& t, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(t.name.empty() ? "Capsule" : t.name, parent);
    go->SetTag(ClawMachineBubleItem::ClawMachineToyTag);
    auto* prize = engine::GameObject::Create("Prize", &go->transform());
    PrizeModel(&prize->transform(), t.itemContentKeyInsideBuble);
    // A clear dome over a coloured cup.
    auto glass = r::Material::Create("UnlitTransparent", engine::Color(0.85f, 0.95f, 1.0f, 0.35f));
    auto* top = Part(&go->transform(), "TopCap", r::CreateSphere(CapsuleRadius, 24, 16), glass, {0, 0.01f, 0},
                     {1.0f, 1.0f, 1.0f});
    // The cup is a sphere flattened to 0.55 and lowered: its bottom lies at -0.0765 - 0.0926,
    // about -0.169, just inside the 0.17 collider.
    auto* down = Part(&go->transform(), "DownCap", r::CreateSphere(CapsuleRadius * 0.99f, 24, 16), Toon(t.shellColor),
                      {0, -CapsuleRadius * 0.45f, 0}, {1.0f, 0.55f, 1.0f});
    // The band inherits the cup's flattening, so its height is scaled by 1 / 0.55 to undo it. Its
    // offset shrinks as well: 0.136 * 0.55 = 0.0748, which less the cup's 0.0765 puts the band
    // almost at the capsule's middle.
    Part(&down->transform(), "Band", r::CreateTorus(CapsuleRadius * 0.98f, 0.018f, 28, 6),
         Toon(engine::Color::Lerp(t.shellColor, engine::Color(1, 1, 1), 0.55f)), {0, 0.8f * CapsuleRadius, 0},
         {1.0f, 1.0f / 0.55f, 1.0f});
    auto* collider = go->AddComponent<engine::physics::SphereCollider>();
    collider->SetRadius(CapsuleRadius);
    auto* body = go->AddComponent<engine::physics::Rigidbody>();
    body->SetMass(0.3f);
    body->SetIsKinematic(true);
    // SetCapture changes the kinematic flag but not gravity, so whatever drops the capsule must
    // turn gravity on as well.
    body->SetUseGravity(false);
    body->SetDrag(0.2f);
    // The felt holds a capsule where it lands: without rolling resistance capsules keep on
    // rolling to the walls, out of the claw's reach.
    body->SetAngularDrag(6.0f);
    // Added after the collider and body because the component's Awake looks both up on this
    // object.
    auto* item = go->AddComponent<ClawMachineBubleItem>();
    item->itemContentKeyInsideBuble = t.itemContentKeyInsideBuble;
    item->contentKey = t.itemContentKeyInsideBuble;
    item->topCap = top;
    item->downCap = down;
    item->itemRigidbody = body;
    item->itemCollider = collider;
    return item;
}

}  // namespace tw
