// The social feed in a headless shop: the pay of a finished toy by level and task, the
// result panel's three pay buttons taken by scripted taps (one pay-out, the video's reward
// included), the tiles of the grid, the likes bar's gift and the close that completes the
// level.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Text.h"
#include "game/services/ApplovinManager.h"
#include "game/shop/InstagramContentCell.h"
#include "game/shop/InstagramMultiplier.h"
#include "game/shop/InstagramSlider.h"
#include "game/shop/PhoneCamera.h"
#include "game/shop/ResultScreen.h"
#include "game/state/LikeBarSettings.h"
#include "game/workshop/Toy.h"
#include "tests/game/shop/ShopFixture.h"

using namespace tw;

namespace {

// Drives the feed from a finished toy to the pay-out. Prepare sets up the services, a toy with
// fixed results and a phone camera, and must come before StartFeed, which sets the level and order
// type, opens the feed and photographs the toy. The tests then step time until the panel shows its
// buttons, tap them by name, and read the outcome from player storage, the saved preferences and
// the log. The browsing tests skip the photo and fill the grid from stored posts. Time moves only
// when a test steps it, so the waits follow the panel's timetable.
class FeedTest : public tw::test::ShopFixture {
protected:
    // The flag is cleared after the base set-up so that this value is the one that holds; the
    // tests here do their own tapping.
    void SetUp() override {
        ShopFixture::SetUp();
        tapThroughFeed = false;
    }
    // lastOfferMoney is static, so an offer set by one test would otherwise reach the next.
    void TearDown() override {
        Toy::lastOfferMoney = nullptr;
        ShopFixture::TearDown();
    }
    // The services, the level manager with a finished toy, and a photo camera.
    void Prepare(const std::string& adMode = "") {
        auto& services = t->engine().Service<engine::platform::PlatformServices>();
        engine::platform::ServicesSettings s = services.settings();
        s.rewardedAdMode = adMode;
        services.SetSettings(s);
        engine::GameObject::Create("ApplovinManager")->AddComponent<ApplovinManager>();
        manager = engine::GameObject::Create("LevelPrefabManager")->AddComponent<LevelPrefabManager>();
        toy = engine::GameObject::Create("Toy")->AddComponent<Toy>();
        // These fixed results replace the toy's own evaluation. The stage money adds up to 25.7,
        // the figure behind the expected pay and likes.
        toy->stagesResult = [](Day::Task) {
            return std::vector<ToyAccuracyStageResult>{{ToyAccuracyReactionType::Good, 15.5f},
                                                       {ToyAccuracyReactionType::Neutral, 10.2f}};
        };
        // One money and one ticket bonus; the expected values in the tests are twice these, 20
        // money and 6 tickets.
        toy->spotBonuses = [] {
            return std::vector<SpotBonus>{{0.5f, SpotBonus::BonusType::Money, 10}, {0.9f, SpotBonus::BonusType::Tickets, 3}};
        };
        // Fixes the random factor at 1, so the like counts can be compared exactly.
        toy->likesRandom = [] { return 1.0f; };
        manager->bufferedToy = toy;
        engine::GameObject* cam = engine::GameObject::Create("PhoneCamera");
        cam->AddComponent<engine::render::Camera>();
        camera = cam->AddComponent<PhoneCamera>();
        t->Seconds(1.5);  // the first video has loaded
    }
    // The frame after creation lets the feed come up before it is looked up; the result may still
    // be null, so callers check it.
    InstagramController* Open() {
        ui->CreateInstagram();
        t->Frames(1);
        return InstagramController::Instance();
    }
    // Level and order type are set before the feed opens, and the order type is kept in step with
    // the task passed to the photo. Without a feed no photo is taken and null is returned.
    InstagramController* StartFeed(int analyticsLevel, Day::Task task = Day::Task::ToyOrder) {
        PlayerStorage::SetCurrentAnalyticsLevel(analyticsLevel);
        manager->currentOrder.orderType =
            task == Day::Task::AuctionInvite ? CustomersOrder::OrderType::AuctionInvite : CustomersOrder::OrderType::ToyOrder;
        InstagramController* feed = Open();
        if (feed) feed->TakeScreenshot(*camera, task);
        return feed;
    }
    // The tap is aimed by object name, so the button's name must lead to the right object. A
    // failed assertion leaves just this helper, and the test that called it runs on.
    void Tap(const engine::Ref<engine::ui::Button>& button) {
        ASSERT_TRUE(button && button->gameObject().activeInHierarchy()) << "the button is on screen";
        t->Pointer().TapNamed(button->gameObject().name());
        t->PlayInput();
    }
    // The cast is unchecked: it relies on the test engine running the local ad service.
    engine::platform::LocalAdService& ads() {
        return static_cast<engine::platform::LocalAdService&>(
            t->engine().Service<engine::platform::PlatformServices>().ads());
    }
    // Keeps the order of the children, which the tests use as the order of tiles in the grid, and
    // skips children that are not tiles.
    std::vector<InstagramContentCell*> Tiles(InstagramController& feed) {
        std::vector<InstagramContentCell*> out;
        for (engine::Transform* c : feed.contentCellsParent->transform().children())
            if (auto* cell = c->gameObject().GetComponent<InstagramContentCell>()) out.push_back(cell);
        return out;
    }
    // A real, tiny PNG, so the tile can decode it; the like count serves as a mark to recognise
    // the post by.
    static InstagramCellData Post(int likes) {
        engine::render::Image picture(4, 4, engine::Color32(255, 120, 160, 255));
        return {engine::render::EncodePng(picture), likes};
    }

