// The station bot: the game boots as the app does (entry scene, start-up, "Main"), then a toy
// order is played by scripted pointer input only, from the play button through every station
// of the level to the delivery in the shop and its pay-out: a one-part toy (choose, inflate, spray, ...) and a
// multi-part one (choose, inflate, paint cans, ...). Mid-work pictures of the inflating, spray
// and paint-can stations are written to $TW_WORKSHOP_SCREENSHOTS as station-<Name>.png (drawn
// offscreen where a GL context opens).
#include "game/bonus/BonusClock.h"
#include "game/bonus/BubbleBonus.h"
#include "game/bonus/DailyBonus.h"
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/HttpProbe.h"
#include "engine/platform/Network.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/ScreenTargets.h"
#include "game/boot/GameBoot.h"
#include "game/framework/CameraTransition.h"
#include "game/shop/CustomersSettings.h"
#include "game/shop/ShopController.h"
#include "game/state/PlayerStorage.h"
#include "game/shop/InstagramController.h"
#include "game/state/LevelPrefab.h"
#include "game/state/LevelPrefabManager.h"
#include "game/ui/UIController.h"
#include "game/workshop/DragController.h"
#include "game/workshop/GameController.h"
#include "game/workshop/ObjectHolderGroupDragger.h"
#include "game/workshop/stations/ToyChooser/ToyChooser.h"
#include "game/workshop/stations/ToyFiller/ToyFiller.h"
#include "game/workshop/stations/ToyPainter/ToyPainter.h"
#include "game/workshop/FlexibleAccessoriesHolder.h"
#include "game/workshop/FlexibleStickersHolder.h"
#include "game/workshop/stations/ToyAccesoirer/ToyAccesoirer.h"
#include "game/workshop/stations/ToyStickerer/ToyStickerer.h"
#include "game/workshop/stations/ToyBathPainter/ToyBathPainter.h"
#include "game/ui/Tutorial.h"
#include "engine/physics/Physics.h"
#include "game/workshop/FlexiblePaintingCansHolder.h"
#include "game/workshop/stations/ToyCanPainter/ToyCanPainter.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/OffscreenShots.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

using engine::vec2;
using engine::vec3;

class OnlineProbe : public engine::platform::ConnectivityProbe {
public:
    void Probe(std::function<void(const engine::platform::ProbeResult&)> done) override {
        engine::platform::ProbeResult r;
        r.ok = true;
        engine::Engine::Current().mainThreadQueue()->Post([done, r] { done(r); });
    }
};

class StationBotTest : public tw::test::PlayerStorageFixture {
protected:
    static void SetUpTestSuite() { host_ = tw::test::OpenOffscreenHost(hostError_); }
    static void TearDownTestSuite() { host_.reset(); }
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        engine::platform::Network::SetReachabilityOverride(
            engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        t = std::make_unique<tw::test::TestEngine>(0.02);
        BootOptions options;
        options.probe = std::make_shared<OnlineProbe>();
        RegisterGame(t->engine(), options);
        t->Pointer().SetFinder([](const std::string& name) { return engine::ui::ScreenTargets::CentreOf(name); });
    }
    void TearDown() override {
        t.reset();
        engine::platform::Network::SetReachabilityOverride(std::nullopt);
        engine::Screen::SetSize(w_, h_);
        PlayerStorageFixture::TearDown();
    }

    // A save that resumes at `level`, the shop's next customer being `customer`.
    static void SaveAt(int level, int customer) {
        PlayerStorage::SetHighScoreLevelIndex(level);
        PlayerStorage::SetCurrentLevelIndex(level);
        PlayerStorage::SetCurrentAnalyticsLevel(level);
        PlayerStorage::IncrementOrdersCompletedCount(customer);  // the order the customer brings
        // The toys of the first orders are the player's by the time they are ordered.
        PlayerStorage::UnlockContent({ContentKey::Toy_Trokk});
        PlayerStorage::ObtainContent({ContentKey::Toy_Trokk});
        PlayerStorage::SaveDataOnPoints();
        PlayerStorage::ResetForTests();
        engine::Prefs::SetInt(CustomersSettings::NextShopCustomerIndexKey, customer);
        engine::Prefs::SetInt(PlayerStorage::SEND_INACTIVITY_ON_FIRST_OPEN_STARTED_EVENT_KEY, 1);  // not a first run
        DailyBonus::SetLastReceivedDate(BonusClock::NowUtc());  // today's daily bonus taken: the customer comes
    }

