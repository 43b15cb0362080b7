/*
 * Connects the hub's buttons and the game's events to panels, effects and reports. Enabling the
 * component binds the buttons, subscribes to the save record and prepares the first view;
 * disabling drops those bindings, while the shop-upgrade request stays until destruction. Many
 * calls from outside just switch a panel, and a scene object that is not set is skipped. Features
 * the hub does not own are reached through the optional functions in UIHubLinks, checked before
 * use. Opening a bonus screen hides the shop panel; closing it saves the data and brings the panel
 * back, at once or after a delay.
 */
#include "game/ui/UIController.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/framework/CameraTransition.h"
#include "game/framework/Hub.h"
#include "game/framework/Singleton.h"
#include "game/services/Analytics.h"
#include "game/services/GAManager.h"
#include "game/state/GameManager.h"
#include "game/state/InternetConnectionManager.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/DayStage.h"
#include "game/ui/PriceUpgradeShopData.h"
#include "game/ui/UIBonusBar.h"
#include "game/ui/UICurrencyContainer.h"
#include "game/ui/UIHubLinks.h"
#include "game/ui/UIProgressBar.h"

namespace tw {

UIController* UIController::Instance() {
    return Singleton<UIController>::Instance();
}

// Everything added to enabledSubscriptions_ here is cleared by OnDisable, so each enabling starts
// from an empty list and a press runs its handler once. The refreshes at the end catch up with
// amounts that changed while the hub was disabled.
void UIController::OnEnable() {
    BindButton(acceptTradeButton, &UIController::AcceptOffer);
    BindButton(declineTradeButton, &UIController::SkipOffer);
    BindButton(toCollectionButton, &UIController::SkipOffer);
    BindButton(undoAccessoringButton, &UIController::UndoAccessoring);
    BindButton(settingsButton, &UIController::ShowPrivacySettings);
    BindButton(goToInstagramButton, &UIController::OpenInstagram);
    BindButton(goToClawMachineButton, &UIController::OpenClawMachineGame);
    BindButton(backClawMachineButton, &UIController::CloseClawMachineGame);
    BindButton(noThanksMachineButton, &UIController::CloseClawMachineGame);
    BindButton(goToUpgradeShopButton, &UIController::ShowUpgradeScreen);
    BindButton(backUpgradeShopScreenButton, &UIController::HideUpgradeScreen);
    BindButton(goToDailyMissionScreen, &UIController::ShowDailyMissionScreen);
    BindButton(closeDailyMissionScreen, &UIController::HideDailyMissionScreen);
    if (buttonSetting) buttonSetting->Initialize();

    enabledSubscriptions_.Add(
        PlayerStorage::OnTicketsAdded.Subscribe([this] { UpdateGoToClawMachineButtonMarker(); }));
    // The save record cannot reach the hub, so it tells it when the shown amounts change.
    enabledSubscriptions_.Add(PlayerStorage::OnMoneyDisplayRefresh.Subscribe([this] { RefreshCurrency(); }));
    enabledSubscriptions_.Add(PlayerStorage::OnTicketsDisplayRefresh.Subscribe([this] { RefreshTickets(); }));

    if (!currentCanvasGroup) currentCanvasGroup = GetComponent<engine::ui::CanvasGroup>();
    CameraTransition::uiCamera = uiCamera;
    openedSubscription_ = CameraTransition::OnOpened.Subscribe([this] { ShowAllUI(); });

    // This list outlives OnDisable, so the size check keeps a second enabling from adding the
    // handler again, which would run it twice for one request. The request is therefore also
    // answered while the hub is disabled.
    if (lifetimeSubscriptions_.size() == 0)
        lifetimeSubscriptions_.Add(Hub::GoToShopUpgrade.Subscribe([this] {
            HideDailyMissionScreen();
            ShowShopPanel();
        }));
    enabledSubscriptions_.Add(
        InternetConnectionManager::OnGamePaused.Subscribe([this](bool paused) { SetInternetConnectionPanelActive(paused); }));

    if (auto* gift = uiScreenGift.get()) gift->Initialize();
    if (auto* calendar = uiDailyBonusScreen.get()) calendar->Initialize();

    SetObjectActive(vipRibbon, true);
    SetAccessoringUIActive(false);
    RefreshCurrency();
    RefreshTickets();
}

void UIController::OnDisable() {
    enabledSubscriptions_.Clear();
    openedSubscription_.Dispose();
}

void UIController::OnDestroy() {
    lifetimeSubscriptions_.Clear();
    shopMoneySubscription_.Dispose();
    shopTicketsSubscription_.Dispose();
}

// The handler is a pointer to a method without arguments, called on this object at each press. The
// subscription has to end with the hub's enabled time, since the lambda keeps a bare this.
void UIController::BindButton(const engine::Ref<engine::ui::Button>& button, void (UIController::*handler)()) {
    if (engine::ui::Button* b = button.get()) enabledSubscriptions_.Add(b->onClick.Subscribe([this, handler] { (this->*handler)(); }));
}

void UIController::SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) go->SetActive(active);
}