    Toy* toy = nullptr;
    PhoneCamera* camera = nullptr;
    engine::LogCapture log;
};

// Amounts lose their fraction before they are multiplied: 25.7 becomes 25 and pays 100, where 4 x
// 25.7 would have given 102. Levels 1 and 2 then double the pay to 200, while levels 0 and 3 do
// not.
TEST_F(FeedTest, PayFollowsTheToyTheLevelAndTheTask) {
    Prepare();
    Toy::lastOfferMoney = [] { return std::optional<float>(175.9f); };
    PlayerStorage::SetCurrentLikesMultiplier(2.0f);
    // The stage money sums to 25.7: four times 25 for an order; the offer 175.9: twice 175.
    const struct {
        int level;
        Day::Task task;
        int defaultMoney, likes;
    } cases[] = {
        {0, Day::Task::ToyOrder, 100, 21},      {1, Day::Task::ToyOrder, 200, 33},
        {2, Day::Task::ToyOrder, 200, 45},      {3, Day::Task::ToyOrder, 100, -1},
        {3, Day::Task::AuctionInvite, 350, -1},  {1, Day::Task::AuctionInvite, 700, 33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", task " + TaskName(c.task));
        // Read before the feed starts, because starting it raises the multiplier. The cases share
        // this growing value, so their order matters to the likes computed from it.
        const float multiplierBefore = PlayerStorage::CurrentLikesMultiplier();
        InstagramController* feed = StartFeed(c.level, c.task);
        ASSERT_NE(feed, nullptr);
        EXPECT_EQ(feed->defaultMoneyAmount, c.defaultMoney);
        EXPECT_EQ(feed->bonusMoneyAmount, 20);
        EXPECT_EQ(feed->bonusTicketsAmount, 6);
        EXPECT_EQ(feed->earnedMoney, c.defaultMoney + 20);
        // From the fourth level on: the auction-rule stage money times the likes multiplier.
        const int likes = c.likes > 0 ? c.likes : static_cast<int>(std::trunc(25.7f * multiplierBefore));
        EXPECT_EQ(feed->likesAmount, likes);
        EXPECT_FLOAT_EQ(PlayerStorage::CurrentLikesMultiplier(),
                        multiplierBefore + InstagramSlider::CurrentBar().additionalLikesMultiplier);
        ui->DeleteInstagram();
        t->Frames(1);
    }
}

// Follows the panel's timetable: likes by 2.1 seconds, the swinging hand between 3.85 and 3.95,
// the video button by 4.25 and the plain one by 6.25. Checks on both sides of a step catch one
// that comes too early as well as too late.
TEST_F(FeedTest, TheResultPanelCountsUpAndShowsItsButtonsOnTime) {
    Prepare();
    InstagramController* feed = StartFeed(1);
    ASSERT_NE(feed, nullptr);
    // Takes a reference of any component type and counts an empty one as not shown.
    auto shown = [](const auto& ref) { return ref && ref->gameObject().activeInHierarchy(); };
    t->Seconds(0.5);
    EXPECT_TRUE(shown(feed->resultScreen));
    EXPECT_EQ(feed->likesText->text(), "");
    t->Seconds(1.6);  // 2.1 s: the likes have counted up
    EXPECT_EQ(feed->likesText->text(), "33");
    t->Seconds(1.75);  // 3.85 s
    EXPECT_FALSE(feed->instagramMultiplier->isRotating);
    t->Seconds(0.1);
    EXPECT_TRUE(feed->instagramMultiplier->isRotating);
    // 200 for the order at level 1 plus the 20 bonus.
    EXPECT_EQ(feed->defaultMoneyText->text(), "220<sprite=0>");
    EXPECT_EQ(feed->bonusTicketsText->text(), "6<sprite=0>");
    EXPECT_FALSE(shown(feed->getx2Button));
    t->Seconds(0.3);  // 4.25 s
    EXPECT_TRUE(shown(feed->getx2Button));
    EXPECT_FALSE(shown(feed->getButton));
    t->Seconds(2.0);  // 6.25 s
    EXPECT_TRUE(shown(feed->getButton));
    EXPECT_FALSE(shown(feed->getFreeX2Button));
    EXPECT_EQ(PlayerStorage::Money(), 0.0f) << "nothing is paid before a button";
    EXPECT_TRUE(PlayerStorage::InstagramCellsData().empty()) << "nothing is stored before a button";
}

TEST_F(FeedTest, ThePlainPayIsPaidSavedStoredAndTheFeedClosesItself) {
    Prepare();
    InstagramController* feed = StartFeed(1);
    ASSERT_NE(feed, nullptr);
    // Past the 6.25 seconds by which the plain button is on screen.
    t->Seconds(6.5);
    // Taken before the pay-out, since the growth is checked as a difference of 20 to 30.
    const int followers = PlayerStorage::Followers();
    Tap(feed->getButton);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 220.0f);
    EXPECT_EQ(PlayerStorage::Tickets(), 6);
    // Parses the saved text itself instead of asking PlayerStorage, which could hold the money in
    // memory without having written it.
    const auto saved = nlohmann::json::parse(engine::Prefs::GetString("player_data"));
    EXPECT_FLOAT_EQ(saved["Money"].get<float>(), 220.0f) << "the pay is saved when paid";
    // The feed finishes in stages: after a second the post is stored but the level is still open,
    // and the level completes within the next 4.5 seconds.
    t->Seconds(1.0);
    ASSERT_EQ(PlayerStorage::InstagramCellsData().size(), 1u);
    EXPECT_EQ(PlayerStorage::InstagramCellsData()[0].likesAmount, 33);
    EXPECT_FALSE(log.Contains("Level 2 completed"));
    t->Seconds(4.5);
    EXPECT_TRUE(log.Contains("Level 2 completed"));
    EXPECT_EQ(PlayerStorage::CurrentAnalyticsLevel(), 2);
    EXPECT_GE(PlayerStorage::Followers(), followers + 20);
    EXPECT_LE(PlayerStorage::Followers(), followers + 30);
    EXPECT_EQ(PlayerStorage::AllLikesAmount(), 33);
    EXPECT_FALSE(ui->currentInstagram->activeSelf()) << "the feed switched itself off for its photo cycle";
    EXPECT_FALSE(engine::Prefs::GetString("afVersion").empty());
    feed->resultScreen->gameObject().GetComponent<ResultScreen>()->GetDefaultButton();  // a late press pays nothing
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 220.0f);
}

