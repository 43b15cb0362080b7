// The main scene's screen layer, reached as Singleton<UIController>::Instance(): the shop
// panel with its buttons and markers, the currency texts, the workshop's station panels,
// the next-stage lever, the stage progress bar, the order's reference picture, the auction
// panel, the bonus-feature screens, the offline panel and a few transitions. Other code
// calls these operations instead of switching the objects itself. Objects are set by the
// scene builder; a missing one is skipped. Every decision reads PlayerStorage at the call.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/AnimatorView.h"
#include "game/ui/SettingsButton.h"

namespace tw {

class DayStage;
class Lever;
struct PriceUpgradeShopData;
class UIBonusBar;
class UICurrencyContainer;
class UIProgressBar;

class UIController : public engine::Component {
public:
    static UIController* Instance();
    static constexpr float ShowAllUISeconds = 0.2f;
    // Screens that hand back to the shop panel do it after this long.
    static constexpr float ReturnToShopSeconds = 0.4f;
    static constexpr const char* DayTextFormat = "DAY {0}";
    // Preference int: 1 once the first claw-machine visit has been reported.
    static constexpr const char* SendForceClawMachineEventKey = "SendForceClawMachineEvent";
    // The feed screen's template when none is set.
    static constexpr const char* DefaultInstagramPrefab = "InstagramScreen";

    // Raised by UndoAccessoring; the accessory station listens while it runs.
    static inline engine::Event<> OnShouldUndoAccessoring;

