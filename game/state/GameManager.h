// Starts and finishes levels: keeps the shop, storage and trade roots, picks the station
// list and workshop template for an order, and does the end-of-level bookkeeping.
#pragma once

#include <functional>
#include <string>

#include "engine/event/Event.h"
#include "game/framework/Singleton.h"
#include "game/state/Day.h"
#include "game/state/LevelsData.h"

namespace tw {

class GameManager : public Singleton<GameManager> {
public:
    void OnEnable() override;

    // Replaces the live level root by a new copy of the given template.
    void CurrentLevelStarted(const std::string& levelPrefab);
    // Starts a workshop level for LevelPrefabManager's current order.
    void LevelStarted(bool isRestart);
    // End-of-level bookkeeping; called once per finished toy, after the level cycle saved.
    void LevelCompleted();
    void WriteLogs(const std::string& text);
    void ResetLevel();
    void GameOver();

    std::string shopLevel = "ShopLevel";
    std::string storageLevel = "StorageLevel";
    std::string tradeLevel = "TradeLevel";
    LevelData currentLevelData;

    // Raised by LevelCompleted with the finished stage's task, before the save point, so
    // later subsystems (the shop's customer queue and bonus wheel) do their part of the
    // bookkeeping and are saved with it.
    static inline engine::Event<Day::Task> OnLevelCompleted;

    // Opens the developer cheat panel when GameManager is enabled; set by debug builds only.
    static inline std::function<void(GameManager&)> CheatPanelOpener;

    engine::Event<> LevelStartEvent, LevelRestartEvent, LevelResetEvent, LevelFailureEvent, LevelCompleteEvent;

    static constexpr const char* LevelsDataPath = "Ingame/LevelsData";
};

}  // namespace tw