bool UIController::IsObjectActive(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* go = object.get();
    return go && go->activeSelf();
}

void UIController::Click() {
    Hub::PlaySFXUiclick.Fire();
}

// ---- Currency ----

std::string UIController::GetProceededMoneyString(float money) {
    // Below 1000 a whole amount is printed without decimals (250 gives 250) and another as it is
    // (12.5 gives 12.5). Negative amounts take this branch whatever their size.
    if (money < 1000.0f) {
        if (money == std::trunc(money)) return fmt::format("{}", static_cast<long long>(money));
        return fmt::format("{}", money);
    }
    // The part below a hundred is cut off before the division, so the one decimal does not round
    // up: 1999 loses 99, becomes 1.9 and reads 1.9K, not 2.0K. There is no larger unit, so a
    // million reads 1000.0K.
    const float thousands = (money - std::fmod(money, 100.0f)) / 1000.0f;
    return fmt::format("{:.1f}K", thousands);
}

void UIController::RefreshCurrency() {
    const std::string text = GetProceededMoneyString(PlayerStorage::Money());
    for (const auto& container : currencyContainer)
        if (UICurrencyContainer* c = container.get())
            if (engine::ui::Text* t = c->MoneyText()) t->SetText(text);
}

void UIController::RefreshTickets() {
    const std::string text = std::to_string(PlayerStorage::Tickets());
    for (const auto& container : currencyContainer)
        if (UICurrencyContainer* c = container.get())
            if (engine::ui::Text* t = c->TicketsText()) t->SetText(text);
}

void UIController::ShowCollectLevelUI() {
    SetObjectActive(collectLevelUI, true);
}

void UIController::HideCollectLevelUI() {
    SetObjectActive(collectLevelUI, false);
}

// Runs when the camera transition reports that it has opened. Only the group's alpha is raised; no
// panel is switched on by it.
void UIController::ShowAllUI() {
    engine::ui::CanvasGroup* group = currentCanvasGroup.get();
    if (!group) return;
    engine::tween::Fade(*group, 1.0f, ShowAllUISeconds);
}

// ---- Workshop ----

void UIController::ShowProgressBar() {
    // The request is recorded even when there is no bar object, so progressBarShown_ tells what
    // was last asked for, not what is on screen. The toy reference, table glow and next-stage
    // button flags below work in the same way.
    progressBarShown_ = true;
    if (UIProgressBar* bar = uiProgressBar.get()) bar->gameObject().SetActive(true);
}

void UIController::HideProgressBar() {
    progressBarShown_ = false;
    if (UIProgressBar* bar = uiProgressBar.get()) bar->gameObject().SetActive(false);
}

void UIController::ResetProgressbar(int spotsCount) {
    if (UIProgressBar* bar = uiProgressBar.get()) bar->GenerateProgressBar(spotsCount);
}

void UIController::SelectSpot() {
    if (UIProgressBar* bar = uiProgressBar.get()) bar->ActivateCurrentSpot();
}

