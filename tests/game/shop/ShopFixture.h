// The main scene as the shop sees it, headless: the level flow's managers, a UI hub with
// a real canvas (play button, day bar with three stage images, day text, the next-stage
// lever as a button, the gift, promotion, money-offer and lucky-wheel screens) so scripted taps reach it, the real shop room and workshop templates
// with a stub station, and the save chosen by the test before the first shop is created.
#pragma once

#include "game/framework/CameraTransition.h"
#include "game/shop/AnnouncerController.h"
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTargets.h"
#include "engine/ui/Text.h"
#include "game/bonus/LuckyWheelScreen.h"
#include "game/boot/GameBoot.h"
#include "game/framework/ResourceAsset.h"
#include "game/framework/Singleton.h"
#include "game/shop/MoneyOfferScreen.h"
#include "game/shop/InstagramController.h"
#include "game/shop/TradeController.h"
#include "game/shop/PromotionScreen.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopBonusSeams.h"
#include "game/shop/UiScreenGift.h"
#include "game/state/GameManager.h"
#include "game/state/IStartupWheel.h"
#include "game/state/LevelPrefab.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/LevelsData.h"
#include "game/ui/DayStage.h"
#include "game/ui/UIController.h"
#include "game/ui/UIProgressBar.h"
#include "game/workshop/GameController.h"
#include "game/workshop/Lever.h"
#include "game/workshop/WorkshopLevels.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/game/workshop/StubSpot.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {

// Builds a fresh engine and a hand-made UI hub for each test, then lets the test play the game
// through it. The order is SetUp, SaveAfterLevels, Boot, and then waits and taps; Boot creates the
// first shop, so the save has to be written before it. RunUntil is the main loop: it steps frames
// until a condition holds and meanwhile answers the announcer, feed and auction panels that would
// otherwise stop the flow. Static game state outlives the engine, so it is reset at both ends of a
// test.
class ShopFixture : public PlayerStorageFixture {
protected:
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        t = std::make_unique<TestEngine>();
        RegisterGame(t->engine(), {});
        WorkshopLevels::RegisterTemplates({"StubSpot", "StubSpot"});
        RegisterStubSpot();
        PlayerStorage::Initialize();
        levelsData = ResourceAsset<LevelsData>(GameManager::LevelsDataPath).Mutable();  // this engine's copy
        ASSERT_NE(levelsData, nullptr);
        // Empties the spot list of every level entry. This edits the engine's mutable copy of the
        // asset, so it has to be repeated for each new engine.
        for (auto& list : levelsData->levelsData) list.spots.clear();
        ResetShared();
        // Taps are given by control name and resolved to the control's centre on screen, so they
        // pass through the real layout and event system.
        t->Pointer().SetFinder(
            [](const std::string& name) { return engine::ui::ScreenTargets::CentreOf(name); });

        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::GameObject* canvas = engine::ui::Canvas::Create("UI", 100);
        // The canvas stays off while the hub is put together and is switched on as the last step
        // of SetUp, so the hub does not go live with its fields still unset. Add new hub parts
        // between the two calls.
        canvas->SetActive(false);
        ui = canvas->AddComponent<UIController>();
        canvas->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(1.0f);
        auto* bar = engine::ui::RectTransform::CreateUIObject("ProgressBar", &canvas->transform());
        ui->uiProgressBar = bar->AddComponent<UIProgressBar>();
        ui->toyReference = engine::ui::RectTransform::CreateUIObject("ToyReference", &canvas->transform());
        engine::GameObject* next = Button(canvas, "NextStageButton", {0.5f, 0.12f});
        lever = next->AddComponent<Lever>();
        // One object plays both parts: the hub reaches it as a lever through nextButton and as a
        // plain object through nextStageButton.
        ui->nextButton = lever;
        ui->nextStageButton = next;
        next->SetActive(false);

