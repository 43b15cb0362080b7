#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"
#include "game/services/ApplovinManager.h"
#include "game/services/GAManager.h"
#include "game/services/RewardedVideoZones.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/ContentItem.h"
#include "game/state/ContentTemplates.h"
#include "game/state/PlayerStorage.h"
#include "game/state/RewardedVideoContent.h"
#include "tests/game/services/ServicesGameFixture.h"

using namespace tw;
using engine::platform::LocalAdService;
using Type = GAManager::RVAnalyticsType;
using Content = GAManager::RVAnalyticsContentType;

namespace {

class RewardedVideoTest : public test::ServicesGameTest {
protected:
    // The mode is stored in the settings before the manager is created, because the manager asks
    // for its first ad as soon as it starts. The event system is there for the tests that tap; the
    // two frames let the new components start.
    void Boot(const std::string& mode = "") {
        engine::platform::ServicesSettings s = services().settings();
        s.rewardedAdMode = mode;
        services().SetSettings(s);
        t.Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        ads = t.Create("ApplovinManager")->AddComponent<ApplovinManager>();
        t.Frames(2);
    }
    LocalAdService& local() { return static_cast<LocalAdService&>(services().ads()); }
    // Layouts are brought up to date first, since the rectangle of an object made in the same
    // frame may not be computed yet. The tap is only queued at the centre; PlayInput carries it
    // out.
    void TapAt(engine::GameObject& target) {
        engine::ui::UiService::Get().UpdateLayouts();
        t.Pointer().Tap(target.GetComponent<engine::ui::RectTransform>()->ScreenRect().center());
        t.PlayInput();
    }
    // Gives null both when no video screen is up and when the screen has no "Close" child, so a
    // test can check for it before tapping.
    engine::GameObject* CloseButton() {
        engine::GameObject* screen = local().videoScreen();
        engine::Transform* found = screen ? screen->transform().Find("Close") : nullptr;
        return found ? &found->gameObject() : nullptr;
    }
    std::vector<std::string> Designs() { return events().Ids("design"); }