void UIController::CompleteSpot() {
    if (UIProgressBar* bar = uiProgressBar.get()) bar->CompleteCurrentSpot();
}

void UIController::ShowToyReference() {
    toyReferenceShown_ = true;
    SetObjectActive(toyReference, true);
    engine::ui::Image* image = toyReferenceImage.get();
    LevelPrefabManager* manager = LevelPrefabManager::Instance();
    // Without an image or a level manager the panel is still open, but keeps the picture it had.
    // The same holds when the order's picture is not found below, which also logs a warning.
    if (!image || !manager) return;
    const std::string& name = manager->currentOrder.referenceImage;
    engine::ui::SpritePtr sprite = UIHubLinks::Current().findReferenceSprite ? UIHubLinks::Current().findReferenceSprite(name) : nullptr;
    if (!sprite) {
        engine::Log::Warning("No reference picture for order '{}'", manager->currentOrder.name);
        return;
    }
    image->SetSprite(std::move(sprite));
    image->SetNativeSize();
}

void UIController::HideToyReference() {
    toyReferenceShown_ = false;
    SetObjectActive(toyReference, false);
}

void UIController::ShowTableGlows() {
    tableGlowsShown_ = true;
    SetObjectActive(tableGlowsUI, true);
}

void UIController::HideTableGlows() {
    tableGlowsShown_ = false;
    SetObjectActive(tableGlowsUI, false);
}

void UIController::ShowNextStageButton(bool isDefaultPosition) {
    nextStageButtonShown_ = true;
    nextStageButtonAtDefault_ = isDefaultPosition;
    SetObjectActive(nextStageButton, true);
    engine::GameObject* button = nextStageButton.get();
    // Entry 0 is the default place and entry 1 the other one. If the chosen place is not set, the
    // button is shown where it last stood.
    engine::GameObject* place = nextButtonPositions[isDefaultPosition ? 0 : 1].get();
    if (button && place) button->transform().SetPosition(place->transform().position());
}

void UIController::HideNextStageButton() {
    nextStageButtonShown_ = false;
    SetObjectActive(nextStageButton, false);
}

namespace {
void ResetBonusBar(const engine::Ref<UIBonusBar>& bar) {
    if (UIBonusBar* b = bar.get()) b->ResetBar();
}
void SetBonusBarActive(const engine::Ref<UIBonusBar>& bar, bool active) {
    if (UIBonusBar* b = bar.get()) b->gameObject().SetActive(active);
}
}  // namespace

// The bar is cleared before the panel is switched on, so the panel does not open with the progress
// of the last use. The painting, paint can and sticker panels below keep the same order.
void UIController::ShowInflatingUI() {
    ResetBonusBar(fillerSpotProgressBar);
    SetObjectActive(inflatinUI, true);
}

void UIController::HideInflatingUI() {
    SetObjectActive(inflatinUI, false);
}

void UIController::SetHoldToInflateActive(bool isActive) {
    SetObjectActive(holdToInflate, isActive);
}

void UIController::ShowPaintingUI() {
    ResetBonusBar(paintingSpotBonusProgressBar);
    SetObjectActive(paintingUI, true);
}

void UIController::HidePaintingUI() {
    SetObjectActive(paintingUI, false);
}

void UIController::ShowPaintingCanUI() {
    ResetBonusBar(paintingCanSpotBonusProgressBar);
    SetObjectActive(paintingCanUI, true);
}

void UIController::HidePaintingCanUI() {
    SetObjectActive(paintingCanUI, false);
}

void UIController::SetBathBombPanelActive(bool isActive) {
    SetObjectActive(bathPaintingPanel, isActive);
}

void UIController::SetBathBombPaintingHintActive(bool isActive) {
    SetObjectActive(holdToPaint, isActive);
}

void UIController::UpdateBathBombProgressCircle(float value, bool isActive) {
    engine::ui::Image* image = bathPaintingProgress.get();
    if (!image) return;
    image->gameObject().SetActive(isActive);
    image->SetFillAmount(value);
}