        engine::GameObject* panel =
            engine::ui::RectTransform::CreateUIObject("ShopPanel", &canvas->transform());
        panel->GetComponent<engine::ui::RectTransform>()->SetStretch();
        ui->shopPanel = panel;
        engine::GameObject* dayBar = engine::ui::RectTransform::CreateUIObject("DayBar", &panel->transform());
        ui->dayBar = dayBar;
        for (int i = 0; i < 3; ++i) {
            auto* stage = engine::ui::RectTransform::CreateUIObject("DayStage", &dayBar->transform());
            stage->AddComponent<engine::ui::Image>();
            // The list order is the order of creation, so index 0 is the first stage image.
            ui->dayStages.push_back(stage->AddComponent<DayStage>());
        }
        auto* dayText = engine::ui::RectTransform::CreateUIObject("DayText", &dayBar->transform());
        ui->dayText = dayText->AddComponent<engine::ui::Text>();
        // The auction panel.
        engine::GameObject* trade = engine::ui::RectTransform::CreateUIObject("TradeLevelUI", &canvas->transform());
        trade->GetComponent<engine::ui::RectTransform>()->SetStretch();
        ui->tradeLevelUI = trade;
        ui->acceptTradeButton = Button(trade, "AcceptButton", {0.5f, 0.25f})->GetComponent<engine::ui::Button>();
        ui->declineTradeButton = Button(trade, "DeclineButton", {0.5f, 0.12f})->GetComponent<engine::ui::Button>();
        ui->toCollectionButton = Button(trade, "ToCollectionButton", {0.5f, 0.12f})->GetComponent<engine::ui::Button>();
        // Hidden until an auction needs it; TapAuctionAcceptWhenOffered relies on the accept
        // button being inactive while the panel is off.
        trade->SetActive(false);
        engine::GameObject* play = Button(panel, "PlayButton", {0.5f, 0.1f});
        ui->playButton = play;
        ui->playButtonInShop = play->GetComponent<engine::ui::Button>();
        play->SetActive(false);
        // These four are the game's own screens, not stubs. The gift and the wheel are also handed
        // to the hub below, while the promotion and the money offer are reached just through the
        // fixture's pointers.
        gift = UiScreenGift::Build(canvas->transform());
        promotion = PromotionScreen::Build(canvas->transform());
        moneyOffer = MoneyOfferScreen::Build(canvas->transform());
        wheel = LuckyWheelScreen::Build(canvas->transform());
        ui->luckeWheelScreenGm = &wheel->gameObject();
        ui->uiScreenGift = gift;
        canvas->SetActive(true);
    }
    // The engine goes first, so anything its objects write to the statics while being destroyed is
    // wiped by the reset that follows. Some tests call TearDown and SetUp themselves between
    // cases, so the pair must stay repeatable.
    void TearDown() override {
        t.reset();
        ResetShared();
        PlayerStorageFixture::TearDown();
    }
    // Any static flag or counter that a shop test can change belongs here; one left out would
    // carry its value from one test into the next.
    static void ResetShared() {
        ShopController::isGameStarted = false;
        ShopController::isFortuneWheelReady = false;
        PromotionScreen::IsShowed = false;
        PromotionScreen::GamesPlayed = 0;
        DailyBonusStep::bonusAvailable = false;
        BubbleBonusRequests::spawnRequests = 0;
        StartupWheelOrder::order.reset();
    }

    // A save after `levels` completed levels (the first one ever among them).
    static void SaveAfterLevels(int levels, int analyticsLevel) {
        engine::Prefs::SetInt(PlayerStorage::SEND_INACTIVITY_ON_FIRST_OPEN_STARTED_EVENT_KEY,
                              levels > 0 ? 1 : 0);
        // The level index counts from zero, so it equals the number of completed levels: after 3
        // of them the player stands at index 3. The analytics level is a separate counter and is
        // passed on its own.
        PlayerStorage::SetCurrentLevelIndex(levels);
        PlayerStorage::SetCurrentAnalyticsLevel(analyticsLevel);
    }
    // The managers of the main scene; enabling the game manager creates the first shop.
    void Boot() {
        // Must exist before the game manager, whose enabling already creates a level that
        // LiveTemplate and Shop look up here.
        manager = engine::GameObject::Create("LevelPrefabManager")->AddComponent<LevelPrefabManager>();
        game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        t->Frames(1);
    }

    // Gives an empty string when no level is live. A wait for the name to differ from "ShopLevel"
    // is therefore also met by having no level at all.
    std::string LiveTemplate() const {
        return manager && manager->CurrentLevelPrefab() ? manager->CurrentLevelPrefab()->templateName : "";
    }
    // Looked up anew on each call, because a restarted shop is a new object; don't keep the raw
    // pointer across a restart. Null when no level is live or the live one has no shop in it, such
    // as a workshop level.
    ShopController* Shop() const {
        LevelPrefab* live = manager ? manager->CurrentLevelPrefab() : nullptr;
        return live ? live->gameObject().GetComponentInChildren<ShopController>() : nullptr;
    }
    // Null both without a shop and in a shop that has no customer yet.
    Customer* CurrentCustomer() const {
        ShopController* shop = Shop();
        return shop ? shop->currentCustomer.get() : nullptr;
    }
    // The limit is in engine time, not wall time. The condition is tested before the clock and
    // before any frame, so one that already holds returns at once without advancing the game, and
    // one met on the very frame that passes the limit still counts.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 30.0) {
        const double end = engine::Time::timeAsDouble() + maxSeconds;
        while (!condition()) {
            if (engine::Time::timeAsDouble() > end) return false;
            // The helpers just queue a tap, and the frames stepped by this loop deliver it. Each
            // one checks that the pointer is idle, so they don't pile taps onto a script that is
            // still playing. Clear a flag in a test that wants to answer that panel itself.
            if (tapThroughAnnouncer) TapAnnouncerWhenWaiting();
            if (tapThroughFeed) TapFeedPayWhenShown();
            if (tapThroughAuction) TapAuctionAcceptWhenOffered();
            t->Frames(1);
        }
        return true;
    }
    // The unlock announcer waits for a tap after finished levels; the player gives it one.
    bool tapThroughAnnouncer = true;
    void TapAnnouncerWhenWaiting() {
        if (!tw::AnnouncerController::Exists()) return;
        tw::AnnouncerController* announcer = tw::AnnouncerController::Instance();
        if (announcer && announcer->isWaitingForInput && t->Pointer().Idle()) t->Pointer().TapNamed("Announcer");
    }
    // The feed's result panel waits for a pay button; the player takes the plain pay (the
    // free multiplied one on the first level).
    bool tapThroughFeed = true;
    void TapFeedPayWhenShown() {
        InstagramController* feed = InstagramController::Instance();
        if (!feed || !t->Pointer().Idle()) return;
        // The plain pay button comes first, so it wins when both are up. The scale check waits for
        // the button to reach full size: at 0.5 it is passed over and tried again on a later
        // frame.
        for (engine::ui::Button* b : {feed->getButton.get(), feed->getFreeX2Button.get()})
            if (b && b->gameObject().activeInHierarchy() && b->transform().localScale().x >= 0.99f) {
                t->Pointer().TapNamed(b->gameObject().name());
                return;
            }
    }
    // An auction waits for an answer to its offer; the player sells to the first bidder.
    bool tapThroughAuction = true;
    void TapAuctionAcceptWhenOffered() {
        TradeController* trade = TradeController::Instance();
        engine::ui::Button* sell = ui ? ui->acceptTradeButton.get() : nullptr;
        // A visible button is not enough: the tap waits until the auction reports an open offer.
        if (!trade || !trade->IsOffering() || !sell || !sell->gameObject().activeInHierarchy() || !t->Pointer().Idle())
            return;
        t->Pointer().TapNamed(sell->gameObject().name());
    }
    // Looks at the whole parent chain, so an object that is switched on under a hidden panel
    // counts as inactive, and so does an empty reference.
    bool IsActive(const engine::Ref<engine::GameObject>& go) const { return go && go->activeInHierarchy(); }
    bool WheelShown() const { return IsActive(ui->luckeWheelScreenGm); }
    // Taps a named control once it is on screen and the transition cover has opened.
    bool TapWhenShown(const std::string& name, const std::function<bool()>& shown) {
        // Both conditions must hold on the same frame. The cover counts as open from 99% of its
        // full scale, and a scene without a cover passes. If the wait runs out, nothing is tapped
        // and the caller gets false.
        if (!RunUntil([&] {
                CameraTransition* cover = CameraTransition::Instance();
                return shown() && (!cover || cover->MaskScale() >= CameraTransition::OpenScale * 0.99f);
            }))
            return false;
        t->Pointer().TapNamed(name);
        t->PlayInput();
        return true;
    }

    // Owns the engine and, through it, the scene that the raw pointers below refer to; they are
    // valid until TearDown resets it. SetUp fills the UI ones, while manager and game are set by
    // Boot, so Shop and LiveTemplate are of use just after that.
    std::unique_ptr<TestEngine> t;
    LevelsData* levelsData = nullptr;
    UIController* ui = nullptr;
    UiScreenGift* gift = nullptr;  // the hub's gift screen
    PromotionScreen* promotion = nullptr;
    MoneyOfferScreen* moneyOffer = nullptr;
    LuckyWheelScreen* wheel = nullptr;  // the hub's lucky wheel
    Lever* lever = nullptr;
    LevelPrefabManager* manager = nullptr;
    GameManager* game = nullptr;

private:
    static engine::GameObject* Button(engine::GameObject* parent, const char* name, engine::vec2 anchor) {
        auto* go = engine::ui::RectTransform::CreateUIObject(name, &parent->transform());
        auto* rt = go->GetComponent<engine::ui::RectTransform>();
        // Both anchors sit on one point, so the button keeps its 400 by 160 size whatever the
        // parent's size, and the anchor alone places it.
        rt->SetAnchors(anchor, anchor);
        rt->SetSizeDelta({400, 160});
        auto* image = go->AddComponent<engine::ui::Image>();
        image->SetSprite(engine::ui::ProceduralSprites::RoundedRect(40, 10));
        // The image is what a press can hit and what the button tints, so a button built without
        // one could not be tapped.
        go->AddComponent<engine::ui::Button>()->targetGraphic = image;
        return go;
    }
};

}  // namespace tw::test
