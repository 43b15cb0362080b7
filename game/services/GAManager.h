// The analytics event senders: progression events per level, station and feature, design
// events per screen entry and exit, content choices and rewarded-video shows. Fire and
// forget: each writes its "### " debug line (where it has one) and hands the event to the
// analytics service. The component starts the service on its first frame and lives across
// scene loads as a single instance.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/Singleton.h"
#include "game/state/ContentKey.h"

namespace tw {

class GAManager : public KeptInstance<GAManager> {
public:
    // Also the ad placement names.
    enum class RVAnalyticsType {
        claw_machine = 0,
        fortune_wheel = 1,
        upgrade_room = 2,
        content = 3,
        money_box = 4,
        result_screen = 5,
        bubble_bonus = 6,
        daily_bonus = 7,
        promotion_bonus = 8,
        money_offer = 9,
    };
    enum class RVAnalyticsContentType {
        None = 0,
        toy = 1,
        sticker = 2,
        painting_spray = 3,
        painting_can = 4,
        material = 5,
        accessoir = 6,
    };
    static std::string_view Name(RVAnalyticsType type);
    static std::string_view Name(RVAnalyticsContentType type);

    // Rewarded videos watched during the current level.
    class WatchedAdsContainer {
    public:
        int RewardedVideos() const { return rewardedVideos; }
        void AddRewardedVideo() { ++rewardedVideos; }

    private:
        int rewardedVideos = 0;
    };

    static WatchedAdsContainer& watchedAdsPerLevelContainer();

    void Start() override;

    // Progression events; n is the 1-based level number, i the 1-based station.
    static void SendLevelStartedEvent(int n);
    static void SendLevelCompletedEvent(int n);
    static void SendLevelFailedEvent(int n);
    static void SendStageStartedEvent(int n, int i);
    static void SendStageCompletedEvent(int n, int i);
    static void SendGiveAwayStartedEvent(int n);
    static void SendGiveAwayCompletedEvent(int n);
    static void SendInstagramStartedEvent(int n);
    static void SendInstagramCompletedEvent(int n);
    static void SendAuctionStartedEvent(int n);
    static void SendAuctionCompletedEvent(int n);
    static void SendFirstFortuneWheelStartedEvent();
    static void SendFirstFortuneWheelCompletedEvent();
    static void SendForceClawMachineEntryEvent();
    static void SendForceClawMachineExitEvent();
    static void SendInactivityOnFirstOpenStartedEvent();
    static void SendInactivityOnFirstOpenCompletedEvent();

    // Design events.
    static void SendMissionsEntryEvent();
    static void SendMissionsExitEvent();
    static void SendShopUpgradeEntryEvent();
    static void SendShopUpgradeExitEvent();
    static void SendClawMachineEntryEvent();
    static void SendClawMachineExitEvent();
    static void SendFortuneWheelEntryEvent();
    static void SendFortuneWheelExitEvent();
    static void SendDailyRewardEntryEvent();
    static void SendDailyRewardExitEvent();
    static void SendNotificationFortuneWheelSpinEvent();
    static void SendBubbleBonusSpawnEvent();
    static void SendBubbleBonusTappedEvent();
    static void SendBubbleBonusIgnoredEvent();
    static void SendInternetConnectionPanelShowEvent(int n);
    static void SendInternetConnectionPanelHideEvent(int n);
    static void SendToyChooseEvent(int n, ContentKey key);
    static void SendMaterialChooseEvent(int n, ContentKey key);  // ContentKey::None without material
    static void SendBathBombsChooseEvent(int n, ContentKey key);
    // One event per key, in list order; nothing for an empty list.
    static void SendPaintersChooseEvent(int n, const std::vector<ContentKey>& keys);
    static void SendCansChooseEvent(int n, const std::vector<ContentKey>& keys);
    static void SendAccesoirsChooseEvent(int n, const std::vector<ContentKey>& keys);
    static void SendStickersChooseEvent(int n, const std::vector<ContentKey>& keys);
    static void SendRewardedVideoShowEvent(RVAnalyticsType type, RVAnalyticsContentType contentType);
    static void SendAdsWatchedPerLevel(int n);

private:
    static inline std::unique_ptr<WatchedAdsContainer> container;
};

}  // namespace tw
