#include "game/state/LevelTemplates.h"

#include "engine/core/Engine.h"
#include "game/state/LevelPrefab.h"

namespace tw {

namespace {
void Register(const char* name) {
    // A template that another part of the game already registered keeps its builder.
    if (engine::Prefab::Find(name)) return;
    engine::Prefab::Register(name, [name](engine::GameObject& root) { root.AddComponent<LevelPrefab>()->templateName = name; });
}
}  // namespace

void RegisterLevelTemplates() {
    for (const char* name : {"ShopLevel", "StorageLevel", "TradeLevel", "WorkshopNewToyLevel", "WorkshopRepairLevel"})
        Register(name);
}

}  // namespace tw
