/*
 * Checks that losing the focus turns the manager's list into scheduled local notifications and
 * that coming back cancels them. The fixture registers six reminders, sets a fake clock and sends
 * the focus change; the tests then read the result back from the local notification service. The
 * rule that spaces reminders and keeps them out of the night is also tested on its own through
 * VerifyDateTime. The manager's list and settings are static, so the fixture has to clean up after
 * each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/LocalNotificationService.h"
#include "game/services/NotificationSimple.h"
#include "game/services/NotificationUserMissedSample.h"
#include "game/services/NotificationsManager.h"
#include "game/services/NotificationsSheduler.h"
#include "tests/game/services/ServicesGameFixture.h"

using namespace tw;
using engine::platform::FormatLocalDateTime;
using engine::platform::LocalDateTime;
using engine::platform::MakeLocalDateTime;
using std::chrono::hours;

namespace {

class NotificationsManagerTest : public test::ServicesGameTest {
protected:
    NotificationsManagerTest() {
        NotificationsSheduler::Initialize();
        NotificationsManager::Initialize();
        NotificationsManager::RequestAuthorization();
        std::vector<std::shared_ptr<Notification>> six;
        // Each number is a delay in hours counted from the moment of leaving, not a time of day.
        for (int h : {4, 8, 12, 16, 20, 24})
            six.push_back(std::make_shared<NotificationUserMissedSample>(
                hours(h), "Reminder " + std::to_string(h), "The workshop misses you"));
        NotificationsManager::Set(six);
    }
    // The list and the log switch are static and would outlive the test: the next one would start
    // with these reminders or with logging turned on.
    ~NotificationsManagerTest() override {
        NotificationsManager::Deinitialize();
        NotificationsManager::notifications.clear();
        NotificationsManager::AreLogsEnabled = false;
    }
    engine::platform::LocalNotificationService& local() {
        // A cast to a reference throws std::bad_cast when another service is installed, so a wrong
        // setup stops the test here.
        return dynamic_cast<engine::platform::LocalNotificationService&>(services().notifications());
    }
    std::vector<std::string> Scheduled() {
        std::vector<std::string> out;
        for (const auto& n : local().Scheduled()) out.push_back(FormatLocalDateTime(n.fireTime));
        return out;
    }
    // The clock is set before the focus is lost, because the reminders are counted from the time
    // the clock shows at that moment.
    void LeaveAt(int hour, int minute = 0) {
        clock->Set(MakeLocalDateTime(2024, 5, 1, hour, minute));
        t->SendApplicationFocus(false);
    }
};

// From 14:00 the six delays give 18:00, 22:00, then 02:00, 06:00, 10:00 and 14:00 on the next day.
// 02:00 lies in the night and moves to 09:00. 06:00 comes before that, so it becomes 10:00, an
// hour after it. The fifth then has to move from 10:00 to 11:00, and the last is far enough away
// to stay at 14:00.
TEST_F(NotificationsManagerTest, LeavingAtTwoPmSpacesTheSixRemindersAndKeepsThemOutOfTheNight) {
    LeaveAt(14);
    EXPECT_EQ(Scheduled(), (std::vector<std::string>{"2024-05-01 18:00:00", "2024-05-01 22:00:00",
                                                     "2024-05-02 09:00:00", "2024-05-02 10:00:00",
                                                     "2024-05-02 11:00:00", "2024-05-02 14:00:00"}));
    const auto& first = local().Scheduled().front();
    EXPECT_EQ(first.title, "Reminder 4");
    EXPECT_EQ(first.text, "The workshop misses you");
    EXPECT_EQ(first.smallIcon, "icon_0");
    EXPECT_EQ(first.largeIcon, "icon_1");
    EXPECT_EQ(first.channelId, NotificationsManager::ChannelId());
}

TEST_F(NotificationsManagerTest, ComingBackCancelsAllAndLeavingAgainCountsFromTheNewMoment) {
    LeaveAt(14);
    t->SendApplicationFocus(true);
    EXPECT_TRUE(local().Scheduled().empty());
    LeaveAt(15, 30);
    ASSERT_EQ(local().Scheduled().size(), 6u);
    // 15:30 plus four hours; a reminder left over from the first absence would still say 18:00.
    EXPECT_EQ(Scheduled().front(), "2024-05-01 19:30:00");
}

TEST_F(NotificationsManagerTest, TheStoredSwitchDecides) {
    struct Case {
        std::optional<int> stored;
        size_t scheduled;
    };
    // A missing key counts as on and so does 1, but 2 counts as off: the stored number is compared
    // with 1, not tested for being non-zero.
    const Case cases[] = {{std::nullopt, 6}, {1, 6}, {0, 0}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
        // The loop never sends the focus back, so the previous pass is cleared by hand. Otherwise
        // its six reminders could be counted in a case that expects none.
        NotificationsManager::UnscheduleAll();
        if (c.stored)
            engine::Prefs::SetInt("AreNotificationsEnabled", *c.stored);
        else
            engine::Prefs::DeleteKey("AreNotificationsEnabled");
        EXPECT_EQ(NotificationsManager::AreNotificationsEnabled(), c.scheduled > 0);
        LeaveAt(14);
        EXPECT_EQ(local().Scheduled().size(), c.scheduled);
    }
    NotificationsManager::SetAreNotificationsEnabled(true);
    EXPECT_EQ(engine::Prefs::GetInt("AreNotificationsEnabled"), 1);
}

// The spacing is applied first and the night rule second. 23:30 after 23:00 becomes 00:00 and then
// 09:00; in the opposite order it would end at 00:00, inside the night. A time already an hour or
// more after the previous one is not moved by the spacing.
TEST(NotificationsVerifyTest, SpacingAndNightRule) {
    struct Case {
        LocalDateTime fire, last, expected;
    };
    const auto at = [](int day, int h, int m = 0) { return MakeLocalDateTime(2024, 5, day, h, m); };
    // The earliest date serves as "no previous notification": each fire time in the table lies far
    // more than an hour after it, so the spacing has no effect.
    const LocalDateTime never = engine::platform::EarliestLocalDateTime();
    const Case cases[] = {
        {at(1, 8, 59), never, at(1, 9, 59)},  // before nine: moved by whole hours, minutes kept
        {at(2, 3, 40), never, at(2, 9, 40)},
        {at(2, 0, 0), never, at(2, 9, 0)},
        {at(1, 9, 0), never, at(1, 9, 0)},
        {at(1, 23, 59), never, at(1, 23, 59)},
        {at(1, 14, 30), never, at(1, 14, 30)},  // the first one is never moved by the spacing
        {at(1, 14, 30), at(1, 14, 0), at(1, 15, 0)},
        {at(1, 15, 0), at(1, 14, 0), at(1, 15, 0)},  // exactly an hour apart
        {at(2, 6, 0), at(2, 9, 0), at(2, 10, 0)},    // earlier than the previous one
        {at(1, 23, 30), at(1, 23, 0), at(2, 9, 0)},  // pushed past midnight, then out of the night
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatLocalDateTime(c.fire) + " after " + FormatLocalDateTime(c.last));
        EXPECT_EQ(FormatLocalDateTime(NotificationsManager::VerifyDateTime(c.fire, c.last)),
                  FormatLocalDateTime(c.expected));
    }
    // Any fire time gives a date within the calendar.
    const LocalDateTime far =
        NotificationsManager::VerifyDateTime(LocalDateTime::max(), LocalDateTime::min());
    // LocalDateTime::max() leaves no room for adding even an hour, so an extreme fire time has to
    // be brought back to the calendar before any shift.
    EXPECT_LE(far, engine::platform::LatestLocalDateTime() + hours(1));
}

TEST_F(NotificationsManagerTest, PriorityOrdersTheListAndAllowToScheduleFilters) {
    struct Blocked : NotificationUserMissedSample {
        using NotificationUserMissedSample::NotificationUserMissedSample;
        bool AllowToSchedule() const override { return false; }
    };
    const auto at = [](int h) { return [h] { return MakeLocalDateTime(2024, 5, 1, h); }; };
    // Set replaces the fixture's six reminders, while Add below extends the new list. The entries
    // are given out of priority order on purpose, with the lowest numbers expected first.
    NotificationsManager::Set({
        std::make_shared<NotificationSimple>("late", "", at(20), 1),
        std::make_shared<NotificationSimple>("first", "", at(15), 0),
        std::make_shared<Blocked>(hours(1), "blocked", ""),
        std::make_shared<NotificationSimple>("second", "", at(16), 0),
    });
    NotificationsManager::Add({std::make_shared<NotificationSimple>("added", "", at(21), 5)});
    NotificationsManager::AreLogsEnabled = true;
    engine::LogCapture logs;
    LeaveAt(14);
    std::vector<std::string> titles;
    for (const auto& n : local().Scheduled()) titles.push_back(n.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"first", "second", "late", "added"}));
    // The time proves the order as well. If "late" at 20:00 were handled first, the one-hour
    // spacing would push "first" from 15:00 to 21:00.
    EXPECT_TRUE(logs.Contains("Notifiaction name=first scheduler on date=2024-05-01 15:00:00"));
    // Four lines for five entries: the blocked one is not logged either.
    EXPECT_EQ(logs.Count("Notifiaction name="), 4);
}

TEST_F(NotificationsManagerTest, TheChannelAndTheScheduleCanBeListedByALaterProcess) {
    LeaveAt(14);
    // DumpStored is called on the class and not on the running service, so it shows what can be
    // read back without this process's objects.
    const auto dump = nlohmann::json::parse(engine::platform::LocalNotificationService::DumpStored());
    ASSERT_EQ(dump["channels"].size(), 1u);
    EXPECT_EQ(dump["channels"][0]["id"], NotificationsManager::ChannelId());
    EXPECT_EQ(dump["channels"][0]["name"], "Querna Games notification channel");
    EXPECT_EQ(dump["channels"][0]["description"], "Gameplay notifications");
    EXPECT_EQ(dump["channels"][0]["importance"], 3);
    ASSERT_EQ(dump["scheduled"].size(), 6u);
    // The third entry is the twelve-hour reminder, stored with its time already moved from 02:00
    // to 09:00.
    EXPECT_EQ(dump["scheduled"][2]["fireTime"], "2024-05-02 09:00:00");
    EXPECT_TRUE(local().AuthorizationRequested());
    EXPECT_EQ(NotificationsManager::ChannelId(), "_notifications_channel_id");  // no identifier set in tests
}

TEST_F(NotificationsManagerTest, InitializingAgainFollowsTheFocusOnce) {
    NotificationsManager::Initialize();  // the entry scene runs again after a long absence
    LeaveAt(14);
    // A second focus handler left behind by the repeated call would schedule the list twice and
    // upset this count.
    EXPECT_EQ(local().Scheduled().size(), 6u);
    NotificationsSheduler::Initialize();
    EXPECT_EQ(engine::FindObjectsOfType<NotificationsSheduler>(true).size(), 1u);
}

}  // namespace

// The id is worked out at each call. A value remembered from the first check, made before any
// services run, would lack the identifier that the second one expects in front of the suffix.
TEST(NotificationsChannelTest, ChannelIdFollowsTheServicesThatRun) {
    EXPECT_EQ(NotificationsManager::ChannelId(), "_notifications_channel_id");  // asked before any services
    tw::test::TestEngine t;
    auto& services = t->Service<engine::platform::PlatformServices>();
    // A copy of the current settings is changed and handed back whole, so the other fields keep
    // their values.
    engine::platform::ServicesSettings settings = services.settings();
    settings.applicationIdentifier = "org.example.workshop";
    services.SetSettings(settings);
    EXPECT_EQ(NotificationsManager::ChannelId(), "org.example.workshop_notifications_channel_id");
}
