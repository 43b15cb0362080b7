/*
 * Builds the scene object for a content key from its catalogue entry. BuildModel() gives the bare
 * model, and Create() adds the item component and a drag collider to it. Both return null when
 * there is nothing to build, so callers have to test the result.
 */
#include "game/state/ContentItemFactory.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/framework/ItemModelBuilder.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/ContentItem.h"
#include "game/state/GameExtensions.h"
#include "game/state/StorageSettings.h"

namespace tw {

bool ContentItemFactory::IsBathBomb(ContentKey key) {
    return ContentKindOf(key) == ContentKind::BathBomb;
}

engine::GameObject* ContentItemFactory::BuildModel(ContentKey key, engine::Transform* parent) {
    const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
    // Missing settings give null without a log line.
    if (!storage) return nullptr;
    engine::GameObject* model = nullptr;
    if (GameExtensions::IsToy(key)) {
        const StorageSettings::ToyData* toy = storage->FindToy(key);
        // Toys are instantiated from a registered prefab, while the other kinds are built from
        // their catalogue data. A missing entry and a missing prefab end in the same error.
        const engine::Prefab* prefab = toy ? engine::Prefab::Find(toy->toy) : nullptr;
        if (!prefab) {
            engine::Log::Error("No data found with key ={} in {}", ContentKeyName(key), "StorageSettings");
            return nullptr;
        }
        model = prefab->Instantiate(parent);
    } else if (GameExtensions::IsTexture(key)) {
        // A key of a known kind without an entry leaves `model` null and logs nothing; the error
        // in the last branch is for keys that match no kind and no layout marker.
        if (const auto* t = storage->FindMaterial(key)) model = ItemModelBuilder::MaterialSwatch(t->material, parent);
    } else if (GameExtensions::IsColorPainter(key)) {
        if (const auto* t = storage->FindPainter(key)) model = ItemModelBuilder::SprayBottle(t->look, parent);
    } else if (GameExtensions::IsCanColorPainter(key)) {
        if (const auto* t = storage->FindCanPainter(key)) model = ItemModelBuilder::PaintCan(t->look, parent);
    } else if (IsBathBomb(key)) {
        if (const auto* t = storage->FindBathBomb(key)) model = ItemModelBuilder::BathBomb(t->look, parent);
    } else if (GameExtensions::IsSticker(key)) {
        if (const auto* t = storage->FindSticker(key)) model = ItemModelBuilder::Sticker(t->look, parent);
    } else if (GameExtensions::IsAccesoir(key)) {
        if (const auto* t = storage->FindAccesoir(key)) model = ItemModelBuilder::Accessory(t->parts, parent);
    } else if (const auto* t = storage->FindLayoutMarker(key)) {
        model = t->visible ? ItemModelBuilder::Border(t->size, t->color, parent) : ItemModelBuilder::Spacer(t->size, parent);
    } else {
        engine::Log::Error("No data found with key ={} in {}", ContentKeyName(key), "StorageSettings");
    }
    // Replaces the name the prefab or builder gave, so the object carries its key's name.
    if (model) model->SetName(ContentKeyName(key));
    return model;
}

ContentItem* ContentItemFactory::Create(ContentKey key, engine::Transform* parent) {
    engine::GameObject* model = BuildModel(key, parent);
    if (!model) return nullptr;
    auto* item = model->AddComponent<ContentItem>();
    item->contentKey = key;
    const engine::Bounds bounds = ItemModelBuilder::LocalBounds(*model);
    auto* collider = model->AddComponent<engine::physics::BoxCollider>();
    collider->SetCenter(bounds.center);
    // Each axis is at least 0.05, so a flat model can still be hit: 0.4 x 0.4 x 0.01 becomes 0.4 x
    // 0.4 x 0.05, around the same centre.
    collider->SetSize(glm::max(bounds.size(), engine::vec3(0.05f)));
    item->dragCollider = collider;
    return item;
}

}  // namespace tw