void UIController::ShowStickeringUI() {
    ResetBonusBar(stickeringSpotBonusProgressBar);
    SetObjectActive(stickeringUI, true);
    // The bar is hidden at local level index 1 and shown at other indices, so this call also
    // switches it on again after a level that hid it.
    SetBonusBarActive(stickeringSpotBonusProgressBar, PlayerStorage::CurrentLocalLevelIndex() != 1);
}

void UIController::HideStickeringUI() {
    SetObjectActive(stickeringUI, false);
}

// Only opening clears the bar; closing leaves its progress alone. Whether the bar is visible is
// worked out in both cases, by the same level rule as for the stickers, and OnEnable closes the
// panel through here.
void UIController::SetAccessoringUIActive(bool isActive) {
    if (isActive) ResetBonusBar(accesoiringSpotProgressBar);
    SetObjectActive(accessoringUI, isActive);
    SetBonusBarActive(accesoiringSpotProgressBar, PlayerStorage::CurrentLocalLevelIndex() != 1);
}

void UIController::UndoAccessoring() {
    OnShouldUndoAccessoring.Invoke();
    Click();
}

void UIController::LoadTradeLevel() {
    engine::tween::Sequence(gameObject())
        .AppendCallback([] {
            if (GameManager* game = GameManager::Instance()) game->CurrentLevelStarted(game->tradeLevel);
        })
        .AppendCallback([this] { ShowTradeLevelUI(); });
}

// ---- Shop floor ----

bool UIController::IsShopPanelShown() const {
    return IsObjectActive(shopPanel);
}

// A repeated call works the texts, markers and buttons out afresh. The handlers made here survive
// OnDisable; they end with HideShopPanel or OnDestroy.
void UIController::ShowShopPanel() {
    // One pair of handlers however often the panel is shown; HideShopPanel ends them.
    if (!shopPanelHandlers_) {
        shopPanelHandlers_ = true;
        shopMoneySubscription_ = PlayerStorage::OnMoneyAdded.Subscribe([this] { RefreshCurrency(); });
        shopTicketsSubscription_ = PlayerStorage::OnMoneyAdded.Subscribe([this] { RefreshTickets(); });
    }
    SetObjectActive(shopPanel, true);
    RefreshCurrency();
    RefreshTickets();
    if (engine::ui::Text* text = dayText.get()) {
        // The stored index counts from 0, so index 0 is shown as day 1. fmt::runtime puts off the
        // check of DayTextFormat until now: a wrong placeholder throws here instead of failing the
        // build.
        const int day = PlayerStorage::CurrentDayIndex() + 1;
        text->SetText(fmt::format(fmt::runtime(DayTextFormat), day));
    }

    bool upgradeMarker = false;
    if (priceUpgradeShopData)
        upgradeMarker = priceUpgradeShopData->IsAnyUpgradeAffordable(PlayerStorage::Money(), PlayerStorage::CurrentFloorLevel(),
                                                                     PlayerStorage::CurrentWallLevel(),
                                                                     PlayerStorage::CurrentInteriorLevel());
    SetObjectActive(imageMarkerUpgradeShop, upgradeMarker);
    SetObjectActive(imageMarkerDailyMission, UIHubLinks::Current().isNeededMissionMarker && UIHubLinks::Current().isNeededMissionMarker());

    // These two lines only switch buttons on: level index 0 leaves both as they were, index 1
    // turns on the feed button, and index 2 or more turns on both.
    if (PlayerStorage::CurrentLevelIndex() >= 2) SetGoToClawMachineButtonActive(true);
    if (PlayerStorage::CurrentLevelIndex() >= 1) SetGoToInstagramButtonActive(true);
    UpdateGoToClawMachineButtonMarker();
}

// Clearing the flag is what lets the next ShowShopPanel subscribe again; ending the handlers
// without it would leave the next opened panel without them.
void UIController::HideShopPanel() {
    shopPanelHandlers_ = false;
    shopMoneySubscription_.Dispose();
    shopTicketsSubscription_.Dispose();
    SetObjectActive(shopPanel, false);
}