    // The bot plays the stations, not the bonus bubbles floating over them (they would take
    // its presses over the UI).
    static void LetBubblesGo() {
        for (BubbleBonus* bubble : engine::FindObjectsOfType<BubbleBonus>(true)) bubble->Deinitialize();
    }

    // Frames until the condition holds; false after `seconds` of game time. Past that it
    // goes on for a while in real time (the remote values answer from background jobs).
    bool RunUntil(const std::function<bool()>& cond, double seconds = 30.0) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) {
            if (cond()) return true;
            LetBubblesGo();
            t->Frames(1);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!cond() && std::chrono::steady_clock::now() < deadline) {
            t->Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return cond();
    }
    static LevelPrefabManager* Levels() { return LevelPrefabManager::Instance(); }
    static std::string LiveTemplate() {
        LevelPrefabManager* m = Levels();
        return m && m->CurrentLevelPrefab() ? m->CurrentLevelPrefab()->templateName : "";
    }
    static GameController* Level() {
        LevelPrefabManager* m = Levels();
        LevelPrefab* live = m ? m->CurrentLevelPrefab() : nullptr;
        return live ? live->gameObject().GetComponent<GameController>() : nullptr;
    }
    template <class T>
    static T* Running() {
        GameController* level = Level();
        if (!level || level->interactionSpots.empty()) return nullptr;
        for (auto& spot : level->interactionSpots)
            if (auto* s = dynamic_cast<T*>(spot.get()); s && s->gameObject().activeInHierarchy()) return s;
        return nullptr;
    }
    static vec2 ScreenOf(const vec3& world) {
        const vec3 p = GameController::MainCamera()->WorldToScreenPoint(world);
        return vec2(p.x, p.y);
    }
    // A tap at the named control reaches it: it is shown and nothing (the transition's cover,
    // a panel) lies over it.
    static bool Tappable(const std::string& name) {
        const auto centre = engine::ui::ScreenTargets::CentreOf(name);
        engine::GameObject* at = centre ? engine::ui::ScreenTargets::UiAt(*centre) : nullptr;
        for (engine::Transform* tr = at ? &at->transform() : nullptr; tr; tr = tr->parent())
            if (tr->gameObject().name() == name) return true;
        return false;
    }
    bool TapWhenTappable(const std::string& name, double seconds = 30.0) {
        if (!RunUntil([&] { return Tappable(name); }, seconds)) {
            const auto centre = engine::ui::ScreenTargets::CentreOf(name);
            engine::GameObject* at = centre ? engine::ui::ScreenTargets::UiAt(*centre) : nullptr;
            ADD_FAILURE() << name << (centre ? " is covered by " : " is not on screen") << (at ? at->name() : "");
            Shot("bot-stuck.png");
            return false;
        }
        t->Pointer().TapNamed(name);
        t->PlayInput();
        return true;
    }
    void Shot(const std::string& name, bool always = false) {
        if (!host_ || !(pictures || always)) return;  // no GL context here: the run goes on without pictures
        host_->Attach(t->engine());
        t->Frames(1);
        tw::test::WriteScreenshot(t->engine(), "TW_WORKSHOP_SCREENSHOTS", name);
        host_->Detach();
    }

    // The choosing station: the order's toy tapped onto the belt, then the lever.
    void PlayChooser() {
        ToyChooser* chooser = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            chooser = Running<ToyChooser>();
            ObjectHolderGroupDragger* rack = chooser ? chooser->objectHolderGroupDragger.get() : nullptr;
            return rack && rack->isCanDrag && DragController::Instance() && DragController::Instance()->isDragging &&
                   !rack->createdToyes.empty();
        }));
        ASSERT_TRUE(RunUntil([&] {
            CameraTransition* cover = CameraTransition::Instance();
            return !cover || cover->MaskScale() >= CameraTransition::OpenScale * 0.99f;
        }));
        ObjectHolderGroupDragger* rack = chooser->objectHolderGroupDragger.get();
        Toy* toy = rack->createdToyes[0].get();
        ASSERT_NE(toy, nullptr);
        const vec2 at = ScreenOf(toy->capsuleCollider->transform().TransformPoint(toy->capsuleCollider->center()));
        // Dragged down onto the belt in front of its place.
        const vec2 belt = ScreenOf(Level()->middlePoint->transform().position() + vec3(0.0f, -0.1f, -0.9f));
        t->Pointer().DragOver(at, belt, 0.5);
        t->PlayInput();
        if (!RunUntil([&] { return Level()->selectedToy.get() == toy; }, 3.0)) {
            engine::GameObject* ui = engine::ui::ScreenTargets::UiAt(at);
            ADD_FAILURE() << "the toy tap at " << at.x << "," << at.y << " reached " << (ui ? ui->name() : "no UI");
            Shot("bot-stuck.png");
            return;
        }
        ASSERT_TRUE(TapWhenTappable("NextStageButton"));
    }
    // The inflating station: one hold to just past full (a good fill), pictured half way.
    void PlayFiller() {
        ToyFiller* filler = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            filler = Running<ToyFiller>();
            UIController* ui = UIController::Instance();
            return filler && ui && ui->holdToInflate && ui->holdToInflate->activeInHierarchy();
        }));
        const float full = Level()->selectedToy->maxSecondsToGetFulls;
        const vec2 finger(270.0f, 380.0f);
        t->Pointer().Press(finger).WaitSeconds(full * 0.5);
        t->PlayInput();
        Shot("station-ToyFiller.png");
        t->Pointer().Press(finger).WaitSeconds(full * 0.53).Release();
        t->PlayInput();
        EXPECT_GT(filler->InflateProgress(), 1.0f);
        EXPECT_LT(filler->InflateProgress(), 1.1f);
    }
    // The spray station: the order's colour (or the first brush in reach) dragged over the
    // turning toy and held there spraying, pictured; then the lever.
    void PlayPainter(ContentKey colour) {
        ToyPainter* painter = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            painter = Running<ToyPainter>();
            return painter && painter->IsLeverArmed() && Tappable("NextStageButton");
        }));
        t->Seconds(0.3);  // the tray has laid its brushes out
        ColorHandler* brush = nullptr;
        for (const auto* row : {&painter->contentHolder->paintersBot, &painter->contentHolder->paintersTop})
            for (const auto& b : *row) {
                if (!b) continue;
                const vec2 at = ScreenOf(b->dragCollider->bounds().center);
                const bool inReach = at.x > 40.0f && at.x < 500.0f && b->dragCollider->enabled();
                if (inReach && (!brush || b->contentKey == colour)) brush = b.get();
            }
        ASSERT_NE(brush, nullptr);
        Toy* toy = Level()->selectedToy.get();
        const vec2 from = ScreenOf(brush->dragCollider->bounds().center);
        const vec2 over = ScreenOf(toy->transform().position() + vec3(0.15f, 1.1f, 0.0f));
        t->Pointer().Press(from).MoveTo(from + vec2(0.0f, 20.0f)).DragOver(from + vec2(0.0f, 20.0f), over, 0.4);
        t->PlayInput();
        t->Pointer().Press(over).WaitSeconds(1.6);
        t->PlayInput();
        EXPECT_TRUE(brush->IsPainting());
        Shot("station-ToyPainter.png");
        t->Pointer().Release();
        t->PlayInput();
        EXPECT_GT(toy->Coverage(), 0.05);
        ASSERT_TRUE(TapWhenTappable("NextStageButton"));
    }

    // A finger that goes up first (so the item, not its tray, is taken), then on to `to`.
    void DragItem(vec2 from, vec2 to) {
        t->Pointer().Press(from).MoveTo(from + vec2(0.0f, 30.0f));
        for (int i = 1; i <= 20; ++i)
            t->Pointer().MoveTo(from + vec2(0.0f, 30.0f) + (to - from) * (static_cast<float>(i) / 20.0f));
        t->Pointer().Release();
        t->PlayInput();
    }
    // The first item of a tray row in reach of the finger and free to take.
    template <class Item>
    static Item* InReach(const std::vector<engine::Ref<Item>>& items) {
        for (const auto& item : items)
            if (item && item->dragCollider && item->dragCollider->enabled()) {
                const vec2 at = ScreenOf(item->dragCollider->bounds().center);
                if (at.x > 60.0f && at.x < 480.0f && at.y > 0.0f) return item.get();
            }
        return nullptr;
    }
    // The sticker station: a sticker on the toy, the panel's undo, the sticker again.
    void PlaySticker() {
        ToyStickerer* station = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            station = Running<ToyStickerer>();
            return station && station->IsLeverArmed() && Tappable("NextStageButton");
        }));
        t->Seconds(0.3);
        StickerHandler* sticker = InReach(station->contentHolder->stickersTop);
        ASSERT_NE(sticker, nullptr);
        Toy* toy = Level()->selectedToy.get();
        const vec2 onToy = ScreenOf(toy->transform().position() + vec3(0.0f, 0.8f, 0.0f)) - vec2(0.0f, 100.0f);
        DragItem(ScreenOf(sticker->dragCollider->bounds().center), onToy);
        t->Seconds(0.3);
        EXPECT_EQ(station->allStickers, 1);
        ASSERT_TRUE(TapWhenTappable("UndoButton"));
        EXPECT_EQ(station->allStickers, 0);
        DragItem(ScreenOf(sticker->dragCollider->bounds().center), onToy);
        t->Seconds(0.3);
        EXPECT_EQ(station->allStickers, 1);
    }
    // The accessory station: an accessory on the toy, the undo, the accessory again.
    void PlayAccesoirer() {
        ToyAccesoirer* station = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            station = Running<ToyAccesoirer>();
            return station && station->IsLeverArmed() && Tappable("NextStageButton");
        }));
        t->Seconds(0.5);
        Accesoir* item = InReach(station->contentHolder->accesoirs);
        ASSERT_NE(item, nullptr);
        Toy* toy = Level()->selectedToy.get();
        const vec2 onToy = ScreenOf(toy->transform().position() + vec3(0.0f, 0.8f, 0.0f));
        DragItem(ScreenOf(item->dragCollider->bounds().center), onToy);
        t->Seconds(0.8);
        EXPECT_EQ(toy->accesoirDict.size(), 1u);
        ASSERT_TRUE(TapWhenTappable("UndoButton"));
        EXPECT_TRUE(toy->accesoirDict.empty());
        EXPECT_TRUE(station->accesoirsData.empty());
        DragItem(ScreenOf(item->dragCollider->bounds().center), onToy);
        t->Seconds(0.8);
        EXPECT_EQ(toy->accesoirDict.size(), 1u);
    }

    // The bath station: a bomb into the tub, the toy tapped into the water, the hold, the lever.
    void PlayBath() {
        ToyBathPainter* bath = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            bath = Running<ToyBathPainter>();
            return bath && bath->isRunningCycle;
        }));
        ASSERT_TRUE(RunUntil([&] {
            CameraTransition* cover = CameraTransition::Instance();
            return !cover || cover->MaskScale() >= CameraTransition::OpenScale * 0.99f;
        }));
        t->Seconds(0.5);
        BathBombColorHandler* bomb = nullptr;
        for (BathBombColorHandler* b : bath->gameObject().GetComponentsInChildren<BathBombColorHandler>())
            if (!bomb && b->dragCollider && b->dragCollider->enabled()) bomb = b;
        ASSERT_NE(bomb, nullptr);
        DragItem(ScreenOf(bomb->dragCollider->bounds().center), ScreenOf(bath->paintedWaterPlane->transform().position()));
        ASSERT_TRUE(RunUntil([&] { return bath->isBombInWater; }, 3.0));
        t->Seconds(2.0);
        Toy* toy = Level()->selectedToy.get();
        ASSERT_NE(toy, nullptr);
        t->Pointer().Tap(ScreenOf(toy->transform().position() + vec3(0.0f, 0.8f, 0.0f)));
        t->PlayInput();
        ASSERT_TRUE(RunUntil([&] { return bath->isToyInWater; }, 3.0));
        t->Pointer().Press({270.0f, 120.0f}).WaitSeconds(1.8).Release();
        t->PlayInput();
        EXPECT_TRUE(toy->accesoirDict.empty()) << "the repair toy came out clean";
        ASSERT_TRUE(TapWhenTappable("NextStageButton"));
    }
    // A screen point whose ray meets toy part i first, searched in rings around the toy.
    vec2 PartOnScreen(const Toy& toy, size_t i) {
        const vec2 c = ScreenOf(toy.transform().position() + vec3(0.0f, 0.8f, 0.0f));
        for (float r = 0.0f; r < 320.0f; r += 6.0f)
            for (int a = 0; a < 24; ++a) {
                const float angle = 6.2831853f * static_cast<float>(a) / 24.0f;
                const vec2 p = c + r * vec2(std::cos(angle), std::sin(angle));
                const auto hit = engine::physics::Physics::Raycast(GameController::MainCamera()->ScreenPointToRay(vec3(p, 0.0f)));
                if (hit && hit->collider == toy.meshRenderersWithColliders[i].paintingCollider.get()) return p;
                if (r == 0.0f) break;
            }
        ADD_FAILURE() << "toy part " << i << " is nowhere on screen";
        return c;
    }
    // The paint-can station: the order's can (or the first in reach) tapped, then each part of
    // the toy tapped to flood it; the lever once it is up.
    void PlayCans(ContentKey colour) {
        ToyCanPainter* cans = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (cans = Running<ToyCanPainter>()) != nullptr && cans->isCycleStarted; }));
        ColorCanHandler* can = nullptr;
        // The tray slides in with the toy.
        RunUntil([&] {
            for (const auto* row : {&cans->contentHolder->paintersBot, &cans->contentHolder->paintersTop})
                for (const auto& c : *row) {
                    if (!c) continue;
                    const vec2 at = ScreenOf(c->transform().position() + vec3(0.0f, 0.28f, 0.0f));
                    const bool inReach = at.x > 40.0f && at.x < 500.0f && c->dragCollider && c->dragCollider->enabled();
                    if (inReach && (!can || c->GetContentKey() == colour)) can = c.get();
                }
            return can != nullptr;
        }, 8.0);
        t->Seconds(0.5);  // settled
        if (!can) {
            for (const auto* row : {&cans->contentHolder->paintersBot, &cans->contentHolder->paintersTop})
                for (const auto& c : *row)
                    if (c) {
                        const vec2 at = ScreenOf(c->transform().position() + vec3(0.0f, 0.28f, 0.0f));
                        ADD_FAILURE() << ContentKeyName(c->GetContentKey()) << " at " << at.x << "," << at.y << " collider "
                                      << (c->dragCollider ? (c->dragCollider->enabled() ? "on" : "off") : "none");
                    }
            Shot("bot-stuck.png");
        }
        ASSERT_NE(can, nullptr);
        t->Pointer().Tap(ScreenOf(can->transform().position() + vec3(0.0f, 0.28f, 0.0f)));
        t->PlayInput();
        Toy* toy = Level()->selectedToy.get();
        for (size_t part = 0; part < toy->meshRenderersWithColliders.size(); ++part) {
            t->Pointer().Tap(PartOnScreen(*toy, part));
            t->PlayInput();
            t->Seconds(part == 0 ? 0.25 : 0.7);
            if (part == 0) {
                Shot("station-ToyCanPainter.png", true);  // the first flood spreading
                t->Seconds(0.45);
            }
        }
        ASSERT_TRUE(TapWhenTappable("NextStageButton", 5.0));
    }

    // Boots, plays the repair order of the saved level (bath first) and the stations after it
    // by their levers, and waits for the delivery.
    void PlayRepair(int level, int customer) {
        SaveAt(level, customer);
        StartGame(t->engine());
        ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "ShopLevel"; }, 60.0));
        ASSERT_TRUE(TapWhenTappable("PlayButton", 30.0));
        ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "WorkshopRepairLevel"; }, 5.0));
        PlayBath();
        PullLeversUntilTheLevelEnds("WorkshopRepairLevel");
        WaitForTheDelivery();
    }

    // The stations after the played ones take the lever as they are.
    void PullLeversUntilTheLevelEnds(const std::string& level) {
        for (int guard = 0; guard < 6 && LiveTemplate() == level; ++guard) {
            ASSERT_TRUE(RunUntil([&] { return Tappable("NextStageButton") || LiveTemplate() != level; }));
            if (LiveTemplate() != level) break;
            t->Pointer().TapNamed("NextStageButton");
            t->PlayInput();
            RunUntil([&] { return !UIController::Instance()->IsNextStageButtonShown(); }, 2.0);
        }
    }
    void WaitForTheDelivery() {
        ASSERT_TRUE(RunUntil([&] {
            ShopController* shop = Levels()->CurrentLevelPrefab()
                                       ? Levels()->CurrentLevelPrefab()->gameObject().GetComponentInChildren<ShopController>()
                                       : nullptr;
            return shop && shop->deliveries() == 1;
        }, 40.0));
    }

    // Boots, plays the order of the saved level through its stations and waits for the
    // delivery in the shop.
    void PlayOrder(int level, int customer) {
        SaveAt(level, customer);
        StartGame(t->engine());
        ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "ShopLevel"; }, 60.0));
        ASSERT_TRUE(TapWhenTappable("PlayButton", 30.0));
        ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "WorkshopNewToyLevel"; }, 5.0));
        const CustomersOrder order = Levels()->currentOrder;
        const bool multiPart = order.toyKey == ContentKey::Toy_Trokk;
        PlayChooser();
        PlayFiller();
        if (multiPart)
            PlayCans(order.correctCanColor);
        else
            PlayPainter(order.correctColor);
        if (dressesTheToy) {
            PlaySticker();
            ASSERT_TRUE(TapWhenTappable("NextStageButton"));
            PlayAccesoirer();
        }
        PullLeversUntilTheLevelEnds("WorkshopNewToyLevel");
        WaitForTheDelivery();
        ASSERT_TRUE(RunUntil([&] { return log.Contains("GiveAway") && log.Contains("### COMPLETE"); }, 30.0));
        PayOut();
    }

    // The pay-out: the feed's result panel waits for its pay button (the free multiplied one
    // on the first level); the money rises and the feed closes the level.
    void PayOut() {
        const float before = PlayerStorage::Money();
        const std::string completed = "Level " + std::to_string(PlayerStorage::CurrentAnalyticsLevel() + 1) + " completed";
        bool tapped = false;
        const bool paid = RunUntil([&] {
            InstagramController* feed = InstagramController::Instance();
            if (feed && t->Pointer().Idle())
                for (engine::ui::Button* b : {feed->getButton.get(), feed->getFreeX2Button.get()})
                    if (b && b->gameObject().activeInHierarchy() && Tappable(b->gameObject().name())) {
                        t->Pointer().TapNamed(b->gameObject().name());
                        t->PlayInput();
                        tapped = true;
                        break;
                    }
            return tapped && PlayerStorage::Money() > before && log.Contains(completed);
        }, 40.0);
        if (!paid) Shot("bot-stuck.png", true);
        ASSERT_TRUE(paid) << "money " << before << " -> " << PlayerStorage::Money();
    }

    std::unique_ptr<tw::test::TestEngine> t;
    engine::LogCapture log;
    bool pictures = true;  // the first order's stations are the ones pictured
    bool dressesTheToy = true;  // stickers and accessories put on (with an undo each) by pointer
    int w_ = engine::Screen::width(), h_ = engine::Screen::height();
    static inline std::unique_ptr<engine::platform::AppHost> host_;
    static inline std::string hostError_;
};

