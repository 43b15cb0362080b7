// The station bot: the game boots as the app does (entry scene, start-up, "Main"), then a toy
// order is played by scripted pointer input only, from the play button through every station
// of the level (choose, inflate, spray, ...) to the delivery in the shop. Once with a one-part
// toy, once with a multi-part one. Mid-work pictures of the inflating and spray stations are
// written to $TW_WORKSHOP_SCREENSHOTS (drawn offscreen where a GL context opens).
#include "game/bonus/BonusClock.h"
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
#include "game/state/LevelPrefab.h"
#include "game/state/LevelPrefabManager.h"
#include "game/ui/UIController.h"
#include "game/workshop/DragController.h"
#include "game/workshop/GameController.h"
#include "game/workshop/ObjectHolderGroupDragger.h"
#include "game/workshop/stations/ToyChooser/ToyChooser.h"
#include "game/workshop/stations/ToyFiller/ToyFiller.h"
#include "game/workshop/stations/ToyPainter/ToyPainter.h"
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
        PlayerStorage::SaveDataOnPoints();
        PlayerStorage::ResetForTests();
        engine::Prefs::SetInt(CustomersSettings::NextShopCustomerIndexKey, customer);
        engine::Prefs::SetInt(PlayerStorage::SEND_INACTIVITY_ON_FIRST_OPEN_STARTED_EVENT_KEY, 1);  // not a first run
        DailyBonus::SetLastReceivedDate(BonusClock::NowUtc());  // today's daily bonus taken: the customer comes
    }

    // Frames until the condition holds; false after `seconds` of game time. Past that it
    // goes on for a while in real time (the remote values answer from background jobs).
    bool RunUntil(const std::function<bool()>& cond, double seconds = 30.0) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) {
            if (cond()) return true;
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
    void Shot(const std::string& name) {
        if (!host_ || !pictures) return;  // no GL context here: the run goes on without pictures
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
        t->Pointer().Tap(at);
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

    // Boots, plays the order of the saved level through its stations and waits for the
    // delivery in the shop.
    void PlayOrder(int level, int customer) {
        SaveAt(level, customer);
        StartGame(t->engine());
        ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "ShopLevel"; }, 60.0));
        ASSERT_TRUE(TapWhenTappable("PlayButton", 30.0));
        ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "WorkshopNewToyLevel"; }, 5.0));
        const CustomersOrder order = Levels()->currentOrder;
        PlayChooser();
        PlayFiller();
        PlayPainter(order.correctColor);
        // The stations after these take the lever as they are.
        for (int guard = 0; guard < 6 && LiveTemplate() == "WorkshopNewToyLevel"; ++guard) {
            const bool next = RunUntil([&] { return Tappable("NextStageButton") || LiveTemplate() != "WorkshopNewToyLevel"; });
            ASSERT_TRUE(next);
            if (LiveTemplate() != "WorkshopNewToyLevel") break;
            t->Pointer().TapNamed("NextStageButton");
            t->PlayInput();
            RunUntil([&] { return !UIController::Instance()->IsNextStageButtonShown(); }, 2.0);
        }
        ASSERT_TRUE(RunUntil([&] {
            ShopController* shop = Levels()->CurrentLevelPrefab()
                                       ? Levels()->CurrentLevelPrefab()->gameObject().GetComponentInChildren<ShopController>()
                                       : nullptr;
            return shop && shop->deliveries() == 1;
        }, 40.0));
        ASSERT_TRUE(RunUntil([&] { return log.Contains("GiveAway") && log.Contains("### COMPLETE"); }, 30.0));
    }

    std::unique_ptr<tw::test::TestEngine> t;
    engine::LogCapture log;
    bool pictures = true;  // the first order's stations are the ones pictured
    int w_ = engine::Screen::width(), h_ = engine::Screen::height();
    static inline std::unique_ptr<engine::platform::AppHost> host_;
    static inline std::string hostError_;
};

TEST_F(StationBotTest, AOnePartToyOrderFromThePlayButtonToTheDelivery) {
    PlayOrder(1, 0);
    EXPECT_TRUE(log.Contains("Station 1: ToyChooser"));
    EXPECT_TRUE(log.Contains("Station 2: ToyFiller"));
    EXPECT_TRUE(log.Contains("Station 3: ToyPainter"));
    EXPECT_FALSE(log.Contains("No station template"));
}

TEST_F(StationBotTest, AMultiPartToyOrderFromThePlayButtonToTheDelivery) {
    pictures = false;
    PlayOrder(3, 3);  // the fourth order's toy is made of three parts
    EXPECT_TRUE(log.Contains("Station 2: ToyFiller"));
    EXPECT_FALSE(log.Contains("No station template"));
}

}  // namespace