// The panel pays once, whichever button gets there first. The first half lets the plain pay beat
// the video's reward, the second lets the reward come first.
TEST_F(FeedTest, TheVideoPaysTheMultiplierShownAndOnlyOnePayWins) {
    Prepare();
    InstagramController* feed = StartFeed(1);
    ASSERT_NE(feed, nullptr);
    t->Seconds(6.5);
    Tap(feed->getx2Button);
    ASSERT_NE(ads().videoScreen(), nullptr);
    const int shown = feed->instagramMultiplier->Multiplier();
    // Compared for exact equality later, so even a single step of the hand during the video would
    // fail.
    const float rotation = feed->instagramMultiplier->rotation;
    t->Seconds(2.0);
    EXPECT_EQ(feed->instagramMultiplier->rotation, rotation) << "the hand stops while the video plays";
    // A plain pay reaching the panel while the video plays wins; the reward then pays nothing.
    feed->resultScreen->gameObject().GetComponent<ResultScreen>()->GetDefaultButton();
    // Together with the two seconds above this outlasts the video, so its reward has had its
    // chance and the money still stands at 220.
    t->Seconds(4.0);
    EXPECT_EQ(ads().videoScreen(), nullptr);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 220.0f);

    // The other way round: the reward pays the shown multiplier, the plain button nothing.
    ui->DeleteInstagram();
    // Gives the next video time to load, as Prepare does for the first.
    t->Seconds(1.5);
    feed = StartFeed(1);
    t->Seconds(6.5);
    Tap(feed->getx2Button);
    // Read after the tap, when the hand has stopped, so this is the multiplier the reward will
    // pay.
    const int m = feed->instagramMultiplier->Multiplier();
    t->Seconds(5.5);
    // The first feed's 220 is still there; a multiplier of 3 would add 660 and make 880.
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 220.0f + m * 220.0f);
    // Two feeds at six tickets each.
    EXPECT_EQ(PlayerStorage::Tickets(), 12) << "tickets are never multiplied";
    feed->resultScreen->gameObject().GetComponent<ResultScreen>()->GetDefaultButton();
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 220.0f + m * 220.0f);
    (void)shown;
}