    ApplovinManager* ads = nullptr;
    // Counters rather than flags, so that a callback called twice is noticed.
    int rewards = 0;
    int closes = 0;
    std::function<void()> reward = [this] { ++rewards; };
    std::function<void()> close = [this] { ++closes; };
};

TEST_F(RewardedVideoTest, NotReadyShowsNothingSendsNothingAndPaysNothing) {
    for (const char* mode : {"never_ready", "fail_loading"}) {
        SCOPED_TRACE(mode);
        Boot(mode);
        t.Seconds(3.0);
        EXPECT_FALSE(ads->IsRewardedVideoReady());
        // Clearing here drops what start-up and loading have sent; an event found later must come
        // from the show.
        events().Clear();
        ads->ShowRewardedAd(reward, close, Type::claw_machine);
        // Longer than a whole video takes, so a payment that came late would still be counted.
        t.Seconds(6.0);
        EXPECT_EQ(local().videoScreen(), nullptr);
        EXPECT_TRUE(Designs().empty());
        EXPECT_EQ(rewards + closes, 0);
        // Removed at once, so that the manager of the next mode does not run beside this one.
        engine::DestroyImmediate(&ads->gameObject());
    }
}

TEST_F(RewardedVideoTest, WatchedToTheEndPaysOnceThenHidesAndLoadsTheNext) {
    Boot();
    EXPECT_FALSE(ads->IsRewardedVideoReady());
    t.Seconds(1.2);
    ASSERT_TRUE(ads->IsRewardedVideoReady());
    // The container is shared by the whole game and may already hold a count, so the test compares
    // the difference.
    const int watchedBefore = GAManager::watchedAdsPerLevelContainer().RewardedVideos();
    ads->ShowRewardedAd(reward, close, Type::claw_machine);
    ASSERT_NE(local().videoScreen(), nullptr);
    // Showing uses up the loaded ad. Readiness drops at once and returns only after the next load.
    EXPECT_FALSE(ads->IsRewardedVideoReady());
    // The countdown runs in real time: a paused game does not hold it.
    engine::Time::SetTimeScale(0.0f);
    t.Frames(200);  // 4 s
    EXPECT_EQ(rewards, 0);
    // At 0.02 s a frame this brings the total to 5.2 s, past the end of the countdown that had not
    // paid after 4 s.
    t.Frames(60);
    // The time scale is global, so it is put back before the checks and before the next load is
    // awaited.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(local().videoScreen(), nullptr);
    EXPECT_EQ(GAManager::watchedAdsPerLevelContainer().RewardedVideos(), watchedBefore + 1);
    t.Seconds(1.2);
    EXPECT_TRUE(ads->IsRewardedVideoReady());
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedVideoTest, ClosedEarlyOnlyHidesAndTheTapReachesNothingBeneath) {
    Boot();
    auto* canvas = engine::ui::Canvas::Create("Game", 100);
    engine::GameObject* under = engine::ui::RectTransform::CreateUIObject("Under", &canvas->transform());
    // The button fills the canvas, so a tap that got through the video screen at any point would
    // be counted.
    under->GetComponent<engine::ui::RectTransform>()->SetStretch();
    under->AddComponent<engine::ui::Image>();
    int gameTaps = 0;
    auto tapped = under->AddComponent<engine::ui::Button>()->onClick.Subscribe([&] { ++gameTaps; });
    t.Seconds(1.2);
    ads->ShowRewardedAd(reward, close, Type::result_screen);
    ASSERT_NE(local().videoScreen(), nullptr);
    engine::Transform* stage = local().videoScreen()->transform().Find("Stage");
    ASSERT_NE(stage, nullptr);
    TapAt(stage->gameObject());  // the video itself
    EXPECT_EQ(gameTaps, 0);
    ASSERT_NE(CloseButton(), nullptr);
    // Two seconds is well before the video's end, so this close counts as leaving early.
    t.Seconds(2.0);
    TapAt(*CloseButton());
    // Waits past the point where the video would have ended, to show that closing also stops the
    // countdown from paying.
    t.Seconds(6.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(gameTaps, 0);
    EXPECT_EQ(local().videoScreen(), nullptr);
}

// An ad service whose loads the test answers, to follow the retry delays.
struct ScriptedAds : engine::platform::AdService {
    void SetHasUserConsent(bool) override {}
    void SetIsAgeRestrictedUser(bool) override {}
    void SetDoNotSell(bool) override {}
    // The event is raised inside the call, so a manager has to subscribe before it calls
    // Initialize or it would never start loading.
    void Initialize(const std::string&) override { OnSdkInitialized.Invoke(); }
    bool IsInitialized() const override { return true; }
    bool HasUserConsent() const override { return true; }
    // Only notes the game time of the request. No answer follows until the test raises the loaded
    // or failed event itself.
    void LoadRewardedAd(const std::string&) override { loadTimes.push_back(engine::Time::timeAsDouble()); }
    bool IsRewardedAdReady(const std::string&) const override { return false; }
    void ShowRewardedAd(const std::string&, const std::string&) override {}
    std::vector<double> loadTimes;
};

TEST_F(RewardedVideoTest, FailedLoadsWaitTwoToSixtyFourSecondsOfGameTimeAndASuccessStartsOver) {
    auto scripted = std::make_shared<ScriptedAds>();
    services().SetAds(scripted);
    ads = t.Create("ApplovinManager")->AddComponent<ApplovinManager>();
    t.Frames(1);
    ASSERT_EQ(scripted->loadTimes.size(), 1u);
    std::vector<int> waits;
    // Reports a failure and steps until the manager asks again. The limit of 4000 frames is 80 s,
    // more than the longest wait of 64 s. If no request came, the difference below would be 0 and
    // fail the comparison instead of hanging the test.
    auto failAndWait = [&] {
        const size_t n = scripted->loadTimes.size();
        scripted->OnRewardedAdLoadFailed.Invoke("", "NO_FILL");
        for (int i = 0; i < 4000 && scripted->loadTimes.size() == n; ++i) t.Frames(1);
        // A retry falls on the first frame after it is due, so the measured wait is slightly off;
        // adding 0.5 before the cast rounds it to whole seconds.
        waits.push_back(static_cast<int>(scripted->loadTimes.back() - scripted->loadTimes[n - 1] + 0.5));
    };
    for (int i = 0; i < 7; ++i) failAndWait();
    scripted->OnRewardedAdLoaded.Invoke("");
    EXPECT_EQ(ads->rewardedRetryAttempt, 0);
    failAndWait();
    // The wait doubles with each failure in a row, from 2 s up to 64 s at the sixth, and the
    // seventh stays there. The success sets the attempt count to 0, so the eighth failure waits 2
    // s again.
    EXPECT_EQ(waits, (std::vector<int>{2, 4, 8, 16, 32, 64, 64, 2}));

    // A paused game holds the retry.
    const size_t n = scripted->loadTimes.size();
    scripted->OnRewardedAdLoadFailed.Invoke("", "NO_FILL");
    engine::Time::SetTimeScale(0.0f);
    // This is the second failure since the success, so the wait is 4 s. 300 frames last 6 s,
    // enough for a retry if real time counted.
    t.Frames(300);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(scripted->loadTimes.size(), n);
}

TEST_F(RewardedVideoTest, PlacementAnalyticsAndRevenueFollowTheType) {
    struct Case {
        Type type;
        Content content;
        std::string design;
        std::string placement;
    };
    // The kind of content is added to the design id as a last part, while the placement names the
    // type alone.
    const Case cases[] = {
        {Type::claw_machine, Content::None, "Ads:RewardedVideo_Show:claw_machine", "claw_machine"},
        {Type::content, Content::sticker, "Ads:RewardedVideo_Show:content:sticker", "content"},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        t.Seconds(1.2);
        events().Clear();
        engine::LogCapture logs;
        // No close callback is given here, so the video has to end properly without one.
        ads->ShowRewardedAd(reward, nullptr, c.type, c.content);
        t.Seconds(5.5);
        EXPECT_EQ(Designs(), std::vector<std::string>{c.design});
        EXPECT_TRUE(logs.Contains("Rewarded ad received reward, placement: " + c.placement));
        // Kept as a local of its own, so the iterator found below stays valid for the checks that
        // follow.
        const auto impressions = events().Events();
        auto it = std::find_if(impressions.begin(), impressions.end(),
                               [](const auto& e) { return e.id == "ad_impression"; });
        ASSERT_NE(it, impressions.end());
        std::vector<std::string> keys;
        for (auto& [k, v] : it->parameters.items()) keys.push_back(k);
        // The list is not alphabetical, so the order in which the parameters were sent is checked
        // along with their names.
        EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value",
                                                  "currency"}));
        EXPECT_EQ(it->parameters["currency"], "USD");
        EXPECT_EQ(it->parameters["ad_format"], "REWARDED");
    }
    EXPECT_EQ(rewards, 2);
}

