/*
 * Checks when the in-app rating prompt appears and when the store page opens in its place. The
 * fixture creates the component with chosen failures, sets the level index, asks for a rating and
 * steps frames, since the answers arrive on later frames. Outcomes are read from the captured log
 * and from the counters on the component and its review manager.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/AppRating.h"
#include "game/state/PlayerStorage.h"
#include "tests/game/services/ServicesGameFixture.h"

using namespace tw;

namespace {

// Both texts have to match the logged lines. If the wording changes, a check for zero lines would
// go on passing without testing anything.
constexpr const char* kShown = "Review client: in-app review shown";
constexpr const char* kStorePage = "Store page (opening is off in the settings)";

class AppRatingTest : public test::ServicesGameTest {
protected:
    // PlayerStorage is shared static state, so it is reset before and after each test to keep the
    // level index from leaking.
    AppRatingTest() { PlayerStorage::ResetForTests(); }
    ~AppRatingTest() override { PlayerStorage::ResetForTests(); }
    AppRating* Make(bool failRequest, bool failLaunch) {
        // The failure settings are written after the component is added but before the first
        // frame, which is when the first request goes out.
        AppRating* r = engine::GameObject::Create("AppRating")->AddComponent<AppRating>();
        r->clientSettings.failRequest = failRequest;
        r->clientSettings.failLaunch = failLaunch;
        t.Frames(2);  // the first frame's information request and its answer
        return r;
    }
    void AskAtLevel(AppRating& r, int levelIndex) {
        PlayerStorage::SetCurrentLevelIndex(levelIndex);
        r.RateAndReview();
        t.Frames(2);
    }
    engine::LogCapture logs;
};

TEST_F(AppRatingTest, PromptsOncePerRunFromTheConfiguredLevel) {
    AppRating* r = Make(false, false);
    // Index 2 is too low and leaves isShowed false. Index 3 is the first to prompt, and index 4
    // does not prompt again in the same run.
    AskAtLevel(*r, 2);
    EXPECT_EQ(logs.Count(kShown), 0);
    EXPECT_FALSE(r->isShowed);
    AskAtLevel(*r, 3);
    AskAtLevel(*r, 4);
    EXPECT_EQ(logs.Count(kShown), 1);
    EXPECT_EQ(r->reviewManager()->requests(), 1);  // the first frame's information served the launch
    EXPECT_EQ(r->storePageOpens(), 0);
}

// Each row: which store answers fail; how many launches and store-page openings follow.
TEST_F(AppRatingTest, FailuresFallBackToTheStorePageOnce) {
    struct Case {
        bool failRequest, failForcedRequest, failLaunch;
        int requests, launches, storePageOpens;
    };
    const Case cases[] = {
        {false, false, true, 1, 1, 1},  // launch fails: the page opens
        {true, false, false, 2, 1, 0},  // first request fails quietly, the forced one serves the launch
        {true, true, false, 2, 0, 1},   // the forced request fails: the page opens and nothing launches
    };
    for (const Case& c : cases) {
        AppRating* r = Make(c.failRequest, c.failLaunch);
        // Make has already run the first request, so this change only reaches the forced one that
        // RateAndReview may trigger.
        r->reviewManager()->settings().failRequest = c.failForcedRequest;
        AskAtLevel(*r, 3);
        EXPECT_EQ(r->reviewManager()->requests(), c.requests) << c.failRequest << c.failLaunch;
        EXPECT_EQ(r->reviewManager()->launches(), c.launches) << c.failRequest << c.failLaunch;
        EXPECT_EQ(r->storePageOpens(), c.storePageOpens) << c.failRequest << c.failLaunch;
        // The old instance has to be gone before the next row, because a second copy removes
        // itself while one is alive.
        engine::Destroy(&r->gameObject());
        t.Frames(1);
    }
    // The log is not cleared between rows, so this is the total: the first and third rows open the
    // page once each.
    EXPECT_EQ(logs.Count(kStorePage), 2);
}

TEST_F(AppRatingTest, SecondCopyRemovesItself) {
    AppRating* first = Make(false, false);
    engine::GameObject::Create("AppRating")->AddComponent<AppRating>();
    t.Frames(1);
    EXPECT_EQ(AppRating::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<AppRating>().size(), 1u);
}

}  // namespace
