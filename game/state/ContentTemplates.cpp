#include "game/state/ContentTemplates.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ItemModelBuilder.h"
#include "game/state/PaidItem.h"
#include "game/state/RewardedVideoContent.h"
#include "game/state/StorageSettings.h"

namespace tw {

namespace {

using engine::GameObject;
using engine::vec3;

// The tag sits at the item's foot, towards the camera; the lock over the item's middle.
constexpr vec3 kTagPosition{0.0f, -0.12f, -0.42f};
constexpr vec3 kLockPosition{0.0f, 0.5f, -0.42f};

void Shape(GameObject& parent, const char* shape, engine::Color color, vec3 position, vec3 scale) {
    GameObject* go = GameObject::Create(shape, &parent.transform());
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalScale(scale);
    go->AddComponent<engine::render::MeshFilter>()->SetSharedMesh(ItemModelBuilder::PartMesh(shape));
    go->AddComponent<engine::render::MeshRenderer>()->SetSharedMaterial(engine::render::Material::Create("Toon", color));
}

// A chubby round body with ears and eyes, in a colour of its name; about one unit tall.
void BuildPlaceholderToy(GameObject& root, const std::string& name) {
    static constexpr engine::Color kColours[] = {
        {1.0f, 0.62f, 0.70f}, {0.60f, 0.82f, 1.0f}, {1.0f, 0.86f, 0.45f}, {0.72f, 0.64f, 0.98f}, {0.55f, 0.90f, 0.72f}};
    const engine::Color body = kColours[std::hash<std::string>{}(name) % 5];
    GameObject* model = GameObject::Create("Model", &root.transform());
    Shape(*model, "sphere", body, vec3(0.0f, 0.42f, 0.0f), vec3(0.8f, 0.84f, 0.74f));
    Shape(*model, "sphere", engine::Color{1.0f, 0.95f, 0.9f}, vec3(0.0f, 0.32f, -0.24f), vec3(0.44f, 0.4f, 0.3f));
    for (float x : {-0.24f, 0.24f}) {
        Shape(*model, "sphere", body, vec3(x, 0.86f, 0.0f), vec3(0.22f, 0.26f, 0.18f));
        Shape(*model, "sphere", engine::Color{0.15f, 0.12f, 0.18f}, vec3(x * 0.55f, 0.56f, -0.33f), vec3(0.1f));
    }
}

}  // namespace

void ContentTemplates::Register() {
    engine::Prefab::Register(PriceTag, [](GameObject& root) {
        root.transform().SetLocalPosition(kTagPosition);
        root.AddComponent<PaidItem>();
    });
    engine::Prefab::Register(VideoLock, [](GameObject& root) {
        auto* lock = root.AddComponent<RewardedVideoContent>();
        GameObject* badge = ItemModelBuilder::VideoLockBadge(&root.transform());
        badge->transform().SetLocalPosition(kLockPosition);
        // The badge is what the player taps.
        badge->AddComponent<engine::physics::BoxCollider>()->SetSize(vec3(0.7f, 0.7f, 0.15f));
        lock->visualLock = badge;
        if (AddLockTrigger) AddLockTrigger(root);
    });
    engine::Prefab::Register(NewMarker, [](GameObject& root) { ItemModelBuilder::NewStar(&root.transform()); });
}

void ContentTemplates::RegisterPlaceholderToys() {
    const StorageSettings* storage = engine::Assets::TryLoad<StorageSettings>(StorageSettings::ResourcePath);
    if (!storage) return;
    for (const StorageSettings::ToyData& toy : storage->allToysData) {
        if (toy.toy.empty() || engine::Prefab::Find(toy.toy)) continue;
        const std::string name = toy.toy;
        engine::Prefab::Register(name, [name](GameObject& root) { BuildPlaceholderToy(root, name); });
    }
}

}  // namespace tw
