// One row of the missions screen: a goal's title, reward, progress bar and its buttons.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bonus/DailyMissionData.h"

namespace tw {

class DailyMission : public engine::Component {
public:
    engine::Ref<engine::ui::Text> textNameMission;
    engine::Ref<engine::ui::Image> imageReward;
    engine::Ref<engine::ui::Text> textReward;
    engine::Ref<engine::ui::Image> imageProgressBar;
    engine::Ref<engine::ui::Text> textCurrentProgressMission;
    engine::Ref<engine::ui::Text> textNecessaryValueMission;
    engine::Ref<engine::ui::Button> buttonClaim;
    engine::Ref<engine::ui::Button> disabledClaimButton;
    engine::Ref<engine::ui::Button> buttonGo;
    engine::Ref<engine::GameObject> rewardSpawnPoint;
    engine::Ref<engine::GameObject> reward;  // the sticker's picture, made once
    engine::ui::SpritePtr moneySprite;
    bool isTakeReward = false;

    const DailyMissionData* CurrentDailyMissionData() const { return currentDailyMissionData_; }

    void Awake() override;
    void OnDestroy() override;
    void Init(const DailyMissionData& dailyMissionData, int currentLevelMission, int progressMission);
    void OnClickClaimButton();
    void OnClickGoButton();
    engine::Routine MissionDone();
    engine::Routine MoveRevard();
    engine::Routine GetReward();
    // On closing the screen: the unlock made only for showing the sticker is withdrawn.
    void TakeReward();

private:
    const DailyMissionData* currentDailyMissionData_ = nullptr;
    ContentKey shownSticker_ = ContentKey::None;
    bool unlockedForShow_ = false;  // this row unlocked the sticker to show it
    bool stickerObtained_ = false;  // the claim made it the player's
    engine::SubscriptionBag subscriptions_;
};

}  // namespace tw