    // Shop panel.
    engine::Ref<engine::GameObject> shopPanel;
    engine::Ref<engine::GameObject> dayBar;
    std::vector<engine::Ref<DayStage>> dayStages;  // repainted by the shop loop
    engine::Ref<engine::ui::Text> dayText;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::ui::Button> playButtonInShop;  // the shop loop adds its click handler
    engine::Ref<engine::ui::Button> goToInstagramButton;
    engine::Ref<engine::ui::Button> goToClawMachineButton;
    engine::Ref<engine::GameObject> imageMarkerClawMachine;
    engine::Ref<engine::ui::Button> goToUpgradeShopButton;
    engine::Ref<engine::GameObject> imageMarkerUpgradeShop;
    const PriceUpgradeShopData* priceUpgradeShopData = nullptr;
    engine::Ref<engine::ui::Button> goToDailyMissionScreen;
    engine::Ref<engine::GameObject> imageMarkerDailyMission;
    engine::Ref<engine::GameObject> contentShop;
    // Currency.
    std::vector<engine::Ref<UICurrencyContainer>> currencyContainer;
    // Workshop.
    engine::Ref<engine::GameObject> toyReference;
    engine::Ref<engine::ui::Image> toyReferenceImage;
    engine::Ref<engine::GameObject> tableGlowsUI;
    engine::Ref<UIProgressBar> uiProgressBar;
    engine::Ref<engine::GameObject> nextStageButton;
    engine::Ref<Lever> nextButton;  // the next-stage lever every station listens to
    std::array<engine::Ref<engine::GameObject>, 2> nextButtonPositions;  // default, alternative
    engine::Ref<engine::GameObject> inflatinUI;
    engine::Ref<engine::GameObject> holdToInflate;
    engine::Ref<UIBonusBar> fillerSpotProgressBar;
    engine::Ref<engine::GameObject> paintingUI;
    engine::Ref<UIBonusBar> paintingSpotBonusProgressBar;
    engine::Ref<engine::GameObject> paintingCanUI;
    engine::Ref<UIBonusBar> paintingCanSpotBonusProgressBar;
    engine::Ref<engine::GameObject> bathPaintingPanel;
    engine::Ref<engine::ui::Image> bathPaintingProgress;
    engine::Ref<engine::GameObject> holdToPaint;
    engine::Ref<engine::GameObject> stickeringUI;
    engine::Ref<UIBonusBar> stickeringSpotBonusProgressBar;
    engine::Ref<engine::ui::Button> undoStickeringButton;  // the sticker station hears it while it runs
    engine::Ref<engine::GameObject> accessoringUI;
    engine::Ref<engine::ui::Button> undoAccessoringButton;
    engine::Ref<UIBonusBar> accesoiringSpotProgressBar;
    // Level roots.
    engine::Ref<engine::GameObject> collectLevelUI;
    engine::Ref<engine::GameObject> tradeLevelUI;
    engine::Ref<engine::ui::Button> acceptTradeButton;
    engine::Ref<engine::ui::Button> declineTradeButton;
    engine::Ref<engine::ui::Button> toCollectionButton;
    // Social feed.
    std::string instagramPrefab = DefaultInstagramPrefab;
    engine::Ref<engine::GameObject> instagramParent;
    engine::Ref<engine::GameObject> currentInstagram;
    // Bonus screens (the features behind them hook in through UIHubLinks).
    engine::Ref<engine::GameObject> clawMachineGameScreen;
    engine::Ref<engine::ui::Button> startClawMachineGameButton;
    engine::Ref<engine::ui::Button> backClawMachineButton;
    engine::Ref<engine::ui::Button> noThanksMachineButton;
    engine::Ref<engine::GameObject> upgradeShopScreen;
    engine::Ref<engine::ui::Button> backUpgradeShopScreenButton;
    engine::Ref<engine::GameObject> dailyMissionScreen;
    engine::Ref<engine::ui::Button> closeDailyMissionScreen;
    engine::Ref<engine::GameObject> luckeWheelScreenGm;
    // The gift screen and the daily-bonus calendar: animated screens the shop floor and the
    // daily bonus build over the hub before it wakes; initialised when the hub is enabled.
    engine::Ref<Module::Ui::AnimatorScreen> uiScreenGift;
    engine::Ref<Module::Ui::AnimatorScreen> uiDailyBonusScreen;
    // Shell.
    engine::Ref<engine::ui::CanvasGroup> currentCanvasGroup;  // taken when enabled
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::ui::Button> settingsButton;
    engine::Ref<SettingsButton> buttonSetting;
    engine::Ref<engine::GameObject> whiteTransition;
    engine::Ref<engine::ui::CanvasGroup> transitionCanvasGroup;
    engine::Ref<engine::render::Camera> uiCamera;
    engine::Ref<engine::GameObject> internetConnectionPanel;
    engine::Ref<engine::GameObject> vipRibbon;

    engine::GameObject* DailyMissionManager() const { return dailyMissionScreen.get(); }
    engine::render::Camera* UiCamera() const { return uiCamera.get(); }
    Module::Ui::AnimatorScreen* UiScreenGift() const { return uiScreenGift.get(); }
    Module::Ui::AnimatorScreen* UiDailyBonusScreen() const { return uiDailyBonusScreen.get(); }
    // Where the bonus screens go in the hub's drawing order (over the shop, under the shell).
    engine::Ref<engine::GameObject> bonusScreensAnchor;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Currency.
    void RefreshCurrency();
    void RefreshTickets();
    // Below 1000 the plain number; else the hundreds rounded down, as "12.3K".
    static std::string GetProceededMoneyString(float money);
    void ShowCollectLevelUI();
    void HideCollectLevelUI();
    // Fades the hub's screens in.
    void ShowAllUI();

