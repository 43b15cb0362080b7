/*
 * Keeps the current cheat page and its panel in static storage. Opening tears the old pair down
 * first, makes a panel object from the prefab registered under the canvas's resource path, then
 * gives the page to the canvas on it.
 */
#include "game/cheats/CheatsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/cheats/ZentrileCheatContent.h"
#include "game/state/GameManager.h"

namespace tw::cheats {

void CheatsManager::InstallInGame() {
    GameManager::CheatPanelOpener = [](GameManager& manager) {
        Initialize(std::make_shared<ZentrileCheatContent>(), manager.gameObject().scene());
    };
}

void CheatsManager::Initialize(std::shared_ptr<CheatContent> page, engine::Scene* scene) {
    Deinitialize();
    content = std::move(page);
    // The template is registered on first need; once it is found, later openings reuse it.
    if (!engine::Prefab::Find(CheatMenuCanvas::ResourcePath)) CheatMenuCanvas::RegisterTemplate();
    const engine::Prefab* prefab = engine::Prefab::Find(CheatMenuCanvas::ResourcePath);
    engine::GameObject* panel = !prefab ? nullptr : scene ? prefab->InstantiateInScene(scene) : prefab->Instantiate();
    CheatMenuCanvas* canvas = panel ? panel->GetComponent<CheatMenuCanvas>() : nullptr;
    if (!canvas) {
        engine::Log::Error("No data found with key ={0} in {1}", CheatMenuCanvas::ResourcePath, "Resources");
        return;
    }
    // Set before the canvas's Initialize, so code run from there already finds this panel through
    // Panel().
    cheatPanel = canvas;
    canvas->Initialize(content);
}

void CheatsManager::Deinitialize() {
    if (CheatMenuCanvas* panel = cheatPanel.get()) {
        // At once: the old panel must not draw or take presses beside its successor.
        panel->gameObject().SetActive(false);
        engine::Destroy(&panel->gameObject());
    }
    cheatPanel = {};
    content.reset();
}

}  // namespace tw::cheats
