// Owns the one live level root, the order being played, the finished toy kept for the
// delivery and the stage records of the level just played.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "game/state/CustomersOrder.h"
#include "game/state/Day.h"
#include "game/state/SpotBonus.h"

namespace tw {

class LevelPrefab;
struct ToyAccuracyStageData;
struct ToyAccuracyStageResult;

class LevelPrefabManagerBase : public engine::Component {
public:
    virtual void CreateLevel(bool isRestart) = 0;
    virtual void CreateCurrentLevel(const std::string& levelPrefab) = 0;
    LevelPrefab* CurrentLevelPrefab() const { return currentLevelPrefab_.get(); }

protected:
    engine::Ref<LevelPrefab> currentLevelPrefab_;
};

class LevelPrefabManager : public LevelPrefabManagerBase {
public:
    static LevelPrefabManager* Instance();

    void CreateLevel(bool isRestart) override;
    void CreateCurrentLevel(const std::string& levelPrefab) override;
    void BufferToy();

    void OnEnable() override;
    void OnDisable() override;

    int bufferedCustomberIndex = -1;
    engine::Ref<engine::Component> bufferedToy;
    CustomersOrder currentOrder;
    std::vector<std::shared_ptr<ToyAccuracyStageData>> accuracyToyStagesData;
    std::vector<SpotBonus> bonusForSpots;
    engine::Event<> OnLevelStarted;

    LevelPrefabManager();
    ~LevelPrefabManager() override;

private:
    engine::GameObject* Instantiate(const std::string& templateName);
    void DestroyCurrent();

    engine::Subscription levelCompleted_;  // on the live level cycle, ends with its level
    engine::Subscription lowMemory_;
};

}  // namespace tw
