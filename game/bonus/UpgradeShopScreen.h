// The room upgrade panel: each of the three tracks (floor, walls, interior) shows its level
// and the price of its next step, bought with money or, when the money does not reach the
// price, with a rewarded video. Each step tells the room to show its new part.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/RewardedVideoZones.h"
#include "game/ui/PriceUpgradeShopData.h"

namespace tw {

class UpgradeShopScreen : public engine::Component {
public:
    enum class Track { Floor = 0, Wall = 1, Interior = 2 };

    const PriceUpgradeShopData* priceUpgradeShopData = nullptr;
    engine::Color enabledColor{1, 1, 1, 1};
    engine::Color disabledColor{0.55f, 0.55f, 0.6f, 0.7f};

    engine::Ref<engine::ui::Text> textPriceUpgradeFloor, textCurrentLevelFloor;
    engine::Ref<engine::ui::Button> upgradeFlorButton;
    engine::Ref<RewardedVideoButton> upgradeFlorRewardButton;
    engine::Ref<engine::GameObject> imageLevelUpFloor, imageLevelDoneFloor, backDoneFloor;
    std::vector<engine::Ref<engine::ui::Image>> floorVisualImages;

    engine::Ref<engine::ui::Text> textPriceUpgradeWall, textCurrentLevelWall;
    engine::Ref<engine::ui::Button> upgradeWallButton;
    engine::Ref<RewardedVideoButton> upgradeWallRewardButton;
    engine::Ref<engine::GameObject> imageLevelUpWall, imageLevelDoneWall, backDoneWall;
    std::vector<engine::Ref<engine::ui::Image>> wallVisualImages;

    engine::Ref<engine::ui::Text> textPriceUpgradeInterior, textCurrentLevelInterior;
    engine::Ref<engine::ui::Button> upgradeInteriorItemButton;
    engine::Ref<RewardedVideoButton> upgradeInteriorItemRewardButton;
    engine::Ref<engine::GameObject> imageLevelUpInterior, imageLevelDoneInterior, backDoneInterior;
    std::vector<engine::Ref<engine::ui::Image>> interiorVisualImages;

    // The stored level of a track, clamped to its price list (a level from an older save
    // may lie past it).
    static int Level(const PriceUpgradeShopData& data, Track track);
    static const std::vector<int>& Prices(const PriceUpgradeShopData& data, Track track);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void FixedUpdate() override { Refresh(); }

    void Init();
    void Refresh();
    void SwitchUpgradeButton();
    void SwitchRewardButton(bool flag);
    void SetVisualActive(std::vector<engine::Ref<engine::ui::Image>>& visual, bool isActive);

    void UpgradeFloorForMoney() { StepForMoney(Track::Floor); }
    void UpgradeWallForMoney() { StepForMoney(Track::Wall); }
    void UpgradeInteriorItemForMoney() { StepForMoney(Track::Interior); }
    void UpgradeFloorForRewardVideo(IRewardedVideoZone&) { StepForVideo(Track::Floor); }
    void UpgradeWallForRewardVideo(IRewardedVideoZone&) { StepForVideo(Track::Wall); }
    void UpgradeInteriorItemForRewardVideo(IRewardedVideoZone&) { StepForVideo(Track::Interior); }

private:
    struct TrackView {
        engine::Ref<engine::ui::Text>* price;
        engine::Ref<engine::ui::Text>* level;
        engine::Ref<engine::ui::Button>* money;
        engine::Ref<RewardedVideoButton>* video;
        engine::Ref<engine::GameObject>* levelUp;
        engine::Ref<engine::GameObject>* levelDone;
        engine::Ref<engine::GameObject>* backDone;
        std::vector<engine::Ref<engine::ui::Image>>* visuals;
    };
    TrackView View(Track track);
    void StepForMoney(Track track);
    void StepForVideo(Track track);
    void ShowTexts(Track track);
    void ShowComplete(Track track);
    static void SetLevel(Track track, int level);
    static void FireUpgrade(Track track);

    engine::SubscriptionBag lifetime_;
    engine::Subscription moneyClicks_[3];
    engine::Subscription videoRewards_[3];
};

}  // namespace tw
