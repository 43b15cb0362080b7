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
    // A toy part's material: paint shows in its own colour, the outline can pulse.
    auto material = engine::render::Material::Create("Toon", engine::Color::white());
    material->SetFloat("_Outline", 0.0f);
    material->SetFloat("_PaintOver", 1.0f);
    material->SetColor("_OutlineColor", engine::Color(1.0f, 0.95f, 0.35f));
    // The pattern lies over the toy's own design at part strength; plain white leaves the
    // design as it is. (Once painting starts, the paint layer takes the texture slot.)
    if (data->material.pattern != "solid" || data->material.base != engine::Color::white()) {
        const engine::render::TexturePtr swatch = ItemModelBuilder::MaterialTexture(data->material);
        auto overlay = std::make_shared<engine::render::Texture2D>(*swatch);
        for (auto& texel : overlay->pixels()) texel.a = kPatternAlpha;
        overlay->MarkAllDirty();
        material->SetMainTexture(overlay);
    }
    return material;
}

}  // namespace tw