    // Workshop.
    void ShowProgressBar();
    void HideProgressBar();
    void ResetProgressbar(int spotsCount);
    void SelectSpot();
    void CompleteSpot();
    // Shows the reference picture of LevelPrefabManager's current order.
    void ShowToyReference();
    void HideToyReference();
    void ShowTableGlows();
    void HideTableGlows();
    void ShowNextStageButton(bool isDefaultPosition);
    void HideNextStageButton();
    void ShowInflatingUI();
    void HideInflatingUI();
    void SetHoldToInflateActive(bool isActive);
    void ShowPaintingUI();
    void HidePaintingUI();
    void ShowPaintingCanUI();
    void HidePaintingCanUI();
    void SetBathBombPanelActive(bool isActive);
    void SetBathBombPaintingHintActive(bool isActive);
    void UpdateBathBombProgressCircle(float value, bool isActive);
    void ShowStickeringUI();
    void HideStickeringUI();
    void SetAccessoringUIActive(bool isActive);
    void UndoAccessoring();
    // Replaces the live level by the trade (auction) level.
    void LoadTradeLevel();

    // Shop floor.
    void ShowShopPanel();
    void HideShopPanel();
    void ShowPlayButtonInShop();
    void HidePlayButtonInShop();
    void ShowDayBar();
    void HideDayBar();
    void SetGoToClawMachineButtonActive(bool isActive);
    void SetGoToInstagramButtonActive(bool isActive);
    void UpdateGoToClawMachineButtonMarker();
    // Builds the feed screen under instagramParent and keeps it as currentInstagram.
    void CreateInstagram();
    void DeleteInstagram();
    void OpenInstagram();
    void ShowTradeLevelUI();
    void HideTradeLevelUI();
    void RefreshOfferButtons();
    void AcceptOffer();
    void SkipOffer();
    void ShowWheelFortune();

    // Bonus features.
    void OpenClawMachineGame();
    void CloseClawMachineGame();
    void SetStartClawMachineGameButtonActive(bool isActive);
    void SetBackClawMachineButtonActive(bool isActive);
    void ShowUpgradeScreen();
    void HideUpgradeScreen();
    void ShowDailyMissionScreen();
    void HideDailyMissionScreen();

    // Offline: the panel is up and game time stopped while the device is offline.
    void SetInternetConnectionPanelActive(bool isActive);

    // For binding to scene controls.
    void ShowSettings();
    void HideSettings();
    void ShowPrivacySettings();
    void OpenContentShop();
    void CloseContentShop();
    void WhiteTransite(bool isTransitIn);
    void PlayTransition(std::function<void()> callback);
    void LoadStorageLevel();
    void BackToGame();

    // What is shown, for the game's own checks and the tests.
    bool IsProgressBarShown() const { return progressBarShown_; }
    bool IsToyReferenceShown() const { return toyReferenceShown_; }
    bool AreTableGlowsShown() const { return tableGlowsShown_; }
    bool IsNextStageButtonShown() const { return nextStageButtonShown_; }
    bool IsNextStageButtonAtDefault() const { return nextStageButtonAtDefault_; }
    bool IsShopPanelShown() const;
    // How many money handlers the shop panel holds (one pair while shown, none after hide).
    bool HasShopPanelMoneyHandlers() const { return shopPanelHandlers_; }
    // The claw game's started flag when no claw machine is hooked in.
    bool IsClawMachineGameStarted() const { return clawGameStarted_; }

private:
    static void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active);
    static bool IsObjectActive(const engine::Ref<engine::GameObject>& object);
    void BindButton(const engine::Ref<engine::ui::Button>& button, void (UIController::*handler)());
    void SetClawGameStarted(bool started);
    void ShowShopPanelLater();
    static void Click();

    engine::Subscription openedSubscription_;
    engine::SubscriptionBag enabledSubscriptions_;  // button, tickets and offline handlers
    engine::Subscription shopMoneySubscription_;     // while the shop panel is up
    engine::Subscription shopTicketsSubscription_;
    bool shopPanelHandlers_ = false;
    engine::SubscriptionBag lifetimeSubscriptions_;  // for as long as the hub exists
    bool progressBarShown_ = false;
    bool toyReferenceShown_ = false;
    bool tableGlowsShown_ = false;
    bool nextStageButtonShown_ = false;
    bool nextStageButtonAtDefault_ = true;
    bool clawGameStarted_ = false;
};

}  // namespace tw
