/*
 * Runs the upgrade panel, where floor, wall and interior each advance by a level for money or for
 * a watched video. View gathers one track's widgets, so the remaining code is written once for all
 * three. A step changes PlayerStorage and fires the Hub event that the room answers by reading the
 * stored level, so the order of those two matters. Texts and buttons are then brought up to date,
 * and a finished track loses its buttons and their subscriptions. Prices come from
 * priceUpgradeShopData, and without it no step is taken.
 */
#include "game/bonus/UpgradeShopScreen.h"

#include <algorithm>

#include "game/framework/Hub.h"
#include "game/services/Analytics.h"
#include "game/services/ApplovinManager.h"
#include "game/state/PlayerStorage.h"

namespace tw {

namespace {
// Loops cast 0 to 2 to Track and use the same number to index moneyClicks_ and videoRewards_, so
// the enum's values and both arrays must match this count.
constexpr int kTracks = 3;
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// The reference points into the data, so it is good only as long as the data lives.
const std::vector<int>& UpgradeShopScreen::Prices(const PriceUpgradeShopData& data, Track track) {
    switch (track) {
        case Track::Floor:
            return data.listPriceFloorUpgrade;
        case Track::Wall:
            return data.listPriceWallUpgrade;
        default:
            return data.listPriceInteriorUpgrade;
    }
}

// The stored level is held to a valid index of the price list: 8 stored with six prices gives 5,
// and a negative one gives 0. An empty list also gives 0, which is no valid index there, so
// callers have to rule that out before they look up a price.
int UpgradeShopScreen::Level(const PriceUpgradeShopData& data, Track track) {
    const int stored = track == Track::Floor  ? PlayerStorage::CurrentFloorLevel()
                       : track == Track::Wall ? PlayerStorage::CurrentWallLevel()
                                              : PlayerStorage::CurrentInteriorLevel();
    const int last = std::max(0, static_cast<int>(Prices(data, track).size()) - 1);
    return std::clamp(stored, 0, last);
}

void UpgradeShopScreen::SetLevel(Track track, int level) {
    if (track == Track::Floor)
        PlayerStorage::SetCurrentFloorLevel(level);
    else if (track == Track::Wall)
        PlayerStorage::SetCurrentWallLevel(level);
    else
        PlayerStorage::SetCurrentInteriorLevel(level);
}

void UpgradeShopScreen::FireUpgrade(Track track) {
    if (track == Track::Floor)
        Hub::FloorRoomUpgrade.Fire();
    else if (track == Track::Wall)
        Hub::WallRoomUpgrade.Fire();
    else
        Hub::InteriorRoomUpgrade.Fire();
}

// The braces fill TrackView by position, so the order here must follow its fields; two swapped
// pointers of the same type would still compile. The pointers lead to this screen's own members
// and own nothing.
UpgradeShopScreen::TrackView UpgradeShopScreen::View(Track track) {
    switch (track) {
        case Track::Floor:
            return {&textPriceUpgradeFloor, &textCurrentLevelFloor, &upgradeFlorButton, &upgradeFlorRewardButton,
                    &imageLevelUpFloor,     &imageLevelDoneFloor,   &backDoneFloor,     &floorVisualImages};
        case Track::Wall:
            return {&textPriceUpgradeWall, &textCurrentLevelWall, &upgradeWallButton, &upgradeWallRewardButton,
                    &imageLevelUpWall,     &imageLevelDoneWall,   &backDoneWall,      &wallVisualImages};
        default:
            return {&textPriceUpgradeInterior, &textCurrentLevelInterior, &upgradeInteriorItemButton,
                    &upgradeInteriorItemRewardButton, &imageLevelUpInterior, &imageLevelDoneInterior,
                    &backDoneInterior, &interiorVisualImages};
    }
}

void UpgradeShopScreen::Awake() {
    // Hub subscriptions live in lifetime_ until the screen is destroyed. The button ones are kept
    // per track, so that ShowComplete can end one track's without touching the others.
    lifetime_.Add(Hub::OpenUpgradeShopMode.Subscribe([this] { Init(); }));
    lifetime_.Add(Hub::SwitchOnRewardButton.Subscribe([this] { SwitchRewardButton(false); }));
    for (int i = 0; i < kTracks; ++i) {
        const Track track = static_cast<Track>(i);
        TrackView v = View(track);
        // The track is captured by value, for the loop variable is gone by the time of a press.
        if (engine::ui::Button* b = v.money->get())
            moneyClicks_[i] = b->onClick.Subscribe([this, track] { StepForMoney(track); });
        if (RewardedVideoButton* video = v.video->get()) {
            video->rvAnalyticsType = GAManager::RVAnalyticsType::upgrade_room;
            videoRewards_[i] = video->OnShouldGiveReward.Subscribe([this, track](IRewardedVideoZone&) { StepForVideo(track); });
        }
    }
}

void UpgradeShopScreen::OnDestroy() {
    for (auto& s : videoRewards_) s.Dispose();
    for (auto& s : moneyClicks_) s.Dispose();
    lifetime_.Clear();
}

void UpgradeShopScreen::OnEnable() {
    Init();
    Refresh();
}

// The price shown is the entry at the current level, the same one StepForMoney charges: at level 2
// it is prices[2]. Levels are shown from zero, as stored.
void UpgradeShopScreen::ShowTexts(Track track) {
    if (!priceUpgradeShopData) return;
    TrackView v = View(track);
    const auto& prices = Prices(*priceUpgradeShopData, track);
    const int level = Level(*priceUpgradeShopData, track);
    if (engine::ui::Text* t = v.price->get()) t->SetText(prices.empty() ? "" : std::to_string(prices[static_cast<size_t>(level)]));
    if (engine::ui::Text* t = v.level->get()) t->SetText("level " + std::to_string(level));
}

void UpgradeShopScreen::Init() {
    for (int i = 0; i < kTracks; ++i) ShowTexts(static_cast<Track>(i));
    SwitchUpgradeButton();
}

// Runs again for a finished track whenever SwitchUpgradeButton does, so everything here has to
// bear repeating, the two Dispose calls included.
void UpgradeShopScreen::ShowComplete(Track track) {
    const int i = static_cast<int>(track);
    moneyClicks_[i].Dispose();
    videoRewards_[i].Dispose();
    TrackView v = View(track);
    if (engine::ui::Button* b = v.money->get()) b->gameObject().SetActive(false);
    if (RewardedVideoButton* b = v.video->get()) b->gameObject().SetActive(false);
    Show(v.levelDone->get(), true);
    Show(v.levelUp->get(), false);
    Show(v.backDone->get(), true);
}

// Saves first, even without price data, so a caller should have finished its changes to money and
// levels before this. Then one button per open track is offered: with 500 in hand, a price of 300
// shows the money button and a price of 800 the video button.
void UpgradeShopScreen::SwitchUpgradeButton() {
    PlayerStorage::SaveDataOnPoints();
    if (!priceUpgradeShopData) return;
    const float money = PlayerStorage::Money();
    for (int i = 0; i < kTracks; ++i) {
        const Track track = static_cast<Track>(i);
        const auto& prices = Prices(*priceUpgradeShopData, track);
        TrackView v = View(track);
        // A track without prices counts as finished, and testing that first keeps the price lookup
        // below within the list.
        if (prices.empty() || PriceUpgradeShopData::IsTrackComplete(prices, Level(*priceUpgradeShopData, track))) {
            ShowComplete(track);
            continue;
        }
        const float price = static_cast<float>(prices[static_cast<size_t>(Level(*priceUpgradeShopData, track))]);
        // Exactly the price leaves both as they are.
        if (money == price) continue;
        if (engine::ui::Button* b = v.money->get()) b->gameObject().SetActive(money > price);
        if (RewardedVideoButton* b = v.video->get()) b->gameObject().SetActive(money < price);
    }
}

void UpgradeShopScreen::SwitchRewardButton(bool /*flag*/) { PlayerStorage::SaveDataOnPoints(); }

// Only the tint changes here; whether the buttons are there at all is up to SwitchUpgradeButton
// and ShowComplete.
void UpgradeShopScreen::SetVisualActive(std::vector<engine::Ref<engine::ui::Image>>& visual, bool isActive) {
    for (auto& image : visual)
        if (engine::ui::Image* i = image.get()) i->SetColor(isActive ? enabledColor : disabledColor);
}

void UpgradeShopScreen::Refresh() {
    if (!priceUpgradeShopData) return;
    ApplovinManager* ads = ApplovinManager::Instance();
    // With no ads manager, video counts as not ready.
    const bool ready = ads && ads->IsRewardedVideoReady();
    for (int i = 0; i < kTracks; ++i) {
        const Track track = static_cast<Track>(i);
        const auto& prices = Prices(*priceUpgradeShopData, track);
        const int level = Level(*priceUpgradeShopData, track);
        const bool complete = PriceUpgradeShopData::IsTrackComplete(prices, level);
        // A finished track ends the test before its price is read.
        const bool affordable = !complete && PlayerStorage::Money() > static_cast<float>(prices[static_cast<size_t>(level)]);
        // A track is lit if a video is ready, if money exceeds the price, or if it is finished; it
        // is dimmed when none of these holds.
        SetVisualActive(*View(track).visuals, ready || affordable || complete);
    }
}

void UpgradeShopScreen::StepForMoney(Track track) {
    if (priceUpgradeShopData) {
        const auto& prices = Prices(*priceUpgradeShopData, track);
        const int level = Level(*priceUpgradeShopData, track);
        // Copied before anything changes, so the step is charged at the old level's price. At
        // level 2 with a price of 300 and 450 in hand, 150 is left and the level becomes 3.
        const float price = prices.empty() ? 0.0f : static_cast<float>(prices[static_cast<size_t>(level)]);
        // A step is paid in full or not at all.
        if (!PriceUpgradeShopData::IsTrackComplete(prices, level) && PlayerStorage::Money() >= price) {
            PlayerStorage::RemoveMoney(price);
            // The room reads the level while it handles the event, and the two kinds need
            // different ones. Interior from 3 fires first, so item 3 appears, then stores 4; the
            // other order would bring up item 4 and leave 3 hidden. A floor from 1 to 2 stores
            // first, so the room swaps look 1 for look 2.
            if (track == Track::Interior) {
                FireUpgrade(track);  // the room shows the item of the old level
                SetLevel(track, level + 1);
            } else {
                SetLevel(track, level + 1);
                FireUpgrade(track);
            }
            ShowTexts(track);
            // Comes after the payment and the new level, because it saves them and picks the
            // button for the next price.
            SwitchUpgradeButton();
        } else if (!PriceUpgradeShopData::IsTrackComplete(prices, level)) {
            engine::Log::Warning("Not enough money to buy item");
        }
    }
    Hub::PlaySFXUiclick.Fire();
}

// Called when the video grants its reward, so no money is checked or taken. A finished track is
// not raised further, but the save and the click sound still happen.
void UpgradeShopScreen::StepForVideo(Track track) {
    if (priceUpgradeShopData) {
        const auto& prices = Prices(*priceUpgradeShopData, track);
        const int level = Level(*priceUpgradeShopData, track);
        if (!PriceUpgradeShopData::IsTrackComplete(prices, level)) {
            Analytics::SendEvent(AnalyticsEvent::rv_room_upgrade);
            // Same order as in StepForMoney, for the same reason.
            if (track == Track::Interior) {
                FireUpgrade(track);
                SetLevel(track, level + 1);
            } else {
                SetLevel(track, level + 1);
                FireUpgrade(track);
            }
            ShowTexts(track);
        }
        // The level is read again, since the step just taken may have finished the track.
        if (PriceUpgradeShopData::IsTrackComplete(prices, Level(*priceUpgradeShopData, track))) ShowComplete(track);
    }
    // Called for its save, which on this route comes from here and not from SwitchUpgradeButton.
    SwitchRewardButton(false);
    Hub::PlaySFXUiclick.Fire();
}

}  // namespace tw
