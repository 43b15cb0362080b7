// The daily missions screen: one row per goal with its level, progress and reward, claims,
// the sticker reward's modal and the period countdown, which runs on in wall-clock time while
// the screen is closed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bonus/DailyMissionData.h"

namespace tw {

class DailyMission;

class DailyMissionManager : public engine::Component {
public:
    static constexpr const char* PrevDateTimeKey = "PrevDateTime";
    static constexpr const char* TimeFormat = "{0:00} : {1:00} : {2:00}";

    // The row template: builds one row under the grid.
    std::function<DailyMission*(engine::Transform& grid)> dailyMission;
    engine::Ref<engine::GameObject> gridTransform;
    engine::Ref<engine::ui::Text> timerText;
    std::vector<DailyMissionData> listDailyMissionDatas;
    engine::Ref<engine::GameObject> rewardEndMovePoint;
    engine::Ref<engine::ui::Button> buttonGetReward;
    engine::Ref<engine::ui::Image> imageFade;
    engine::Ref<engine::GameObject> textNewStiker;
    engine::Ref<engine::GameObject> particle;
    float fade = 0.7f;
    float allTime = 86400.0f;
    bool canClick = true;
    std::vector<engine::Ref<DailyMission>> listDailyMissions;
    engine::Ref<DailyMission> completedMission;
    float timeLeft = 0.0f;
    bool timerOn = false;

    static DailyMissionManager* Instance();
    engine::Ref<engine::ui::Button> ButtonGetReward() const { return buttonGetReward; }
    engine::Ref<engine::GameObject> RewardEndMovePoint() const { return rewardEndMovePoint; }

    static bool IsDailyMissionComplete(DailyMissionData::Save type);
    static void SaveCompletedDailyMissionID(DailyMissionData::Save type);
    static void ClearCompletedDailyMissionIDs();
    // The countdown text of `seconds` left (negative reads as 0).
    static std::string FormatTime(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Init();
    void UpdateParameters();
    bool IsNeededMarker() const;
    void UpdateTimeText();
    void OnClickButtonGet();
    engine::Routine BackAnimationOn();
    engine::Routine BackAnimationOff();
    bool IsDailyMissionContent(ContentKey contentKey) const;
    // Whether some sticker level of these goals gives `contentKey`.
    static bool IsDailyMissionContent(const std::vector<DailyMissionData>& goals, ContentKey contentKey);

private:
    void RestartPeriod();
    void BuildMissingRows();
    bool initialized_ = false;
    engine::SubscriptionBag subscriptions_;
    engine::Subscription getClick_;
};

}  // namespace tw