void UIController::ShowShopPanelLater() {
    engine::tween::Sequence(gameObject()).AppendInterval(ReturnToShopSeconds).AppendCallback([this] { ShowShopPanel(); });
}

void UIController::ShowPlayButtonInShop() {
    SetObjectActive(playButton, true);
}

void UIController::HidePlayButtonInShop() {
    SetObjectActive(playButton, false);
}

void UIController::ShowDayBar() {
    SetObjectActive(dayBar, true);
}

void UIController::HideDayBar() {
    SetObjectActive(dayBar, false);
}

void UIController::SetGoToClawMachineButtonActive(bool isActive) {
    if (engine::ui::Button* b = goToClawMachineButton.get()) b->gameObject().SetActive(isActive);
}

void UIController::SetGoToInstagramButtonActive(bool isActive) {
    if (engine::ui::Button* b = goToInstagramButton.get()) b->gameObject().SetActive(isActive);
}

void UIController::UpdateGoToClawMachineButtonMarker() {
    SetObjectActive(imageMarkerClawMachine, PlayerStorage::Tickets() > 0);
}

void UIController::CreateInstagram() {
    const engine::Prefab* prefab = engine::Prefab::Find(instagramPrefab);
    if (!prefab || !prefab->valid()) {
        engine::Log::Error("No feed screen template '{}'", instagramPrefab);
        return;
    }
    engine::GameObject* parent = instagramParent.get();
    currentInstagram = prefab->Instantiate(parent ? &parent->transform() : &transform());
}

void UIController::DeleteInstagram() {
    if (engine::GameObject* feed = currentInstagram.get()) engine::Destroy(feed);
    currentInstagram.Reset();
}

void UIController::OpenInstagram() {
    CreateInstagram();
    if (engine::GameObject* feed = currentInstagram.get()) {
        if (UIHubLinks::Current().openInstagram)
            UIHubLinks::Current().openInstagram(*feed);
        else
            engine::Log::Info("UIController: no feed screen in this scene");
    }
    Click();
}

void UIController::ShowTradeLevelUI() {
    Hub::PlaySFXCrowdloop.Fire();
    SetObjectActive(tradeLevelUI, true);
    RefreshOfferButtons();
}

void UIController::HideTradeLevelUI() {
    SetObjectActive(tradeLevelUI, false);
}

// When both buttons are set, exactly one is shown: decline while another offer is available,
// otherwise the one to the collection. A missing link counts as no further offer. Both buttons
// lead to SkipOffer.
void UIController::RefreshOfferButtons() {
    const bool next = UIHubLinks::Current().isNextOfferAvailable && UIHubLinks::Current().isNextOfferAvailable();
    if (engine::ui::Button* b = declineTradeButton.get()) b->gameObject().SetActive(next);
    if (engine::ui::Button* b = toCollectionButton.get()) b->gameObject().SetActive(!next);
}

void UIController::AcceptOffer() {
    HideTradeLevelUI();
    if (UIHubLinks::Current().acceptPerson)
        UIHubLinks::Current().acceptPerson();
    else
        engine::Log::Info("UIController: no auction to accept an offer in");
    Click();
    Hub::PlaySFXCheers.Fire();
}

void UIController::SkipOffer() {
    RefreshOfferButtons();
    if (UIHubLinks::Current().chooseAnotherPerson)
        UIHubLinks::Current().chooseAnotherPerson();
    else
        engine::Log::Info("UIController: no auction to ask another bidder in");
    Click();
}

void UIController::ShowWheelFortune() {
    SetObjectActive(luckeWheelScreenGm, true);
}

// ---- Bonus features ----

void UIController::SetClawGameStarted(bool started) {
    clawGameStarted_ = started;
    if (UIHubLinks::Current().setClawMachineGameStarted) UIHubLinks::Current().setClawMachineGameStarted(started);
}

