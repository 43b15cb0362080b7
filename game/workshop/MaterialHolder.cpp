#include "game/workshop/MaterialHolder.h"

#include "game/framework/ItemModelBuilder.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/StorageSettings.h"
#include "game/workshop/StationItemFactory.h"

namespace tw {

MaterialHolder* MaterialHolder::Create(ContentKey key, engine::Transform* parent) {
    auto* swatch = StationItemFactory::Create<MaterialHolder>(key, parent, StationItemFactory::Material);
    if (!swatch) return nullptr;
    swatch->material = MaterialOf(key);
    swatch->Initialize();
    return swatch;
}

engine::render::MaterialPtr MaterialHolder::MaterialOf(ContentKey key) {
    const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
    const StorageSettings::MaterialData* data = storage ? storage->FindMaterial(key) : nullptr;
    if (!data) return nullptr;
    auto material = engine::render::Material::Create("Toon", engine::Color::white());
    material->SetMainTexture(ItemModelBuilder::MaterialTexture(data->material));
    return material;
}

}  // namespace tw
