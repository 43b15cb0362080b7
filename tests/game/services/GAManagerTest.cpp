/*
 * Checks the analytics senders of the game: the kind and id of each recorded event, and the "### "
 * line that some of them log. A test calls a static sender, then reads the platform's event record
 * and the captured log through the fixture's two helpers. Further tests cover the lists of content
 * keys, the count of rewarded videos per level, the lifetime of the single manager instance and a
 * separate analytics hook that records nothing. The ids are compared as whole strings, so a
 * renamed part fails here.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/Analytics.h"
#include "game/services/GAManager.h"
#include "tests/game/services/ServicesGameFixture.h"

using namespace tw;
using RV = GAManager::RVAnalyticsType;
using RVContent = GAManager::RVAnalyticsContentType;

namespace {

// Reads the two outputs of a sender in the same form, as lists of strings, so one comparison
// covers the content, the number and the order of the entries.
class GAManagerTest : public test::ServicesGameTest {
protected:
    std::vector<std::string> DebugLines() const {
        std::vector<std::string> out;
        // Only lines that begin with "### " are kept. rfind with position 0 can match nowhere but
        // at the start, so other log output does not disturb the comparison.
        for (const auto& l : logs.lines())
            if (l.text.rfind("### ", 0) == 0) out.push_back(l.text);
        return out;
    }
    // "status id" for progression events, the id for design events.
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        // Progression events carry their status in the parameters, and without it the start and
        // the completion of a level would look the same: both have the id "Level_4". Design events
        // have no status, so their id is enough.
        for (const auto& e : events().Events())
            out.push_back(e.kind == "progression" ? e.parameters["status"].get<std::string>() + " " + e.id
                                                  : e.id);
        return out;
    }
    engine::LogCapture logs;
};

TEST_F(GAManagerTest, SendersBuildTheirEventAndDebugLine) {
    // One row holds a call and everything it should leave behind. A sender without a debug line is
    // marked with nullptr, which is checked too and does not mean that the log is ignored.
    struct Case {
        std::function<void()> send;
        const char* kind;
        const char* sent;
        const char* debugLine;  // nullptr: none
    };
    // The event id and the debug line are listed separately because neither can be derived from
    // the other: "Level_4:Stage_2" is logged as "Level_4 Stage_2", and "Inactivity_On_First_Open"
    // as "InactivityOnFirstOpen". The two None values also differ: a content key of None is
    // written into the id as "None", while a rewarded video with content None leaves that part
    // out, giving "Ads:RewardedVideo_Show:claw_machine".
    const Case cases[] = {
        {[] { GAManager::SendLevelStartedEvent(4); }, "progression", "Start Level_4", "### START Level_4"},
        {[] { GAManager::SendLevelFailedEvent(4); }, "progression", "Fail Level_4", nullptr},
        {[] { GAManager::SendStageStartedEvent(4, 2); }, "progression", "Start Level_4:Stage_2",
         "### START Level_4 Stage_2"},
        {[] { GAManager::SendStageCompletedEvent(4, 2); }, "progression", "Complete Level_4:Stage_2",
         "### COMPLETE Level_4 Stage_2"},
        {[] { GAManager::SendGiveAwayStartedEvent(4); }, "progression", "Start Level_4:GiveAway",
         "### START Level_4 GiveAway"},
        {[] { GAManager::SendGiveAwayCompletedEvent(4); }, "progression", "Complete Level_4:GiveAway",
         "### COMPLETE Level_4 GiveAway"},
        {[] { GAManager::SendInstagramStartedEvent(4); }, "progression", "Start Level_4:Instagram",
         "### START Level_4 Instagram"},
        {[] { GAManager::SendInstagramCompletedEvent(4); }, "progression", "Complete Level_4:Instagram",
         "### COMPLETE Level_4 Instagram"},
        {[] { GAManager::SendAuctionStartedEvent(4); }, "progression", "Start Level_4:Auction",
         "### START Level_4 Auction"},
        {[] { GAManager::SendAuctionCompletedEvent(4); }, "progression", "Complete Level_4:Auction",
         "### COMPLETE Level_4 Auction"},
        {[] { GAManager::SendFirstFortuneWheelStartedEvent(); }, "progression", "Start First_Fortune_Wheel",
         "### SendFirstFortuneWheelStartedEvent"},
        {[] { GAManager::SendFirstFortuneWheelCompletedEvent(); }, "progression",
         "Complete First_Fortune_Wheel", "### SendFirstFortuneWheelStartedEvent"},
        {[] { GAManager::SendForceClawMachineEntryEvent(); }, "progression", "Start Force_Claw_Machine_Entry",
         "### START Force_Claw_Machine_Entry"},
        {[] { GAManager::SendForceClawMachineExitEvent(); }, "progression",
         "Complete Force_Claw_Machine_Exit", "### COMPLETE Force_Claw_Machine_Exit"},
        {[] { GAManager::SendInactivityOnFirstOpenStartedEvent(); }, "progression",
         "Start Inactivity_On_First_Open", "### START InactivityOnFirstOpen"},
        {[] { GAManager::SendInactivityOnFirstOpenCompletedEvent(); }, "progression",
         "Complete Inactivity_On_First_Open", "### COMPLETE InactivityOnFirstOpen"},
        {[] { GAManager::SendMissionsEntryEvent(); }, "design", "Missions_Entry", "### START Missions_Entry"},
        {[] { GAManager::SendMissionsExitEvent(); }, "design", "Missions_Exit", "### COMPLETE Missions_Exit"},
        {[] { GAManager::SendShopUpgradeEntryEvent(); }, "design", "Shop_Upgrade_Entry",
         "### START Shop_Upgrade_Entry"},
        {[] { GAManager::SendShopUpgradeExitEvent(); }, "design", "Shop_Upgrade_Exit",
         "### COMPLETE Shop_Upgrade_Exit"},
        {[] { GAManager::SendClawMachineEntryEvent(); }, "design", "Claw_Machine_Entry",
         "### START Claw_Machine_Entry"},
        {[] { GAManager::SendClawMachineExitEvent(); }, "design", "Claw_Machine_Exit",
         "### COMPLETE Claw_Machine_Exit"},
        {[] { GAManager::SendFortuneWheelEntryEvent(); }, "design", "Fortune_Wheel_Entry",
         "### START Fortune_Wheel_Entry"},
        {[] { GAManager::SendFortuneWheelExitEvent(); }, "design", "Fortune_Wheel_Exit",
         "### COMPLETE Fortune_Wheel_Exit"},
        {[] { GAManager::SendDailyRewardEntryEvent(); }, "design", "Daily_Reward_Entry",
         "### START Daily_Reward_Entry"},
        {[] { GAManager::SendDailyRewardExitEvent(); }, "design", "Daily_Reward_Exit",
         "### COMPLETE Daily_Reward_Exit"},
        {[] { GAManager::SendNotificationFortuneWheelSpinEvent(); }, "design",
         "Notification_Fortune_Wheel_Spin", "### Notification_Fortune_Wheel"},
        {[] { GAManager::SendBubbleBonusSpawnEvent(); }, "design", "Bubble_Bonus:Spawned",
         "### Bubble_Bonus:Spawn"},
        {[] { GAManager::SendBubbleBonusTappedEvent(); }, "design", "Bubble_Bonus:Tapped",
         "### Bubble_Bonus:Tapped"},
        {[] { GAManager::SendBubbleBonusIgnoredEvent(); }, "design", "Bubble_Bonus:Ignored",
         "### Bubble_Bonus:Ignored"},
        {[] { GAManager::SendInternetConnectionPanelShowEvent(4); }, "design",
         "Internet_Connection_Panel:Show:Level_4", nullptr},
        {[] { GAManager::SendInternetConnectionPanelHideEvent(4); }, "design",
         "Internet_Connection_Panel:Hide:Level_4", nullptr},
        {[] { GAManager::SendToyChooseEvent(4, ContentKey::Toy_Lion); }, "design",
         "Toy_Choose:Level_4:Toy_Lion", nullptr},
        {[] { GAManager::SendMaterialChooseEvent(4, ContentKey::Texture_Stars); }, "design",
         "Material_Choose:Level_4:Texture_Stars", nullptr},
        {[] { GAManager::SendMaterialChooseEvent(4, ContentKey::None); }, "design",
         "Material_Choose:Level_4:None", nullptr},
        {[] { GAManager::SendBathBombsChooseEvent(4, ContentKey::BathBomb_3); }, "design",
         "BathBomb_Choose:Level_4:BathBomb_3", nullptr},
        {[] { GAManager::SendRewardedVideoShowEvent(RV::claw_machine, RVContent::None); }, "design",
         "Ads:RewardedVideo_Show:claw_machine", "### RV claw_machine open event"},
        {[] { GAManager::SendRewardedVideoShowEvent(RV::content, RVContent::sticker); }, "design",
         "Ads:RewardedVideo_Show:content:sticker", "### RV content open event"},
        {[] { GAManager::SendRewardedVideoShowEvent(RV::money_offer, RVContent::None); }, "design",
         "Ads:RewardedVideo_Show:money_offer", "### RV money_offer open event"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        // The record and the log are emptied for each row, so a sender that records twice, or logs
        // a line it should not, cannot hide among earlier entries.
        events().Clear();
        logs.Clear();
        c.send();
        const auto recorded = events().Events();
        // Stops the test here if the count is wrong, because the next check reads the first
        // element and would run off an empty list.
        ASSERT_EQ(recorded.size(), 1u);
        EXPECT_EQ(recorded[0].kind, c.kind);
        EXPECT_EQ(Sent(), std::vector<std::string>{c.sent});
        // A nullptr turns into an empty list, so a row without a debug line fails if one is logged
        // after all.
        EXPECT_EQ(DebugLines(),
                  c.debugLine ? std::vector<std::string>{c.debugLine} : std::vector<std::string>{});
    }
}

TEST_F(GAManagerTest, ListSendersSendOneEventPerKeyInOrderAndNothingForAnEmptyList) {
    // Two keys in one call make two events, in the order of the list and not sorted by name. Each
    // event repeats the level, so it can be read by itself.
    GAManager::SendPaintersChooseEvent(2, {ContentKey::Color_Red, ContentKey::Color_Blue_Light});
    GAManager::SendCansChooseEvent(2, {ContentKey::PaintingCan_Red});
    GAManager::SendAccesoirsChooseEvent(2, {ContentKey::Accesoir_Hat_3, ContentKey::Accesoir_Eyes_1});
    // The empty list stands between calls that do send. If it produced an event, even one without
    // a key, the comparison below would find an entry too many.
    GAManager::SendStickersChooseEvent(2, {});
    GAManager::SendStickersChooseEvent(2, {ContentKey::Sticker_53});
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "Painter_Choose:Level_2:Color_Red",
                          "Painter_Choose:Level_2:Color_Blue_Light",
                          "PaintingCans_Choose:Level_2:PaintingCan_Red",
                          "Accesoir_Choose:Level_2:Accesoir_Hat_3",
                          "Accesoir_Choose:Level_2:Accesoir_Eyes_1",
                          "Sticker_Choose:Level_2:Sticker_53",
                      }));
    // The list senders record events only; none of them writes a debug line.
    EXPECT_TRUE(DebugLines().empty());
}

TEST_F(GAManagerTest, CompletingALevelReportsItsRewardedVideosRightAfter) {
    // The watched-video count is kept in the manager's static container, so no instance has to
    // exist for this test. Starting the level comes before the videos are added, as it does in the
    // expected order of events.
    GAManager::SendLevelStartedEvent(1);
    GAManager::watchedAdsPerLevelContainer().AddRewardedVideo();
    GAManager::watchedAdsPerLevelContainer().AddRewardedVideo();
    // Completing the level sends two events: the completion itself and, directly after it, the
    // number of videos watched, here 2.
    GAManager::SendLevelCompletedEvent(1);
    GAManager::SendLevelStartedEvent(2);  // a fresh count per level
    // No video was added for level 2, so the 2 from level 1 must be gone by now. The event is
    // still sent with 0, so a level without videos is reported as well.
    GAManager::SendLevelCompletedEvent(2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "Start Level_1",
                          "Complete Level_1",
                          "Ads_Watched_Per_Level:Level_1:Rewarded_Video:2",
                          "Start Level_2",
                          "Complete Level_2",
                          "Ads_Watched_Per_Level:Level_2:Rewarded_Video:0",
                      }));
    // The report of watched videos has no debug line of its own, so four lines stand against six
    // events.
    EXPECT_EQ(DebugLines(), (std::vector<std::string>{"### START Level_1", "### COMPLETE Level_1",
                                                      "### START Level_2", "### COMPLETE Level_2"}));
}

TEST_F(GAManagerTest, OneInstanceSurvivesAndStartsTheAnalyticsServiceOnItsFirstFrame) {
    auto* first = t.Create("GAManager")->AddComponent<GAManager>();
    // Held through a reference that turns false when the object is destroyed, so the copy's
    // removal can be checked afterwards.
    engine::Ref<engine::GameObject> second(t.Create("GAManager copy"));
    second->AddComponent<GAManager>();
    // The copy is gone before a frame has run, so it is removed while being added, and the first
    // instance keeps its place.
    EXPECT_FALSE(second);
    EXPECT_EQ(GAManager::Instance(), first);
    // Adding the component does not start the service yet. That happens in the first frame, which
    // the next lines show by checking before and after it.
    EXPECT_FALSE(services().analytics().IsInitialized());
    t.Frames(1);
    EXPECT_TRUE(services().analytics().IsInitialized());
    // Destroys the object at once and not at the end of the frame, so the instance pointer has to
    // be cleared by the time this call returns.
    engine::DestroyImmediate(&first->gameObject());
    EXPECT_EQ(GAManager::Instance(), nullptr);
}

TEST(AnalyticsHookTest, ConvertToEventParamsPairsEveryKeyAndTheHookSendsNothing) {
    test::TestEngine t;
    // There are three names but only two values. The names decide the size of the result, and the
    // one left without a value gets null, so it is neither dropped nor read past the end of the
    // values.
    auto params = Analytics::ConvertToEventParams({"level_id", "decision", "extra"}, {3, "skip"});
    EXPECT_EQ(params.size(), 3u);
    EXPECT_EQ(params["level_id"], 3);
    EXPECT_EQ(params["decision"], "skip");
    EXPECT_TRUE(params["extra"].is_null());
    Analytics::SendEvent(AnalyticsEvent::trade_toy, params);
    Analytics::SendLevelStart(1);
    // Two calls went through the hook, with and without parameters, and the platform's event
    // record is still empty.
    EXPECT_TRUE(t->Service<engine::platform::PlatformServices>().events().Events().empty());
}

}  // namespace
