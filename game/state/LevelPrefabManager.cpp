/*
 * Keeps at most one level root alive: both create methods destroy the old root before building the
 * next. CreateLevel takes its template from GameConfig, listens for the level's completion to keep
 * the finished toy, and raises OnLevelStarted; CreateCurrentLevel takes a template by name and
 * does neither. If no root can be built, an error is logged and no level is live.
 */
#include "game/state/LevelPrefabManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "game/framework/ResourceAsset.h"
#include "game/framework/Singleton.h"
#include "game/state/GameConfig.h"
#include "game/state/ILevelCycle.h"
#include "game/state/LevelPrefab.h"

namespace tw {

LevelPrefabManager::LevelPrefabManager() = default;
LevelPrefabManager::~LevelPrefabManager() = default;

LevelPrefabManager* LevelPrefabManager::Instance() { return Singleton<LevelPrefabManager>::Instance(); }

void LevelPrefabManager::OnEnable() {
    lowMemory_ = engine::platform::Application::lowMemory().Subscribe([] {
        engine::Log::Error("Custom low memory error");
        engine::Resources::UnloadUnusedAssets();
    });
}

void LevelPrefabManager::OnDisable() { lowMemory_.Dispose(); }

void LevelPrefabManager::DestroyCurrent() {
    // Ends the subscription first, while the level cycle it listens to still exists.
    levelCompleted_.Dispose();
    if (LevelPrefab* live = currentLevelPrefab_.get()) engine::DestroyImmediate(&live->gameObject());
    currentLevelPrefab_.Reset();
}

engine::GameObject* LevelPrefabManager::Instantiate(const std::string& templateName) {
    const engine::Prefab* prefab = engine::Prefab::Find(templateName);
    if (!prefab) return nullptr;
    // Level roots belong to this manager's scene, whichever scene is active.
    engine::GameObject* root = prefab->InstantiateInScene(gameObject().scene());
    if (!root) return nullptr;
    auto* marker = root->GetComponent<LevelPrefab>();
    // A template may bring its own marker; one is added only where it is missing, so a root does
    // not get two.
    if (!marker) marker = root->AddComponent<LevelPrefab>();
    marker->templateName = templateName;
    currentLevelPrefab_ = marker;
    engine::Log::Info("Level '{}' created", templateName);
    return root;
}

void LevelPrefabManager::CreateLevel(bool /*isRestart*/) {
    engine::Resources::UnloadUnusedAssets();
    DestroyCurrent();
    const GameConfig* config = SingletonScriptableObject<GameConfig>::Instance();
    // An empty name stands for both a missing configuration and an empty template list.
    const std::string templateName = config ? config->Levels.GetCurrentLevelPrefab() : std::string();
    engine::GameObject* root = templateName.empty() ? nullptr : Instantiate(templateName);
    if (!root) {
        engine::Log::Error("LevelPrefab is null");
        return;
    }
    // A template without a level cycle is still a valid level; it just never buffers a toy.
    if (auto* cycle = root->GetComponentInChildren<ILevelCycle>(true)) {
        levelCompleted_ = cycle->OnLevelCompleted.Subscribe([this] { BufferToy(); });
    }
    OnLevelStarted.Invoke();
}

void LevelPrefabManager::CreateCurrentLevel(const std::string& levelPrefab) {
    engine::Resources::UnloadUnusedAssets();
    DestroyCurrent();
    if (!Instantiate(levelPrefab)) engine::Log::Error("LevelPrefab is null");
}

// Looks the cycle up again from the live root. If the root, the cycle or its toy is missing,
// bufferedToy becomes null, replacing any earlier toy.
void LevelPrefabManager::BufferToy() {
    LevelPrefab* live = currentLevelPrefab_.get();
    ILevelCycle* cycle = live ? live->gameObject().GetComponentInChildren<ILevelCycle>(true) : nullptr;
    bufferedToy = cycle ? cycle->SelectedToy() : nullptr;
}

}  // namespace tw