TEST_F(RewardedVideoTest, TheRewardGoesToTheCallerOfThisShowAndOnlyWhileItLives) {
    Boot();
    t.Seconds(1.2);
    auto* go = t.Create("Zone");
    auto* zone = go->AddComponent<RewardedVideoZone>();
    int zoneRewards = 0;
    auto sub = zone->OnShouldGiveReward.Subscribe([&](IRewardedVideoZone&) { ++zoneRewards; });
    // Called directly, so no event system, layout or tap position plays a part in this test.
    zone->OnPointerClick();
    ASSERT_NE(local().videoScreen(), nullptr);
    // A second show while the first plays takes nothing over.
    ads->ShowRewardedAd(reward, close, Type::fortune_wheel);
    // The zone goes away while its video is still playing. The video then ends without a caller:
    // the zone is not paid, and the callbacks of the refused second show are not paid in its
    // place.
    engine::Destroy(go);
    t.Seconds(5.5);
    EXPECT_EQ(zoneRewards, 0);
    EXPECT_EQ(rewards + closes, 0);
    // The next show pays its own caller once, never the earlier one.
    t.Seconds(1.2);
    ads->ShowRewardedAd(reward, close, Type::fortune_wheel);
    t.Seconds(5.5);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(zoneRewards, 0);
}

TEST_F(RewardedVideoTest, TheButtonDimsWhileNoVideoIsReadyAndPaysWhenWatched) {
    Boot();
    auto* canvas = engine::ui::Canvas::Create("Game", 100);
    engine::GameObject* go = engine::ui::RectTransform::CreateUIObject("X2", &canvas->transform());
    go->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({200, 100});
    go->AddComponent<engine::ui::Image>();
    auto* button = go->AddComponent<engine::ui::Button>();
    auto* group = go->AddComponent<engine::ui::CanvasGroup>();
    // The object is inactive while the component is added and its fields are filled, so that its
    // start-up finds the button and the group already set.
    go->SetActive(false);
    auto* rv = go->AddComponent<RewardedVideoButton>();
    rv->button = button;
    rv->canvasGroup = group;
    rv->rvAnalyticsType = Type::result_screen;
    go->SetActive(true);
    int paid = 0;
    auto sub = rv->OnShouldGiveReward.Subscribe([&](IRewardedVideoZone& z) {
        // The callback receives the interface, so rv is converted to that base before the
        // addresses are compared.
        EXPECT_EQ(&z, static_cast<IRewardedVideoZone*>(rv));
        ++paid;
    });
    t.Frames(1);
    // The alpha follows readiness: 0.5 until a video has loaded, then 1.
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    TapAt(*go);  // no video yet: nothing happens
    EXPECT_EQ(local().videoScreen(), nullptr);
    t.Seconds(1.2);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    TapAt(*go);
    ASSERT_NE(local().videoScreen(), nullptr);
    t.Seconds(5.5);
    EXPECT_EQ(paid, 1);
}