void UIController::OpenClawMachineGame() {
    // While the link reports a started shop game the press is dropped whole: no report, no click
    // sound, and the shop panel stays.
    if (UIHubLinks::Current().isShopGameStarted && UIHubLinks::Current().isShopGameStarted()) return;
    // The stored flag is 0 until the claw machine is closed for the first time, so the first visit
    // is reported by the forced events and later visits by the plain ones. Opening only reads the
    // flag; if it also set it, the first visit's exit would be reported as a plain one.
    if (engine::Prefs::GetInt(SendForceClawMachineEventKey, 0) != 0)
        GAManager::SendClawMachineEntryEvent();
    else
        GAManager::SendForceClawMachineEntryEvent();
    HideShopPanel();
    engine::tween::Sequence(gameObject()).AppendInterval(ReturnToShopSeconds).AppendCallback([this] {
        SetStartClawMachineGameButtonActive(true);
    });
    SetObjectActive(clawMachineGameScreen, true);
    Hub::OpenMachineClawGame.Fire();
    Click();
}

void UIController::CloseClawMachineGame() {
    if (engine::Prefs::GetInt(SendForceClawMachineEventKey, 0) != 0) {
        GAManager::SendClawMachineExitEvent();
    } else {
        GAManager::SendForceClawMachineExitEvent();
        engine::Prefs::SetInt(SendForceClawMachineEventKey, 1);
    }
    // The started state is cleared here and not left to SetStartClawMachineGameButtonActive below,
    // which does so only when the game has been paid for.
    SetClawGameStarted(false);
    ShowShopPanelLater();
    PlayerStorage::SaveDataOnPoints();
    SetStartClawMachineGameButtonActive(false);
    SetObjectActive(clawMachineGameScreen, false);
    Hub::CloseMachineClawGame.Fire();
    Click();
}

void UIController::SetStartClawMachineGameButtonActive(bool isActive) {
    // A game already paid for needs no start button: the call marks it started or ended directly
    // and leaves both buttons as they are.
    if (UIHubLinks::Current().isPayedForStartClawMachine && UIHubLinks::Current().isPayedForStartClawMachine()) {
        SetClawGameStarted(isActive);
        return;
    }
    if (engine::ui::Button* b = startClawMachineGameButton.get()) b->gameObject().SetActive(isActive);
    // The way out is offered here only to a player without tickets: at 0 both buttons are shown,
    // at 3 only the start button.
    if (engine::ui::Button* b = noThanksMachineButton.get())
        b->gameObject().SetActive(isActive && PlayerStorage::Tickets() <= 0);
}

void UIController::SetBackClawMachineButtonActive(bool isActive) {
    if (engine::ui::Button* b = backClawMachineButton.get()) b->gameObject().SetActive(isActive);
}

void UIController::ShowUpgradeScreen() {
    GAManager::SendShopUpgradeEntryEvent();
    HideShopPanel();
    SetObjectActive(upgradeShopScreen, true);
    Hub::OpenUpgradeShopMode.Fire();
    Click();
}

void UIController::HideUpgradeScreen() {
    GAManager::SendShopUpgradeExitEvent();
    ShowShopPanelLater();
    PlayerStorage::SaveDataOnPoints();
    SetObjectActive(upgradeShopScreen, false);
    Hub::CloseUpgradeShopMode.Fire();
    Click();
}

void UIController::ShowDailyMissionScreen() {
    GAManager::SendMissionsEntryEvent();
    Analytics::SendEvent(AnalyticsEvent::daily_mission_enter);
    HideShopPanel();
    SetObjectActive(dailyMissionScreen, true);
    Hub::OpenDailyMisionScreen.Fire();
    Click();
}

// Unlike the claw machine and the upgrade screen, this one brings the shop panel back at once.
// GoToShopUpgrade also comes through here, so the exit report, the save and the click happen for
// that request too, even if the screen was not open.
void UIController::HideDailyMissionScreen() {
    GAManager::SendMissionsExitEvent();
    ShowShopPanel();
    PlayerStorage::SaveDataOnPoints();
    SetObjectActive(imageMarkerDailyMission, UIHubLinks::Current().isNeededMissionMarker && UIHubLinks::Current().isNeededMissionMarker());
    SetObjectActive(dailyMissionScreen, false);
    Hub::CloseDailyMissionScreen.Fire();
    Click();
}

