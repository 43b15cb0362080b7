/*
 * Sets the collection room up in two steps: Awake raises the interface and replaces the global fog
 * settings, and Start then asks for unused assets to be released.
 */
#include "game/shop/ToyCollectionController.h"

#include "engine/core/Resources.h"
#include "engine/render/RenderSettings.h"
#include "game/ui/UIController.h"

namespace tw {

const engine::Color ToyCollectionController::FogColor{0.5529412f, 0.3607843f, 0.8117647f, 1.0f};

void ToyCollectionController::Awake() {
    // Without a UIController the interface step is skipped, but the fog is still set.
    if (UIController* ui = UIController::Instance()) {
        ui->ShowAllUI();
        ui->ShowCollectLevelUI();
    }
    engine::render::RenderSettings::SetFog(true);
    engine::render::RenderSettings::SetFogColor(FogColor);
    engine::render::RenderSettings::SetFogStartDistance(FogStart);
    engine::render::RenderSettings::SetFogEndDistance(FogEnd);
}

void ToyCollectionController::Start() { engine::Resources::UnloadUnusedAssets(); }

}  // namespace tw
