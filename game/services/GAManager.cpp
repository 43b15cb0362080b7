/*
 * Builds analytics ids from level numbers, content keys and enum names and sends them as
 * progression or design events. The public senders go through Progression() or Design(), which
 * drop the event when no platform services exist. Senders that also log do so first, so the log
 * line appears even for a dropped event. The shared state is the per-level ad container: a level
 * start replaces it, rewarded ads add to it, and a level completion reports it.
 */
#include "game/services/GAManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"

namespace tw {

namespace {

using engine::platform::ProgressionStatus;

// Up to three parts name the step, from broad to narrow: stage 2 of level 4 is sent as "Level_4",
// "Stage_2" and an empty third part.
void Progression(ProgressionStatus status, const std::string& p1, const std::string& p2 = {},
                 const std::string& p3 = {}) {
    if (auto* s = engine::platform::PlatformServices::Current())
        s->analytics().AddProgressionEvent(status, p1, p2, p3);
}

// A design event is one string whose colons separate the levels of its hierarchy, so a part
// inserted in the middle moves the later ones down a level.
void Design(const std::string& id) {
    if (auto* s = engine::platform::PlatformServices::Current()) s->analytics().AddDesignEvent(id);
}

// Progression events and their log lines share this form, so 4 gives "Level_4" in both. The design
// ids below spell the same prefix out in their own format strings.
std::string Level(int n) {
    return "Level_" + std::to_string(n);
}

// Sends one event per key, in list order: an empty list sends nothing and a repeated key is sent
// again. The format needs a place for the level number first and one for the key's name second.
void SendChooseEvents(const char* format, int n, const std::vector<ContentKey>& keys) {
    // The format arrives as a parameter, so fmt cannot check it at compile time; fmt::runtime
    // moves the check to the call, where a bad format throws.
    for (ContentKey key : keys) Design(fmt::format(fmt::runtime(format), n, ContentKeyName(key)));
}

}  // namespace

// These strings become parts of event ids, and ApplovinManager also passes them to the ad service
// with the show call, so renaming one splits its statistics. The views point at literals and stay
// valid for the whole run.
std::string_view GAManager::Name(RVAnalyticsType type) {
    switch (type) {
        case RVAnalyticsType::claw_machine:
            return "claw_machine";
        case RVAnalyticsType::fortune_wheel:
            return "fortune_wheel";
        case RVAnalyticsType::upgrade_room:
            return "upgrade_room";
        case RVAnalyticsType::content:
            return "content";
        case RVAnalyticsType::money_box:
            return "money_box";
        case RVAnalyticsType::result_screen:
            return "result_screen";
        case RVAnalyticsType::bubble_bonus:
            return "bubble_bonus";
        case RVAnalyticsType::daily_bonus:
            return "daily_bonus";
        case RVAnalyticsType::promotion_bonus:
            return "promotion_bonus";
        case RVAnalyticsType::money_offer:
            return "money_offer";
    }
    // Reached only by a value outside the enumerators above. With no default case in the switch,
    // compilers can warn when a new enumerator is left out.
    return "unknown";
}

// The same rules hold for the optional second part of a rewarded-video id.
std::string_view GAManager::Name(RVAnalyticsContentType type) {
    switch (type) {
        case RVAnalyticsContentType::None:
            return "None";
        case RVAnalyticsContentType::toy:
            return "toy";
        case RVAnalyticsContentType::sticker:
            return "sticker";
        case RVAnalyticsContentType::painting_spray:
            return "painting_spray";
        case RVAnalyticsContentType::painting_can:
            return "painting_can";
        case RVAnalyticsContentType::material:
            return "material";
        case RVAnalyticsContentType::accessoir:
            return "accessoir";
    }
    return "unknown";
}

// Created on first use, so an ad watched before any level start is still counted. Do not keep the
// reference across a level start, which destroys the container it points to.
GAManager::WatchedAdsContainer& GAManager::watchedAdsPerLevelContainer() {
    if (!container) container = std::make_unique<WatchedAdsContainer>();
    return *container;
}

void GAManager::Start() {
    // This platform asks for no tracking permission first.
    if (auto* s = engine::platform::PlatformServices::Current()) s->analytics().Initialize();
}

void GAManager::SendLevelStartedEvent(int n) {
    engine::Log::Info("### START {}", Level(n));
    Progression(ProgressionStatus::Start, Level(n));
    // Counting starts from a fresh container, so ads watched before this point do not enter the
    // new level's total.
    container = std::make_unique<WatchedAdsContainer>();
}

void GAManager::SendLevelCompletedEvent(int n) {
    engine::Log::Info("### COMPLETE {}", Level(n));
    Progression(ProgressionStatus::Complete, Level(n));
    // Reads the count without clearing it; the next level start replaces the container.
    SendAdsWatchedPerLevel(n);
}

// Sends no ad count: the ads of a failed attempt stay in the container until a level starts again.
void GAManager::SendLevelFailedEvent(int n) {
    Progression(ProgressionStatus::Fail, Level(n));
}

// The start and completion of a stage must get the same n and i, since these numbers alone tie the
// two events together.
void GAManager::SendStageStartedEvent(int n, int i) {
    engine::Log::Info("### START {} Stage_{}", Level(n), i);
    Progression(ProgressionStatus::Start, Level(n), "Stage_" + std::to_string(i));
}

void GAManager::SendStageCompletedEvent(int n, int i) {
    engine::Log::Info("### COMPLETE {} Stage_{}", Level(n), i);
    Progression(ProgressionStatus::Complete, Level(n), "Stage_" + std::to_string(i));
}

// The give-away, Instagram and auction steps take the place of the stage name in the second part,
// so they appear beside the stages of the same level.
void GAManager::SendGiveAwayStartedEvent(int n) {
    engine::Log::Info("### START {} GiveAway", Level(n));
    Progression(ProgressionStatus::Start, Level(n), "GiveAway");
}

void GAManager::SendGiveAwayCompletedEvent(int n) {
    engine::Log::Info("### COMPLETE {} GiveAway", Level(n));
    Progression(ProgressionStatus::Complete, Level(n), "GiveAway");
}

void GAManager::SendInstagramStartedEvent(int n) {
    engine::Log::Info("### START {} Instagram", Level(n));
    Progression(ProgressionStatus::Start, Level(n), "Instagram");
}

void GAManager::SendInstagramCompletedEvent(int n) {
    engine::Log::Info("### COMPLETE {} Instagram", Level(n));
    Progression(ProgressionStatus::Complete, Level(n), "Instagram");
}

void GAManager::SendAuctionStartedEvent(int n) {
    engine::Log::Info("### START {} Auction", Level(n));
    Progression(ProgressionStatus::Start, Level(n), "Auction");
}

void GAManager::SendAuctionCompletedEvent(int n) {
    engine::Log::Info("### COMPLETE {} Auction", Level(n));
    Progression(ProgressionStatus::Complete, Level(n), "Auction");
}

// The wheel's name is the first part here, so this event belongs to no level.
void GAManager::SendFirstFortuneWheelStartedEvent() {
    engine::Log::Info("### SendFirstFortuneWheelStartedEvent");
    Progression(ProgressionStatus::Start, "First_Fortune_Wheel");
}

void GAManager::SendFirstFortuneWheelCompletedEvent() {
    // Both first-wheel senders write the one debug line the log checks look for; the event
    // itself says Complete.
    engine::Log::Info("### SendFirstFortuneWheelStartedEvent");
    Progression(ProgressionStatus::Complete, "First_Fortune_Wheel");
}

void GAManager::SendForceClawMachineEntryEvent() {
    engine::Log::Info("### START Force_Claw_Machine_Entry");
    Progression(ProgressionStatus::Start, "Force_Claw_Machine_Entry");
}

void GAManager::SendForceClawMachineExitEvent() {
    engine::Log::Info("### COMPLETE Force_Claw_Machine_Exit");
    Progression(ProgressionStatus::Complete, "Force_Claw_Machine_Exit");
}

// Start and completion share one name and differ only in status.
void GAManager::SendInactivityOnFirstOpenStartedEvent() {
    engine::Log::Info("### START InactivityOnFirstOpen");
    Progression(ProgressionStatus::Start, "Inactivity_On_First_Open");
}

void GAManager::SendInactivityOnFirstOpenCompletedEvent() {
    engine::Log::Info("### COMPLETE InactivityOnFirstOpen");
    Progression(ProgressionStatus::Complete, "Inactivity_On_First_Open");
}

// From here on, visits to screens are design events: they have no status, so entry and exit are
// told apart by the id itself.
void GAManager::SendMissionsEntryEvent() {
    engine::Log::Info("### START Missions_Entry");
    Design("Missions_Entry");
}

void GAManager::SendMissionsExitEvent() {
    engine::Log::Info("### COMPLETE Missions_Exit");
    Design("Missions_Exit");
}

void GAManager::SendShopUpgradeEntryEvent() {
    engine::Log::Info("### START Shop_Upgrade_Entry");
    Design("Shop_Upgrade_Entry");
}

void GAManager::SendShopUpgradeExitEvent() {
    engine::Log::Info("### COMPLETE Shop_Upgrade_Exit");
    Design("Shop_Upgrade_Exit");
}

void GAManager::SendClawMachineEntryEvent() {
    engine::Log::Info("### START Claw_Machine_Entry");
    Design("Claw_Machine_Entry");
}

void GAManager::SendClawMachineExitEvent() {
    engine::Log::Info("### COMPLETE Claw_Machine_Exit");
    Design("Claw_Machine_Exit");
}

void GAManager::SendFortuneWheelEntryEvent() {
    engine::Log::Info("### START Fortune_Wheel_Entry");
    Design("Fortune_Wheel_Entry");
}

void GAManager::SendFortuneWheelExitEvent() {
    engine::Log::Info("### COMPLETE Fortune_Wheel_Exit");
    Design("Fortune_Wheel_Exit");
}

void GAManager::SendDailyRewardEntryEvent() {
    engine::Log::Info("### START Daily_Reward_Entry");
    Design("Daily_Reward_Entry");
}

void GAManager::SendDailyRewardExitEvent() {
    engine::Log::Info("### COMPLETE Daily_Reward_Exit");
    Design("Daily_Reward_Exit");
}

void GAManager::SendNotificationFortuneWheelSpinEvent() {
    engine::Log::Info("### Notification_Fortune_Wheel");
    Design("Notification_Fortune_Wheel_Spin");
}

void GAManager::SendBubbleBonusSpawnEvent() {
    engine::Log::Info("### Bubble_Bonus:Spawn");
    Design("Bubble_Bonus:Spawned");
}

void GAManager::SendBubbleBonusTappedEvent() {
    engine::Log::Info("### Bubble_Bonus:Tapped");
    Design("Bubble_Bonus:Tapped");
}

void GAManager::SendBubbleBonusIgnoredEvent() {
    engine::Log::Info("### Bubble_Bonus:Ignored");
    Design("Bubble_Bonus:Ignored");
}

// The level number comes last in this id, after the action, so shows and hides are grouped before
// levels.
void GAManager::SendInternetConnectionPanelShowEvent(int n) {
    Design(fmt::format("Internet_Connection_Panel:Show:Level_{}", n));
}

void GAManager::SendInternetConnectionPanelHideEvent(int n) {
    Design(fmt::format("Internet_Connection_Panel:Hide:Level_{}", n));
}

// One toy is chosen at a time, so this takes a single key; the list senders below produce ids of
// the same shape, such as "Sticker_Choose:Level_7:" followed by the key's name.
void GAManager::SendToyChooseEvent(int n, ContentKey key) {
    Design(fmt::format("Toy_Choose:Level_{}:{}", n, ContentKeyName(key)));
}

void GAManager::SendMaterialChooseEvent(int n, ContentKey key) {
    Design(fmt::format("Material_Choose:Level_{}:{}", n, ContentKeyName(key)));
}

void GAManager::SendBathBombsChooseEvent(int n, ContentKey key) {
    Design(fmt::format("BathBomb_Choose:Level_{}:{}", n, ContentKeyName(key)));
}

// The choices that can hold several items go through SendChooseEvents(), one event per item.
void GAManager::SendPaintersChooseEvent(int n, const std::vector<ContentKey>& keys) {
    SendChooseEvents("Painter_Choose:Level_{}:{}", n, keys);
}

void GAManager::SendCansChooseEvent(int n, const std::vector<ContentKey>& keys) {
    SendChooseEvents("PaintingCans_Choose:Level_{}:{}", n, keys);
}

void GAManager::SendAccesoirsChooseEvent(int n, const std::vector<ContentKey>& keys) {
    SendChooseEvents("Accesoir_Choose:Level_{}:{}", n, keys);
}

void GAManager::SendStickersChooseEvent(int n, const std::vector<ContentKey>& keys) {
    SendChooseEvents("Sticker_Choose:Level_{}:{}", n, keys);
}

void GAManager::SendRewardedVideoShowEvent(RVAnalyticsType type, RVAnalyticsContentType contentType) {
    engine::Log::Info("### RV {} open event", Name(type));
    // Without a content type the id ends after the ad type, as in
    // "Ads:RewardedVideo_Show:money_box"; with one it gets a further part, as in
    // "Ads:RewardedVideo_Show:content:toy".
    if (contentType == RVAnalyticsContentType::None)
        Design(fmt::format("Ads:RewardedVideo_Show:{}", Name(type)));
    else
        Design(fmt::format("Ads:RewardedVideo_Show:{}:{}", Name(type), Name(contentType)));
}

// The count is part of the id, so each total is an event of its own: two rewarded ads in level 4
// give "Ads_Watched_Per_Level:Level_4:Rewarded_Video:2". ApplovinManager adds to it when a reward
// is handed out, so an ad closed without a reward is not included. A level without ads is reported
// as well.
void GAManager::SendAdsWatchedPerLevel(int n) {
    Design(fmt::format("Ads_Watched_Per_Level:Level_{}:Rewarded_Video:{}", n,
                       watchedAdsPerLevelContainer().RewardedVideos()));
}

}  // namespace tw