TEST_F(StationBotTest, AOnePartToyOrderFromThePlayButtonToThePayOut) {
    PlayOrder(1, 0);
    EXPECT_TRUE(log.Contains("Station 1: ToyChooser"));
    EXPECT_TRUE(log.Contains("Station 2: ToyFiller"));
    EXPECT_TRUE(log.Contains("Station 3: ToyPainter"));
    EXPECT_TRUE(log.Contains("Station 4: ToyStickerer"));
    EXPECT_TRUE(log.Contains("Station 5: ToyAccesoirer"));
    EXPECT_FALSE(log.Contains("No station template"));
    EXPECT_EQ(engine::Prefs::GetInt(Tutorial::InflateToyKey), 1) << "the inflating hint was passed";
}

TEST_F(StationBotTest, AMultiPartToyOrderFromThePlayButtonToThePayOut) {
    pictures = false;
    dressesTheToy = false;
    PlayOrder(3, 3);  // the fourth order's toy is made of three parts
    EXPECT_EQ(Levels()->currentOrder.toyKey, ContentKey::Toy_Trokk);
    EXPECT_TRUE(log.Contains("Station 2: ToyFiller"));
    EXPECT_TRUE(log.Contains("Station 3: ToyCanPainter"));
    EXPECT_FALSE(log.Contains("No station template"));
}

TEST_F(StationBotTest, ARepairOrderFromTheBathToTheDelivery) {
    pictures = false;
    PlayRepair(2, 0);  // the first day's third stage is a repair
    EXPECT_TRUE(log.Contains("Station 1: ToyBathPainter"));
    EXPECT_FALSE(log.Contains("No station template"));
}

}  // namespace