// ---- Offline ----

void UIController::SetInternetConnectionPanelActive(bool isActive) {
    SetObjectActive(internetConnectionPanel, isActive);
    if (UIHubLinks::Current().setScaleAnnouncer) UIHubLinks::Current().setScaleAnnouncer(isActive);
    if (CameraTransition* transition = CameraTransition::Instance()) transition->gameObject().SetActive(!isActive);
    // The reports get the stored index plus one, so index 4 goes out as level 5.
    const int level = PlayerStorage::CurrentAnalyticsLevel() + 1;
    if (isActive)
        GAManager::SendInternetConnectionPanelShowEvent(level);
    else
        GAManager::SendInternetConnectionPanelHideEvent(level);
}

// ---- Scene controls ----

void UIController::ShowSettings() {
    SetObjectActive(settingsPanel, true);
}

void UIController::HideSettings() {
    SetObjectActive(settingsPanel, false);
}

void UIController::ShowPrivacySettings() {
    Click();
}

void UIController::OpenContentShop() {
    // The shop panel is switched directly here and in CloseContentShop, not through HideShopPanel
    // and ShowShopPanel. Its handlers therefore stay subscribed, and coming back does not refresh
    // the day text or the markers.
    SetObjectActive(contentShop, true);
    SetObjectActive(shopPanel, false);
}

void UIController::CloseContentShop() {
    SetObjectActive(contentShop, false);
    SetObjectActive(shopPanel, true);
}

// Going in, the overlay has to be active for its fade to be seen. Going out, it is switched off
// only when the fade ends, 0.4 s later, or at once if there is no group to fade.
void UIController::WhiteTransite(bool isTransitIn) {
    engine::ui::CanvasGroup* group = transitionCanvasGroup.get();
    if (isTransitIn) {
        SetObjectActive(whiteTransition, true);
        if (group) engine::tween::Fade(*group, 1.0f, 0.4f);
        return;
    }
    if (!group) {
        SetObjectActive(whiteTransition, false);
        return;
    }
    // The completion holds its own copy of the reference and not this, so it does not depend on
    // the controller still being there.
    engine::Ref<engine::GameObject> overlay = whiteTransition;
    engine::tween::Fade(*group, 0.0f, 0.4f).OnComplete([overlay] { SetObjectActive(overlay, false); });
}

// The callback comes 1.5 s after the call: 0.5 s of waiting, then TransitIn, then 1 s more. It is
// copied into the sequence, may be empty, and still runs when there is no CameraTransition.
void UIController::PlayTransition(std::function<void()> callback) {
    engine::tween::Sequence(gameObject())
        .AppendInterval(0.5f)
        .AppendCallback([] {
            if (CameraTransition* transition = CameraTransition::Instance()) transition->TransitIn();
        })
        .AppendInterval(1.0f)
        .AppendCallback([callback] {
            if (callback) callback();
        });
}

void UIController::LoadStorageLevel() {
    engine::tween::Sequence(gameObject()).AppendInterval(1.0f).AppendCallback([this] {
        if (GameManager* game = GameManager::Instance()) game->CurrentLevelStarted(game->storageLevel);
        ShowCollectLevelUI();
    });
}

// The transition starts at once and the shop level is started 1 s later, the same gap that
// PlayTransition leaves between TransitIn and its callback.
void UIController::BackToGame() {
    HideCollectLevelUI();
    if (CameraTransition* transition = CameraTransition::Instance()) transition->TransitIn();
    engine::tween::Sequence(gameObject()).AppendInterval(1.0f).AppendCallback([] {
        if (GameManager* game = GameManager::Instance()) game->CurrentLevelStarted(game->shopLevel);
    });
}

}  // namespace tw