TEST_F(FeedTest, AVideoClosedEarlyPaysNothingAndTheHandSwingsOn) {
    Prepare();
    InstagramController* feed = StartFeed(1);
    ASSERT_NE(feed, nullptr);
    t->Seconds(6.5);
    Tap(feed->getx2Button);
    ASSERT_NE(ads().videoScreen(), nullptr);
    EXPECT_FALSE(feed->instagramMultiplier->isRotating);
    // Closes the video before its end, so no reward is due.
    t->Pointer().TapNamed("Close");
    t->PlayInput();
    t->Seconds(0.5);
    EXPECT_EQ(ads().videoScreen(), nullptr);
    EXPECT_TRUE(feed->instagramMultiplier->isRotating);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 0.0f);
    // The abandoned video has not used up the one pay-out: the plain button still pays in full.
    Tap(feed->getButton);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 220.0f);
}

TEST_F(FeedTest, WithNoVideoReadyTheMultipliedButtonIsOffAndThePlainOnePays) {
    Prepare("never_ready");
    InstagramController* feed = StartFeed(1);
    ASSERT_NE(feed, nullptr);
    t->Seconds(6.5);
    EXPECT_FALSE(feed->getx2Button->IsInteractable());
    // The button is visible though it cannot be pressed, so Tap's own check passes and the tap
    // must have no effect.
    Tap(feed->getx2Button);
    EXPECT_EQ(ads().videoScreen(), nullptr);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 0.0f);
    Tap(feed->getButton);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 220.0f);
}

// Level 0 earns 100 plus the 20 bonus, and the free button pays that 120 times the sector under
// the hand.
TEST_F(FeedTest, TheFirstLevelOffersOnlyTheFreeMultipliedPay) {
    Prepare();
    InstagramController* feed = StartFeed(0);
    ASSERT_NE(feed, nullptr);
    t->Seconds(6.5);
    EXPECT_FALSE(feed->getx2Button->gameObject().activeInHierarchy());
    EXPECT_FALSE(feed->getButton->gameObject().activeInHierarchy());
    // The free button reads what it pays while the hand swings.
    auto label = [&](const char* name) {
        engine::Transform* part = feed->getFreeX2Button->transform().Find(name);
        auto* text = part ? part->gameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : std::string("(none)");
    };
    // The hand covers 52.5 degrees in 0.35 seconds, more than one 45-degree sector, so the four
    // looks do not keep sampling the same spot.
    for (int look = 0; look < 4; ++look) {
        t->Seconds(0.35);
        const int before = feed->instagramMultiplier->Multiplier();
        t->Frames(2);  // the copy follows a frame behind; looks where the hand crosses a sector are skipped
        const int now = feed->instagramMultiplier->Multiplier();
        if (now != before) continue;
        EXPECT_EQ(label("Multiplier"), fmt::format("x{}", now));
        EXPECT_EQ(label("Money"), fmt::format("{}", now * 120));
    }
    Tap(feed->getFreeX2Button);
    // Read after the tap; a multiplier of 4, for instance, pays 480.
    const int m = feed->instagramMultiplier->Multiplier();
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), m * 120.0f) << "the first level's money is not doubled";
    EXPECT_EQ(ads().videoScreen(), nullptr) << "no video for the free pay";
}

