/*
 * Drives a level from order to bookkeeping. LevelStarted turns the manager's current order into a
 * station list and a template index, then has LevelPrefabManager build the level, which reads that
 * index back from the shared GameConfig. LevelCompleted moves the stored progress on, unlocks what
 * the new position brings and saves. The events are raised at fixed points between these steps, so
 * their place in the order matters to listeners.
 */
#include "game/state/GameManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/GameConfig.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/PlayerStorage.h"
#include "game/state/StorageSettings.h"
#include "game/state/UnlockContentManager.h"

namespace tw {

namespace {
ResourceAsset<LevelsData>& Levels() {
    static ResourceAsset<LevelsData> asset(GameManager::LevelsDataPath);
    return asset;
}
}  // namespace

void GameManager::OnEnable() {
    // Derives the count from the list, whatever the asset stored, because GetCurrentLevelPrefab
    // checks the index against both. With two templates and a count left at 0, index 1 would be
    // out of range and the fallback would give entry 0, the new-toy template, for a repair.
    if (GameConfig* config = SingletonScriptableObject<GameConfig>::Mutable())
        config->Levels.LevelPrefabsCount = static_cast<int>(config->Levels.LevelPrefabs.size());
    if (CheatPanelOpener) CheatPanelOpener(*this);
    CurrentLevelStarted(shopLevel);
}

void GameManager::CurrentLevelStarted(const std::string& levelPrefab) {
    if (LevelPrefabManager* m = LevelPrefabManager::Instance()) m->CreateCurrentLevel(levelPrefab);
}

// A restart skips the selection and reuses currentLevelData and the template index of the last
// start, so a level must have been started with false before.
void GameManager::LevelStarted(bool isRestart) {
    LevelPrefabManager* manager = LevelPrefabManager::Instance();
    if (!manager) return;
    if (!isRestart) {
        const LevelsData* levels = Levels().Value();
        GameConfig* config = SingletonScriptableObject<GameConfig>::Mutable();
        // Checked before any indexing; on failure the method returns with the live level and the
        // earlier selection untouched.
        if (!levels || levels->levelsData.size() < LevelsData::MinimumEntries) {
            engine::Log::Error("Ingame/LevelsData needs at least {} station lists", LevelsData::MinimumEntries);
            return;
        }
        int templateIndex = 0;
        if (manager->currentOrder.orderType == CustomersOrder::OrderType::ToyRepair) {
            const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
            const StorageSettings::ToyData* toy = storage ? storage->FindToyData(manager->currentOrder.toyKey) : nullptr;
            if (!toy) {
                engine::Log::Error("No toy found with key ={0} in {1}", ContentKeyName(manager->currentOrder.toyKey),
                                   "StorageSettings");
                return;
            }
            // A toy with meshParts 1 takes entry 3, one with meshParts 2 takes entry 4.
            currentLevelData = levels->levelsData[toy->meshParts == 1 ? LevelsData::RepairOnePart
                                                                      : LevelsData::RepairMultiPart];
            templateIndex = 1;
        } else {
            // Every order type other than a repair, promotion orders included, uses entry 0 and
            // template 0.
            currentLevelData = levels->levelsData[LevelsData::NewToy];
        }
        // Must be written before CreateLevel below, which picks its template by this index.
        if (config) config->Levels.CurrentLevelPrefabIndex = templateIndex;
        LevelRestartEvent.Invoke();
    }
    WriteLogs("LevelStarted");
    manager->CreateLevel(isRestart);
    LevelStartEvent.Invoke();
}

void GameManager::LevelCompleted() {
    if (engine::Prefs::GetInt(PlayerStorage::SEND_INACTIVITY_ON_FIRST_OPEN_STARTED_EVENT_KEY, 0) == 0)
        engine::Prefs::SetInt(PlayerStorage::SEND_INACTIVITY_ON_FIRST_OPEN_STARTED_EVENT_KEY, 1);
    const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
    // Read before the level index moves on, so this is the task of the stage just finished.
    // Without the settings it counts as a toy order.
    const Day::Task task = storage ? storage->GetCurrentTask(PlayerStorage::CurrentDayIndex(),
                                                             PlayerStorage::CurrentLocalLevelIndex())
                                   : Day::Task::ToyOrder;
    // Content lent for this level's order goes back, whichever level lent it.
    if (!PlayerStorage::BufferContentKeys().empty()) UnlockContentManager::LockContent();
    LevelPrefabManager* manager = LevelPrefabManager::Instance();
    const bool promotion = manager && manager->currentOrder.orderType == CustomersOrder::OrderType::PromotionOrder;
    // A promotion order leaves the level index where it is, yet still counts towards the toy
    // mission below.
    if (!promotion) PlayerStorage::SetCurrentLevelIndex(PlayerStorage::SaturatingAdd(PlayerStorage::CurrentLevelIndex(), 1));
    PlayerStorage::SetProgressMissionCreateToy(PlayerStorage::SaturatingAdd(PlayerStorage::ProgressMissionCreateToy(), 1));
    if (PlayerStorage::CurrentLocalLevelIndex() == 0)
        PlayerStorage::SetProgressMissionDayComleted(
            PlayerStorage::SaturatingAdd(PlayerStorage::ProgressMissionDayComleted(), 1));
    if (task == Day::Task::ToyRepair)
        PlayerStorage::IncrementRepairsCompletedCount(1);
    else if (task == Day::Task::ToyOrder)
        PlayerStorage::IncrementOrdersCompletedCount(1);
    OnLevelCompleted.Invoke(task);
    // Uses the indices as they stand after the step above, so the content belongs to the position
    // the player has now reached.
    const auto keys = UnlockContentManager::GetUnlockedContentByProgress(PlayerStorage::CurrentDayIndex(),
                                                                         PlayerStorage::CurrentLocalLevelIndex());
    UnlockContentManager::UnlockContent(keys);
    auto& announcer = PlayerStorage::AnnouncerContentKeys();
    announcer.insert(announcer.end(), keys.begin(), keys.end());
    auto& marked = PlayerStorage::MarkedContentKeys();
    marked.insert(marked.end(), keys.begin(), keys.end());
    // Saves after the unlocks and both key lists are filled, so they are included; changes made by
    // LevelCompleteEvent listeners come after this save.
    PlayerStorage::SaveDataOnPoints();
    LevelCompleteEvent.Invoke();
}

void GameManager::WriteLogs(const std::string& text) { engine::Log::Info("GameManager - {}", text); }

void GameManager::ResetLevel() { WriteLogs("LevelResetted"); }

void GameManager::GameOver() {
    WriteLogs("GameOver");
    LevelFailureEvent.Invoke();
}

}  // namespace tw