// A tray item under its video lock, tapped on the lock's badge through the main camera.
TEST_F(RewardedVideoTest, ATrayLockPaysItsItemWhenTheBadgeIsTappedAndTheVideoWatched) {
    // Obtained content and mission progress are static, so they are reset before the test and
    // again at its end; an item already obtained would spoil the checks.
    PlayerStorage::ResetForTests();
    // This static hook gives the lock template its video zone. It is set before a lock is made and
    // cleared at the end, so later tests do not inherit it.
    ContentTemplates::AddLockTrigger = &RewardedVideoZone::AddToContentLock;
    ContentTemplates::Register();
    Boot();
    engine::GameObject* cam = t.Create("Camera");
    // The tag makes this the camera that Camera::main() returns, which the test needs to work out
    // where the badge is on the screen.
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::render::Camera>();
    cam->transform().SetPosition({0, 0.5f, -4});
    // The three rows separate the outcomes. The sticker is paid by a video, the accessory also
    // moves the mission count by 1, and the colour is a claw machine prize, so its tap starts no
    // video and its lock stays.
    const struct {
        ContentKey key;
        bool clawPrize;
        const char* design;  // empty: no video
        int accessoryMission;
    } cases[] = {
        {ContentKey::Sticker_1, false, "Ads:RewardedVideo_Show:content:sticker", 0},
        {ContentKey::Accesoir_Eyes_1, false, "Ads:RewardedVideo_Show:content:accessoir", 1},
        {ContentKey::Color_Brown, true, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ContentKeyName(c.key));
        // Replaced in each pass, so that only the current row decides whether its key is a claw
        // machine prize.
        PlayerStorage::SetClawMachineContentTest([&](ContentKey k) { return c.clawPrize && k == c.key; });
        engine::GameObject* itemObject = t.Create("Item");
        auto* item = itemObject->AddComponent<ContentItem>();
        item->contentKey = c.key;
        engine::GameObject* model = engine::GameObject::Create("Model", &itemObject->transform());
        model->AddComponent<engine::render::MeshRenderer>();
        item->dragCollider = itemObject->AddComponent<engine::physics::BoxCollider>();
        engine::GameObject* lockObject = engine::Prefab::Find(ContentTemplates::VideoLock)->Instantiate(&itemObject->transform());
        auto* lock = lockObject->GetComponent<RewardedVideoContent>();
        lock->Initialize(*item, true);
        // The lock turns off the item's collider, so the item cannot be dragged until the video
        // has been paid.
        EXPECT_FALSE(item->dragCollider->enabled());
        EXPECT_EQ(lock->shake.IsRunning(), !c.clawPrize);
        const int missionBefore = PlayerStorage::ProgressMissionBuyAccesiorForRewardVideo();
        t.Seconds(1.2);
        events().Clear();
        // The badge's world position is projected to screen pixels and its depth dropped. The tap
        // then has to find the lock through the camera, as a player's would, and not by a direct
        // call.
        const engine::vec3 badge =
            engine::render::Camera::main()->WorldToScreenPoint(lock->visualLock->transform().position());
        t.Pointer().Tap({badge.x, badge.y});
        t.PlayInput();
        EXPECT_EQ(local().videoScreen() != nullptr, !c.clawPrize);
        t.Seconds(5.5);
        EXPECT_EQ(Designs(), c.clawPrize ? std::vector<std::string>{} : std::vector<std::string>{c.design});
        EXPECT_EQ(PlayerStorage::IsContentObtained(c.key), !c.clawPrize);
        EXPECT_EQ(item->dragCollider->enabled(), !c.clawPrize);
        // After payment the lock hides itself and the item can be dragged. For the claw machine
        // prize both stay as Initialize left them.
        EXPECT_EQ(lockObject->activeSelf(), c.clawPrize);
        EXPECT_EQ(PlayerStorage::ProgressMissionBuyAccesiorForRewardVideo(), missionBefore + c.accessoryMission);
        // Destroyed at once, since the next pass puts its item in the same place and the old lock
        // could catch the tap.
        engine::DestroyImmediate(itemObject);
    }
    // The predicate refers to the local table of cases, so it must not stay installed after the
    // test returns.
    PlayerStorage::SetClawMachineContentTest(nullptr);
    ContentTemplates::AddLockTrigger = nullptr;
    PlayerStorage::ResetForTests();
}

}  // namespace