// The rows fit this rule: after the posts come at least two placeholders, more if needed to reach
// eight tiles and an even total. Eight posts give ten tiles, and nine give twelve, because one
// placeholder would be too few and two would leave an odd count.
TEST_F(FeedTest, TheGridIsEvenWithAtLeastEightTilesAndPlaceholdersCountTheDays) {
    Prepare();
    // Placeholders label the levels to come, from the current one when browsing and from the next
    // after a new post. Browsing at level 4 covers levels 4 to 11: two on day 2, three on day 3,
    // three on day 4. With a new post at level 7 they start at 8, the last of day 3, and go on to
    // 9 on day 4.
    const struct {
        int stored;
        bool newPost;
        int level;
        int posts, placeholders;
        std::vector<std::string> days;  // of the placeholders
    } cases[] = {
        {7, true, 7, 8, 2, {"DAY 3", "DAY 4"}},
        {6, false, 6, 6, 2, {"DAY 3", "DAY 3"}},
        {0, false, 4, 0, 8, {"DAY 2", "DAY 2", "DAY 3", "DAY 3", "DAY 3", "DAY 4", "DAY 4", "DAY 4"}},
        {9, false, 9, 9, 3, {"DAY 4", "DAY 4", "DAY 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " stored, " + (c.newPost ? "a new post" : "browsing"));
        // The cases count stored posts, so each one starts from emptied and newly initialised
        // storage.
        PlayerStorage::ResetForTests();
        PlayerStorage::Initialize();
        // Likes run from 1 up to the number stored, so the newest stored post is the one whose
        // likes equal that number.
        for (int i = 0; i < c.stored; ++i) PlayerStorage::AddInstagramCellData(Post(i + 1));
        PlayerStorage::SetCurrentAnalyticsLevel(c.level);
        InstagramController* feed = Open();
        ASSERT_NE(feed, nullptr);
        if (c.newPost)
            feed->TakeScreenshot(*camera, Day::Task::ToyOrder), t->Seconds(0.7);
        else
            feed->LoadInstagramData(false);
        const auto grid = Tiles(*feed);
        EXPECT_EQ(static_cast<int>(grid.size()), c.posts + c.placeholders);
        EXPECT_EQ(feed->postsText->text(), std::to_string(c.posts));
        std::vector<std::string> days;
        // Posts fill the front of the grid, so the placeholders start at the index equal to the
        // post count.
        for (size_t i = static_cast<size_t>(c.posts); i < grid.size(); ++i) days.push_back(grid[i]->dayText->text());
        EXPECT_EQ(days, c.days);
        if (c.stored > 0) {
            // Newest stored post first (after the new one).
            const InstagramContentCell* newestStored = grid[c.newPost ? 1 : 0];
            EXPECT_EQ(newestStored->cellData.likesAmount, c.stored);
            EXPECT_TRUE(newestStored->photo->gameObject().activeSelf());
        }
        ui->DeleteInstagram();
        t->Frames(1);
    }
}

TEST_F(FeedTest, APostThatDoesNotDecodeIsAnEmptyTileAndBrowsingSavesNothing) {
    Prepare();
    // Four bytes that are no picture. This post is added first, which makes it the older one and
    // puts it second in the grid.
    PlayerStorage::AddInstagramCellData({{1, 2, 3, 4}, 9});
    PlayerStorage::AddInstagramCellData(Post(5));
    // Taken after both posts are added, so a difference at the end can come only from browsing.
    const std::string before = engine::Prefs::GetString("player_data");
    // Opens the feed through the browsing entry of the UI, not through the fixture's helper, so
    // the close button is tested on that path too.
    ui->OpenInstagram();
    t->Frames(1);
    InstagramController* feed = InstagramController::Instance();
    ASSERT_NE(feed, nullptr);
    t->Seconds(1.6);
    ASSERT_TRUE(feed->instagramScreen->gameObject().activeInHierarchy());
    const auto grid = Tiles(*feed);
    ASSERT_EQ(grid.size(), 8u);
    EXPECT_TRUE(grid[0]->photo->gameObject().activeSelf());
    EXPECT_FALSE(grid[1]->photo->gameObject().activeSelf()) << "the broken post is an empty tile";
    // The post keeps its likes and its place; just the picture is left out.
    EXPECT_EQ(grid[1]->cellData.likesAmount, 9);
    EXPECT_TRUE(log.Contains("does not decode"));
    Tap(feed->buttonCloseInstagram);
    t->Seconds(1.0);
    EXPECT_EQ(InstagramController::Instance(), nullptr);
    // The saved text must match character for character after the feed has closed.
    EXPECT_EQ(engine::Prefs::GetString("player_data"), before);
}

TEST_F(FeedTest, APostPastTheBarsEndMovesOneBarAndAsksForTheWheelExceptOnTheLastBar) {
    Prepare();
    const LikeBarSettings* bars = LikeBarSettings::asset.Value();
    ASSERT_NE(bars, nullptr);
    const int last = static_cast<int>(bars->likeBarsSettings.size()) - 1;
    // The table reads the bar at index 2, so the list must hold at least three bars.
    ASSERT_GE(last, 2);
    // The total must pass the bar's limit: reaching it exactly changes nothing, one like more
    // moves the index and asks for the wheel. On the last bar there is nowhere to move, so both
    // stay as they were.
    const struct {
        int index, total, nextIndex;
        bool wheel;
    } cases[] = {
        {0, bars->likeBarsSettings[0].maxLikesAmount, 0, false},
        {0, bars->likeBarsSettings[0].maxLikesAmount + 1, 1, true},
        {0, bars->likeBarsSettings[2].maxLikesAmount + 100, 1, true},  // one bar per post
        {last, bars->likeBarsSettings[static_cast<size_t>(last)].maxLikesAmount + 1, last, false},
        {last + 3, 100000, last + 3, false},  // an index past the list reads the last bar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("bar " + std::to_string(c.index) + ", total " + std::to_string(c.total));
        // Index and wheel flag live in player storage, so each case sets them again to be free of
        // the previous outcome.
        PlayerStorage::SetLikeBarIndex(c.index);
        PlayerStorage::SetIsNeededLuckyWheelForInstagram(false);
        InstagramController* feed = Open();
        feed->LoadInstagramData(false);
        // The total is handed over directly, so the rule is tested without storing that many
        // likes.
        feed->instagramSlider->CheckForGift(c.total);
        EXPECT_EQ(PlayerStorage::LikeBarIndex(), c.nextIndex);
        EXPECT_EQ(PlayerStorage::IsNeededLuckyWheelForInstagram(), c.wheel);
        ui->DeleteInstagram();
        t->Frames(1);
    }
}

TEST(InstagramMultiplierTest, TheAnglePicksTheMultiplierAndTheHandTurnsExactlyAtItsEnds) {
    // Four sectors of 45 degrees, with the lower edge belonging to the sector above it: 45 still
    // gives 2, 0 gives 3 and -45 gives 4. The values just below those edges fall into the next
    // sector.
    const std::pair<float, int> angles[] = {{90, 2},  {45, 2},   {44.9f, 3}, {0, 3},
                                            {-0.1f, 4}, {-45, 4}, {-45.1f, 5}, {-90, 5}};
    for (auto [angle, m] : angles) EXPECT_EQ(InstagramMultiplier::MultiplierAt(angle), m) << angle;
    // This test has no fixture, so it starts an engine of its own before it creates the dial.
    tw::test::TestEngine t;
    auto* hand = engine::GameObject::Create("Dial")->AddComponent<InstagramMultiplier>();
    hand->rotation = 80.0f;
    hand->Step(0.1f);  // 15 degrees would pass the end
    EXPECT_FLOAT_EQ(hand->rotation, 90.0f);
    EXPECT_EQ(hand->direction, -1.0f);
    EXPECT_EQ(hand->Multiplier(), 2);
    // From here a step of 15 degrees would reach -100. The hand stops at -90 instead and drops the
    // excess rather than bouncing back by it, then turns round.
    hand->rotation = -85.0f;
    hand->Step(0.1f);
    EXPECT_FLOAT_EQ(hand->rotation, -90.0f);
    EXPECT_EQ(hand->direction, 1.0f);
    EXPECT_EQ(hand->Multiplier(), 5);
    // At 150 degrees per second, 0.2 seconds move the hand 30 degrees up from -90, which shows
    // that the new direction is in use.
    hand->Step(0.2f);
    EXPECT_FLOAT_EQ(hand->rotation, -60.0f);
}

}  // namespace
